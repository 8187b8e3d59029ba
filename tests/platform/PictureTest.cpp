/*
 * Checks loadPicture against BMP files built in memory by bmpFile. Every depth case encodes the
 * same 3 x 2 picture from kIndex and kPalette, at each uncompressed depth and in both run-length
 * codings, writes it into a TempDir and compares the decoded pixels, top row first. packedPixels,
 * palette and oneBitFile produce the pixel bytes and colour tables that bmpFile wraps. Further
 * cases feed damaged, truncated and foreign files and expect a null image. A round trip through
 * Qt's own BMP writer must give back the same image.
 */
#include "platform/Picture.h"

#include "tests/support/BmpBytes.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <vector>

namespace {

using kest::loadPicture;
using kest::test::bmpFile;
using kest::test::put16;
using kest::test::put32;
using kest::test::TempDir;

// The 3 x 2 picture every case encodes, top row first, as palette indices.
const int kIndex[2][3] = {{1, 2, 3}, {3, 3, 0}};
// Colours as 0xRRGGBB without alpha; the tests mask the loader's pixels with 0xFFFFFF before
// comparing them against these.
const QRgb kPalette[4] = {0x000000, 0xFF0000, 0x00FF80, 0x1020F0};

// Packs the test picture for an uncompressed depth, rows bottom-up and padded to 4 bytes.
QByteArray packedPixels(int bpp) {
    // For depths up to 8, indices are shifted into acc most significant first, and a byte is
    // emitted each time 8 bits fill. At 4 bits the top row 1,2,3 gives 0x12, then the leftover 3
    // shifted to 0x30. Larger depths write each colour as bytes in blue, green, red order.
    QByteArray out;
    // y runs from 1 down to 0 because BMP stores the bottom row first.
    for (int y = 1; y >= 0; --y) {
        QByteArray row;
        if (bpp <= 8) {
            quint32 acc = 0;
            int bits = 0;
            for (int x = 0; x < 3; ++x) {
                acc = (acc << bpp) | quint32(kIndex[y][x]);
                bits += bpp;
                if (bits == 8) {
                    row.append(char(acc));
                    acc = 0;
                    bits = 0;
                }
            }
            // A part-filled last byte is left-aligned, so the first pixel in it still sits in the
            // high bits.
            if (bits > 0)
                row.append(char(acc << (8 - bits)));
        } else {
            for (int x = 0; x < 3; ++x) {
                const QRgb c = kPalette[kIndex[y][x]];
                if (bpp == 16) {
                    // 5-5-5 packing, red highest: 0x00FF80 gives green 31 << 5 = 0x3E0 and blue
                    // 16, so v = 0x03F0, stored low byte first.
                    const quint16 v =
                        quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                    row.append(char(v & 0xFF)).append(char(v >> 8));
                    continue;
                }
                row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
                // The 32-bit case adds a zero fourth byte after red.
                if (bpp == 32)
                    row.append('\0');
            }
        }
        // Row sizes before padding are 2 bytes at 4 bits, 3 at 8, 6 at 16, 9 at 24 and 12 at 32,
        // so every depth but 32 gains padding.
        while (row.size() % 4 != 0)
            row.append('\0');
        out += row;
    }
    return out;
}

// Copies the four test colours and fills with black up to entries, so indices 0 to 3 keep their
// colours in a 16- or 256-entry table.
std::vector<QRgb> palette(int entries) {
    std::vector<QRgb> p(kPalette, kPalette + 4);
    p.resize(size_t(entries), 0);
    return p;
}

// 1-bit pictures hold two colours: index 3 of the test picture becomes 1 and so on.
QByteArray oneBitFile() {
    // Each row is one byte of bits, high bit first, plus three zero bytes to reach four.
    QByteArray rows;
    // bottom row 3,3,0 -> 1,1,0; top row 1,2,3 -> 1,0,1
    rows.append(char(0b11000000)).append(3, '\0');
    rows.append(char(0b10100000)).append(3, '\0');
    return bmpFile(1, 3, 2, {0x000000, 0xFFFFFF}, rows);
}

// Example: 0x00FF80 becomes 0x00F880.
QRgb expected16(QRgb c) {
    // Five bits a channel: the reader widens them again, so compare the top five bits only.
    return c & 0xF8F8F8;
}

// One depth case; fiveBits marks the 16-bit file, whose pixels are compared on the top five bits
// of each channel only.
struct Case {
    const char* name;
    QByteArray file;
    bool fiveBits = false;
};

std::vector<Case> depthCases() {
    // RLE8: bottom row as a run (2 x index 3, 1 x index 0), top row in absolute mode.
    const QByteArray rle8 = QByteArray::fromHex("0203"
                                                "0100"
                                                "0000"
                                                "0003010203"
                                                "00"
                                                "0000"
                                                "0001");
    // RLE4: the run "3 pixels of 3,3" plus an explicit 0 is awkward, so the bottom row is
    // absolute (3,3,0) and the top row is absolute (1,2,3).
    const QByteArray rle4 = QByteArray::fromHex("0003"
                                                "3300"
                                                "0000"
                                                "0003"
                                                "1230"
                                                "0000"
                                                "0001");
    // The sixth bmpFile argument appears only in the RLE8 (1) and RLE4 (2) cases; the 16-, 24- and
    // 32-bit files carry no colour table.
    return {
        {"4-bit", bmpFile(4, 3, 2, palette(16), packedPixels(4))},
        {"8-bit", bmpFile(8, 3, 2, palette(256), packedPixels(8))},
        {"16-bit", bmpFile(16, 3, 2, {}, packedPixels(16)), true},
        {"24-bit", bmpFile(24, 3, 2, {}, packedPixels(24))},
        {"32-bit", bmpFile(32, 3, 2, {}, packedPixels(32))},
        {"RLE8", bmpFile(8, 3, 2, palette(256), rle8, 1)},
        {"RLE4", bmpFile(4, 3, 2, palette(16), rle4, 2)},
    };
}

TEST(LoadPicture, ReadsEveryDepthAsRgb32) {
    TempDir dir;
    // One file name is rewritten for each case, and SCOPED_TRACE puts the case name on every
    // failure.
    for (const Case& c : depthCases()) {
        SCOPED_TRACE(c.name);
        dir.write(QStringLiteral("p.bmp"), c.file);
        const QImage image = loadPicture(dir.file(QStringLiteral("p.bmp")));
        // A null or wrongly sized image ends the whole test, not just the case.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const QRgb want = kPalette[kIndex[y][x]];
                // Masking drops the alpha byte. Image row 0 must be the top row, which the file
                // stored last.
                const QRgb got = image.pixel(x, y) & 0xFFFFFF;
                if (c.fiveBits)
                    EXPECT_EQ(got & 0xF8F8F8, expected16(want)) << x << "," << y;
                else
                    EXPECT_EQ(got, want) << x << "," << y;
            }
    }
}

TEST(LoadPicture, ReadsOneBitPictures) {
    TempDir dir;
    dir.write(QStringLiteral("p.bmp"), oneBitFile());
    const QImage image = loadPicture(dir.file(QStringLiteral("p.bmp")));
    ASSERT_EQ(image.size(), QSize(3, 2));
    // Top row 1,2,3 maps to white, black, white and bottom row 3,3,0 to white, white, black, as
    // oneBitFile's bits give.
    const QRgb want[2][3] = {{0xFFFFFF, 0, 0xFFFFFF}, {0xFFFFFF, 0xFFFFFF, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, want[y][x]) << x << "," << y;
}

TEST(LoadPicture, LeavesPixelsThatRunLengthCodesSkipBlack) {
    TempDir dir;
    std::vector<QRgb> colours = palette(256);
    colours[0] = 0x000000;
    // Bottom row: jump one pixel right, one pixel of 3, end of row (third pixel never written);
    // top row: three pixels of 1.
    dir.write(QStringLiteral("d.bmp"),
              bmpFile(8, 3, 2, colours, QByteArray::fromHex("000201000103000003010000"), 1));
    const QImage image = loadPicture(dir.file(QStringLiteral("d.bmp")));
    ASSERT_EQ(image.size(), QSize(3, 2));
    // Pixels the code skips are expected as black (0); the top row is three of colour 1.
    const QRgb want[2][3] = {{kPalette[1], kPalette[1], kPalette[1]}, {0, kPalette[3], 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, want[y][x]) << x << "," << y;
}

TEST(LoadPicture, ReadsBackWhatQtWrites) {
    TempDir dir;
    // Red x*50 reaches 200 and green y*60 reaches 180, so every channel stays within 0..255 and
    // the pixels differ.
    QImage original(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            original.setPixel(x, y, qRgb(x * 50, y * 60, 200 - x * 10));
    ASSERT_TRUE(original.save(dir.file(QStringLiteral("q.bmp")), "BMP"));
    // QImage equality also compares the format, so the loader must return RGB32 and every pixel
    // unchanged.
    EXPECT_EQ(loadPicture(dir.file(QStringLiteral("q.bmp"))), original);
}

TEST(LoadPicture, GivesNullForFilesThatHoldNoPicture) {
    TempDir dir;
    const QByteArray good = bmpFile(24, 3, 2, {}, packedPixels(24));
    QByteArray png;
    {
        // The buffer lives in its own block, so it is closed before png is used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    QByteArray hugeSize = good;
    // Offsets follow the standard BMP headers: pixel offset at 10, width at 18, height at 22, bits
    // a pixel at 28, and both headers end at 54.
    put32(hugeSize, 18, 0x7FFFFFFF);
    put32(hugeSize, 22, 0x7FFFFFFF);
    QByteArray oddDepth = good;
    put16(oddDepth, 28, 7);
    QByteArray badOffset = good;
    put32(badOffset, 10, 0xFFFFFFF0);
    QByteArray zeroWidth = good;
    put32(zeroWidth, 18, 0);

    // "last row cut short" removes a padding byte of the top row, which the file stores last, so
    // even missing padding must give null.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"zero bytes", {}},
        {"file header only", good.left(14)},
        {"headers only", good.left(54)},
        {"a PNG", png},
        {"text", QByteArrayLiteral("BM is how this line starts, but it is no picture\r\n")},
        {"huge size", hugeSize},
        {"7 bits a pixel", oddDepth},
        {"pixels beyond the end", badOffset},
        {"zero width", zeroWidth},
        {"last row cut short", good.left(good.size() - 1)},
        {"run-length data cut short",
         bmpFile(8, 3, 2, palette(256), QByteArray::fromHex("020301000000000301"), 1)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        dir.write(QStringLiteral("bad.bmp"), bytes);
        EXPECT_TRUE(loadPicture(dir.file(QStringLiteral("bad.bmp"))).isNull());
    }
    // A missing file and a folder path must also give a null image.
    EXPECT_TRUE(loadPicture(dir.file(QStringLiteral("absent.bmp"))).isNull());
    EXPECT_TRUE(loadPicture(dir.path()).isNull()); // a folder
}

TEST(LoadPicture, RefusesEveryTruncationAndSurvivesEveryBitFlip) {
    TempDir dir;
    // A run-length picture is whole once its last row has ended; the end mark may be cut off.
    const QByteArray rle8 =
        bmpFile(8, 3, 2, palette(256), QByteArray::fromHex("02030100000000030102030000000001"), 1);
    const QByteArray rle4 =
        bmpFile(4, 3, 2, palette(16), QByteArray::fromHex("0003330000000003123000000001"), 2);
    // The second value is how many trailing bytes may be cut without harm. It is 2 for the
    // run-length files, whose end mark may go as the comment above says, and 0 otherwise.
    const std::pair<QByteArray, int> files[] = {{bmpFile(24, 3, 2, {}, packedPixels(24)), 0},
                                                {bmpFile(4, 3, 2, palette(16), packedPixels(4)), 0},
                                                {rle8, 2},
                                                {rle4, 2}};
    for (const auto& [good, optionalTail] : files) {
        // Every prefix shorter than the size minus that tail, from the empty file up, must load as
        // null.
        for (int cut = 0; cut < good.size() - optionalTail; ++cut) {
            dir.write(QStringLiteral("t.bmp"), good.left(cut));
            EXPECT_TRUE(loadPicture(dir.file(QStringLiteral("t.bmp"))).isNull()) << cut;
        }
        // Any bytes at all: the loader returns, with a picture or a null image.
        for (int i = 0; i < good.size(); ++i) {
            QByteArray bad = good;
            // XOR with 0xA5 changes four bits of one byte. The check only asks that the loader
            // returns, with a null or an RGB32 image.
            bad[i] = char(bad[i] ^ 0xA5);
            dir.write(QStringLiteral("f.bmp"), bad);
            const QImage image = loadPicture(dir.file(QStringLiteral("f.bmp")));
            EXPECT_TRUE(image.isNull() || image.format() == QImage::Format_RGB32);
        }
    }
}

} // namespace
