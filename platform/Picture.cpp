#include "platform/Picture.h"

#include "core/reading/PictureCheck.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstring>

namespace kest {

namespace {

// Decodes bytes that bmpComplete accepted, into `into` when given a picture of the size the
// file holds (so that 32-bit RGB pixels land in place, without a copy).
QImage decodeBmp(const QByteArray& bytes, Image* into = nullptr) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The format is fixed: a file that is not a BMP is no picture, whatever its bytes resemble.
    QImageReader reader(&buffer, QByteArrayLiteral("bmp"));
    reader.setDecideFormatFromContent(false);
    // Run-length pictures may skip pixels; the reader fills a picture of the right size and
    // format in place, so a cleared one leaves the skipped pixels black instead of undefined.
    QImage image;
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && format != QImage::Format_Invalid &&
        qint64(size.width()) * size.height() <= qint64(kLargestPictureFile)) {
        if (into && format == QImage::Format_RGB32) {
            // Pictures of this format have no run-length codes: the reader writes every pixel.
            *into = Image::toBeWritten(size.width(), size.height());
            image =
                QImage(reinterpret_cast<uchar*>(into->bits()), into->width(), into->height(),
                       qsizetype(into->width()) * qsizetype(sizeof(Pixel)), QImage::Format_RGB32);
        } else {
            image = QImage(size, format);
            if (!image.isNull())
                image.fill(0);
        }
    }
    const uchar* const target = image.constBits();
    if (!reader.read(&image) || image.isNull()) {
        if (into)
            *into = Image();
        return {};
    }
    if (into && image.constBits() != target)
        *into = toImage(image); // the reader chose a picture of its own
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage loadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(kLargestPictureFile))
        return {};
    const QByteArray bytes = file.readAll();
    if (!bmpComplete(std::string_view(bytes.constData(), size_t(bytes.size()))))
        return {};
    return decodeBmp(bytes);
}

Image QtPictureDecoder::decode(std::string_view bytes) {
    Image picture;
    const QImage decoded =
        decodeBmp(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), &picture);
    if (picture.isNull() && !decoded.isNull())
        picture = toImage(decoded);
    return picture;
}

PictureDecoder& desktopPictures() {
    static QtPictureDecoder pictures;
    return pictures;
}

Image toImage(const QImage& picture) {
    if (picture.isNull())
        return {};
    const QImage rgb = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    Image image(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(image.row(y), rgb.constScanLine(y), size_t(rgb.width()) * sizeof(Pixel));
    return image;
}

QImage toQImage(const Image& picture) {
    return viewOf(picture).copy();
}

QImage viewOf(const Image& picture) {
    if (picture.isNull())
        return {};
    return QImage(reinterpret_cast<const uchar*>(picture.bits()), picture.width(), picture.height(),
                  qsizetype(picture.width()) * qsizetype(sizeof(Pixel)), QImage::Format_RGB32);
}

} // namespace kest
