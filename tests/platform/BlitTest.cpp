/*
 * Checks that blit combines pictures bit by bit under SRCCOPY, SRCAND and SRCPAINT, clips the
 * rectangle to both pictures even at the limits of int, does nothing when either picture is null,
 * and reads other formats as RGB while leaving an RGB32 destination. Surface is checked to start
 * black at its size and to take over a picture's size and format.
 */
#include "platform/Blit.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using kest::blit;
using kest::RasterOp;
using kest::Surface;

// One opaque-or-given colour over a w by h RGB32 picture.
QImage filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every pixel different, so that a misplaced copy shows.
QImage numbered(int w, int h, QRgb base) {
    // Red holds x and green holds y on top of base, plus 1: with base 0xFF800000, pixel (2, 3) is
    // 0xFF820301.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, base + QRgb(x << 16) + QRgb(y << 8) + 1);
    return image;
}

// Each case fills a 3 by 2 picture with dst and src colours: F0 AND 3C is 30 and F0 OR 3C is FC in
// every channel.
TEST(Blit, AppliesEachRasterOperationBitByBit) {
    struct Case {
        QRgb dst, src;
        RasterOp op;
        QRgb expected;
    };
    const Case cases[] = {
        {0xF0F0F0, 0x3C3C3C, RasterOp::SRCCOPY, 0x3C3C3C},
        {0xF0F0F0, 0x3C3C3C, RasterOp::SRCAND, 0x303030},
        {0xF0F0F0, 0x3C3C3C, RasterOp::SRCPAINT, 0xFCFCFC},
        {0x123456, 0xFFFFFF, RasterOp::SRCAND, 0x123456},   // white mask keeps the page
        {0x123456, 0x000000, RasterOp::SRCAND, 0x000000},   // black mask cuts it out
        {0x000000, 0xA1B2C3, RasterOp::SRCPAINT, 0xA1B2C3}, // colour painted into the hole
        {0x123456, 0x000000, RasterOp::SRCPAINT, 0x123456}, // black colour adds nothing
        {0x0F0F0F, 0xF0F0F0, RasterOp::SRCAND, 0x000000},
        {0x0F0F0F, 0xF0F0F0, RasterOp::SRCPAINT, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // Alpha is forced to 0xFF so that pixel() results compare with the expected colour
        // including the alpha byte.
        QImage dst = filled(3, 2, 0xFF000000 | c.dst);
        const QImage src = filled(3, 2, 0xFF000000 | c.src);
        blit(dst, 0, 0, 3, 2, src, 0, 0, c.op);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(dst.pixel(x, y), 0xFF000000 | c.expected)
                    << std::hex << c.dst << " " << c.src << " op " << quint32(c.op);
    }
}

// Each case gives the destination place, rectangle size and source place; the loop recomputes
// which pixels should change and demands that every other pixel keeps its numbered value.
TEST(Blit, ClipsToBothPictures) {
    struct Case {
        const char* name;
        int x, y, w, h, sx, sy;
    };
    // Destination 8 x 6, source 5 x 4.
    const Case cases[] = {
        {"inside", 2, 1, 3, 2, 1, 1},
        {"whole source", 0, 0, 5, 4, 0, 0},
        {"left and top of the destination", -2, -1, 5, 4, 0, 0},
        {"right and bottom of the destination", 6, 4, 5, 4, 0, 0},
        {"left and top of the source", 1, 1, 4, 3, -2, -1},
        {"right and bottom of the source", 0, 0, 6, 6, 2, 1},
        {"larger than both", -3, -3, 40, 40, -1, -1},
        {"beyond the destination", 8, 0, 5, 4, 0, 0},
        {"beyond the source", 0, 0, 5, 4, 5, 0},
        {"above the destination", 0, -4, 5, 4, 0, 0},
        {"empty rectangle", 0, 0, 0, 4, 0, 0},
        {"negative size", 3, 3, -2, -2, 0, 0},
        {"extreme place", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
        {"extreme size", 1, 1, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {"extreme source", 0, 0, 5, 4, INT_MAX, INT_MAX},
    };
    const QImage src = numbered(5, 4, 0xFF800000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A numbered destination shows any pixel written to the wrong place.
        const QImage before = numbered(8, 6, 0xFF000000);
        QImage dst = before;
        blit(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, RasterOp::SRCCOPY);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                // A pixel is copied when it lies in the rectangle and its source pixel exists.
                const qint64 rx = qint64(x) - c.x, ry = qint64(y) - c.y;
                // Computed in 64 bits so that the INT_MIN and INT_MAX cases cannot overflow: for x
                // -2 and y -1, destination (0, 0) maps to source (2, 1).
                const qint64 px = c.sx + rx, py = c.sy + ry;
                // A pixel changes only inside the requested rectangle and only when its source
                // pixel lies within the 5 by 4 source.
                const bool copied = rx >= 0 && rx < c.w && ry >= 0 && ry < c.h && px >= 0 &&
                                    px < 5 && py >= 0 && py < 4;
                const QRgb want = copied ? src.pixel(int(px), int(py)) : before.pixel(x, y);
                EXPECT_EQ(dst.pixel(x, y), want) << x << "," << y;
            }
    }
}

// A null source leaves the destination as it was under each operation.
TEST(Blit, LeavesTheDestinationWhereThereIsNoSource) {
    const QImage before = numbered(4, 4, 0xFF000000);
    for (RasterOp op : {RasterOp::SRCCOPY, RasterOp::SRCAND, RasterOp::SRCPAINT}) {
        QImage dst = before;
        blit(dst, 0, 0, 4, 4, QImage(), 0, 0, op);
        EXPECT_EQ(dst, before);
    }
    QImage none;
    blit(none, 0, 0, 4, 4, before, 0, 0, RasterOp::SRCCOPY); // no destination: nothing happens
    EXPECT_TRUE(none.isNull());
}

// An indexed source and an ARGB32 destination: SRCAND with 0x112233 against 0x0F0F0F gives
// 0x010203, and the white entry keeps 0x0F0F0F.
TEST(Blit, UsesPicturesOfOtherFormatsAsRgb) {
    QImage src(2, 1, QImage::Format_Indexed8);
    src.setColorTable({0xFF112233, 0xFFFFFFFF});
    src.setPixel(0, 0, 0);
    src.setPixel(1, 0, 1);
    QImage dst(2, 1, QImage::Format_ARGB32);
    dst.fill(0xFF0F0F0F);
    blit(dst, 0, 0, 2, 1, src, 0, 0, RasterOp::SRCAND);
    // The destination comes back in RGB32 after the blit.
    EXPECT_EQ(dst.format(), QImage::Format_RGB32);
    EXPECT_EQ(dst.pixel(0, 0), 0xFF010203u);
    EXPECT_EQ(dst.pixel(1, 0), 0xFF0F0F0Fu);
}

// A new surface is black at its given size; setPicture adopts the picture's size and RGB32 format,
// and a null picture leaves it empty with width 0.
TEST(Surface, TakesThePictureAndItsSize) {
    Surface surface(QSize(640, 480));
    EXPECT_EQ(surface.image().pixel(639, 479), 0xFF000000u);
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(0xFF336699);
    surface.setPicture(picture);
    EXPECT_EQ(surface.width(), 30);
    EXPECT_EQ(surface.height(), 20);
    EXPECT_EQ(surface.image().format(), QImage::Format_RGB32);
    surface.setPicture(QImage());
    EXPECT_TRUE(surface.isEmpty());
    EXPECT_EQ(surface.width(), 0);
}

} // namespace
