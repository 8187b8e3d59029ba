#include "platform/Picture.h"

#include <QFile>
#include <QImageReader>

namespace kest {

QImage loadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The format is fixed: a file that is not a BMP is no picture, whatever its bytes resemble.
    QImageReader reader(&file, QByteArrayLiteral("bmp"));
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace kest
