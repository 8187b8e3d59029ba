#include "platform/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>

namespace kest {

namespace {

constexpr qint64 kLargestFile = 256 * 1024 * 1024;

quint32 u32(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Walks a run-length stream to its end-of-picture mark (or the end of its last row) and tells
// whether every code and its data lie inside the file.
bool runLengthComplete(const QByteArray& b, qint64 at, qint64 rows, bool fourBit) {
    const qint64 size = b.size();
    qint64 rowsDone = 0;
    for (;;) {
        if (at + 2 > size)
            return false;
        const auto count = quint8(b[at]);
        const auto code = quint8(b[at + 1]);
        at += 2;
        if (count != 0)
            continue;
        if (code == 0) {
            if (++rowsDone >= rows)
                return true;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            at += 2;
        } else {
            qint64 bytes = fourBit ? (code + 1) / 2 : code;
            at += bytes + (bytes & 1);
            if (at > size)
                return false;
        }
    }
}

// Qt's reader leaves the rows it could not read as they were; a file cut short is therefore
// refused here, before decoding, rather than shown with holes.
bool pixelDataComplete(const QByteArray& b) {
    if (b.size() < 18 || b[0] != 'B' || b[1] != 'M')
        return false;
    const qint64 offset = u32(b, 10);
    const qint64 infoSize = u32(b, 14);
    qint64 width = 0, height = 0, bpp = 0, compression = 0, colours = 0, entry = 4;
    if (infoSize == 12 && b.size() >= 26) {
        width = u16(b, 18);
        height = u16(b, 20);
        bpp = u16(b, 24);
        entry = 3;
    } else if (infoSize >= 40 && b.size() >= 14 + 40) {
        width = qint32(u32(b, 18));
        height = qint32(u32(b, 22));
        bpp = u16(b, 28);
        compression = u32(b, 30);
        colours = u32(b, 46);
    } else {
        return false;
    }
    height = height < 0 ? -height : height;
    // Far beyond any picture the player shows, and it keeps the arithmetic below in range.
    constexpr qint64 kLargestSide = 1 << 16;
    if (width <= 0 || height == 0 || width > kLargestSide || height > kLargestSide || bpp <= 0 ||
        bpp > 32)
        return false;
    if (bpp <= 8)
        colours = colours != 0 ? colours : (qint64(1) << bpp);
    else
        colours = 0;
    const qint64 start = std::max(offset, 14 + infoSize + entry * colours);
    switch (compression) {
    case 0: // plain rows
    case 3: // plain rows with channel masks
        return start + ((width * bpp + 31) / 32) * 4 * height <= b.size();
    case 1:
        return runLengthComplete(b, start, height, false);
    case 2:
        return runLengthComplete(b, start, height, true);
    default:
        return true; // the reader decides
    }
}

} // namespace

QImage loadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile)
        return {};
    QByteArray bytes = file.readAll();
    if (!pixelDataComplete(bytes))
        return {};

    QBuffer buffer(&bytes);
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
        qint64(size.width()) * size.height() <= kLargestFile) {
        image = QImage(size, format);
        if (!image.isNull())
            image.fill(0);
    }
    if (!reader.read(&image) || image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace kest
