#pragma once

#include <QByteArray>
#include <QRgb>
#include <QtEndian>
#include <QtGlobal>
#include <vector>

// BMP files built byte by byte, for the depths and compressions Qt does not write.
namespace kest::test {

inline void put16(QByteArray& b, int offset, quint16 v) {
    qToLittleEndian(v, b.data() + offset);
}
inline void put32(QByteArray& b, int offset, quint32 v) {
    qToLittleEndian(v, b.data() + offset);
}

// A BMP file with a 40-byte information header; pixels are the rows as stored (bottom row first).
inline QByteArray bmpFile(int bpp, int width, int height, const std::vector<QRgb>& palette,
                          const QByteArray& pixels, quint32 compression = 0) {
    const int headers = 14 + 40 + 4 * int(palette.size());
    QByteArray b(headers, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, quint32(headers + pixels.size()));
    put32(b, 10, quint32(headers));
    put32(b, 14, 40);
    put32(b, 18, quint32(width));
    put32(b, 22, quint32(height));
    put16(b, 26, 1);
    put16(b, 28, quint16(bpp));
    put32(b, 30, compression);
    put32(b, 34, quint32(pixels.size()));
    put32(b, 46, quint32(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i)
        put32(b, 54 + 4 * int(i), palette[i]);
    return b + pixels;
}

} // namespace kest::test
