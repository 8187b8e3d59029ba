#pragma once

#include <cstdint>
#include <memory>

namespace kest {

// A pixel as 0xAARRGGBB; pictures are 32-bit RGB, so the alpha byte is always 0xFF.
using Pixel = std::uint32_t;
inline constexpr Pixel kBlack = 0xFF000000;

// A picture of 32-bit RGB pixels, rows top to bottom. The default picture is null: no pixels.
// Copies share their pixels until one of them is written to, so that a picture handed from a
// cache to a surface costs nothing.
class Image {
public:
    Image() = default;
    Image(int width, int height, Pixel fill = kBlack);
    // A picture whose every pixel its maker is about to write: not filled first.
    static Image toBeWritten(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return !pixels_; }
    Pixel pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, Pixel value) { bits()[index(x, y)] = value; }
    void fill(Pixel value);
    Pixel* row(int y) { return bits() + static_cast<std::size_t>(y) * width_; }
    const Pixel* row(int y) const { return bits() + static_cast<std::size_t>(y) * width_; }
    const Pixel* bits() const { return pixels_.get(); }
    // Writable pixels: a picture that shares them with another gets its own first.
    Pixel* bits();

    friend bool operator==(const Image& a, const Image& b);

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    std::size_t count() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Pixel[]> pixels_;
};

// Raster operations, with the values of the classic GDI constants, applied bit by bit to each
// pixel's colour value.
enum class RasterOp : std::uint32_t {
    SRCCOPY = 0x00CC0020,  // source
    SRCAND = 0x008800C6,   // destination AND source
    SRCPAINT = 0x00EE0086, // destination OR source
};

// Copies the w x h rectangle at (sx, sy) of src onto dst at (x, y) with op. The copy is clipped to
// both images; where the source has no pixels (outside it, or a null image) the destination keeps
// what it had.
void blit(Image& dst, int x, int y, int w, int h, const Image& src, int sx, int sy, RasterOp op);

// A surface with a persistent image, as every drawing target of the player has: it keeps what is
// drawn on it, and a picture given to it becomes its image and its size.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = kBlack) : image_(width, height, fill) {}

    // The surface takes the picture and its size; a null picture leaves it empty (0 x 0).
    void setPicture(const Image& picture) { image_ = picture; }
    void setPicture(Image&& picture) { image_ = std::move(picture); }
    const Image& image() const { return image_; }
    Image& image() { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isEmpty() const { return image_.isNull(); }

private:
    Image image_;
};

} // namespace kest
