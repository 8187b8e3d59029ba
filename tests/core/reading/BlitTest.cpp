/*
 * Tests blit, which copies a rectangle from a source Image into a destination Image using one of
 * three raster operations, and Surface, which holds a picture and takes its size from it. The
 * tests cover the bitwise result of each operation, clipping against both pictures, null pictures
 * on either side, and copy-on-write sharing between Image copies. The last case blits a picture
 * onto itself through a shared copy.
 */
#include "core/reading/Image.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

namespace kest {
namespace {

// Every pixel different, so that a misplaced copy shows.
Image numbered(int w, int h, Pixel base) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, base + Pixel(x << 16) + Pixel(y << 8) + 1);
    return image;
}

TEST(Blit, AppliesEachRasterOperationBitByBit) {
    struct Case {
        Pixel dst, src;
        RasterOp op;
        Pixel expected;
    };
    // SRCCOPY takes the source, SRCAND is bitwise AND and SRCPAINT is bitwise OR. For example,
    // 0xF0 AND 0x3C is 0x30 and 0xF0 OR 0x3C is 0xFC, in each byte.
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
        // Both pictures and the expected value are ORed with kBlack, so only the low 24 bits vary
        // between cases.
        Image dst(3, 2, kBlack | c.dst);
        const Image src(3, 2, kBlack | c.src);
        blit(dst, 0, 0, 3, 2, src, 0, 0, c.op);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(dst.pixel(x, y), kBlack | c.expected)
                    << std::hex << c.dst << " " << c.src << " op " << std::uint32_t(c.op);
    }
}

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
    const Image src = numbered(5, 4, 0xFF800000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image before = numbered(8, 6, 0xFF000000);
        Image dst = before;
        blit(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, RasterOp::SRCCOPY);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                // A pixel is copied when it lies in the rectangle and its source pixel exists.
                const std::int64_t rx = std::int64_t(x) - c.x, ry = std::int64_t(y) - c.y;
                // These are 64-bit because the extreme cases add INT_MIN or INT_MAX offsets, and
                // that sum would overflow int.
                const std::int64_t px = c.sx + rx, py = c.sy + ry;
                // Trace of "left and top of the source" (x 1, y 1, w 4, h 3, sx -2, sy -1): at (3,
                // 2), rx is 2, ry is 1, px is 0 and py is 0, so it takes src(0, 0). At (2, 1), px
                // is -1, so the destination keeps its own pixel.
                const bool copied = rx >= 0 && rx < c.w && ry >= 0 && ry < c.h && px >= 0 &&
                                    px < 5 && py >= 0 && py < 4;
                const Pixel want = copied ? src.pixel(int(px), int(py)) : before.pixel(x, y);
                EXPECT_EQ(dst.pixel(x, y), want) << x << "," << y;
            }
    }
}

TEST(Blit, LeavesTheDestinationWhereThereIsNoSource) {
    const Image before = numbered(4, 4, 0xFF000000);
    for (RasterOp op : {RasterOp::SRCCOPY, RasterOp::SRCAND, RasterOp::SRCPAINT}) {
        Image dst = before;
        // Image() is a null picture. With no source pixels, no operation may touch the
        // destination, not even SRCAND, which would otherwise darken it.
        blit(dst, 0, 0, 4, 4, Image(), 0, 0, op);
        EXPECT_EQ(dst, before);
    }
    Image none;
    blit(none, 0, 0, 4, 4, before, 0, 0, RasterOp::SRCCOPY); // no destination: nothing happens
    EXPECT_TRUE(none.isNull());
}

TEST(Surface, TakesThePictureAndItsSize) {
    Surface surface(640, 480);
    EXPECT_EQ(surface.image().pixel(639, 479), kBlack);
    surface.setPicture(Image(30, 20, 0xFF336699));
    EXPECT_EQ(surface.width(), 30);
    EXPECT_EQ(surface.height(), 20);
    EXPECT_EQ(surface.image().pixel(29, 19), 0xFF336699u);
    surface.setPicture(Image());
    EXPECT_TRUE(surface.isEmpty());
    EXPECT_EQ(surface.width(), 0);
}

// Copies share pixels until one of them is drawn on: drawing never shows through to another.
TEST(Image, CopiesAreIndependentPictures) {
    Image original(4, 3, 0xFF112233);
    Image copy = original;
    Surface surface;
    surface.setPicture(original);
    // std::as_const means only the read-only bits() is called. Equal pointers therefore show that
    // the two copies share storage before either is written.
    EXPECT_EQ(std::as_const(copy).bits(), std::as_const(original).bits()) << "shared until written";

    copy.setPixel(1, 1, 0xFFFFFFFF);
    blit(surface.image(), 0, 0, 4, 3, Image(4, 3, 0xFF000000), 0, 0, RasterOp::SRCAND);
    EXPECT_EQ(original.pixel(1, 1), 0xFF112233u);
    EXPECT_EQ(original, Image(4, 3, 0xFF112233));
    EXPECT_EQ(copy.pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(surface.image(), Image(4, 3, 0xFF000000));

    // A picture copied onto itself through a shared copy reads the pixels as they were.
    Image shifted = original;
    shifted.setPixel(0, 0, 0xFF445566);
    Image alias = shifted;
    // This copies alias(0..2, y) into shifted(1..3, y). Pixel (2, 0) must get the 0xFF112233 that
    // alias(1, 0) held before the copy, not the 0xFF445566 that was just written at (1, 0). The
    // setPixel on alias's shared storage must not alter alias either.
    blit(shifted, 1, 0, 3, 3, alias, 0, 0, RasterOp::SRCCOPY);
    EXPECT_EQ(shifted.pixel(1, 0), 0xFF445566u);
    EXPECT_EQ(shifted.pixel(2, 0), 0xFF112233u);
    EXPECT_EQ(alias.pixel(1, 0), 0xFF112233u);
}

} // namespace
} // namespace kest
