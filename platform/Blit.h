#pragma once

#include <QImage>
#include <cstdint>

namespace kest {

// Raster operations, with the values of the classic GDI constants, applied bit by bit to each
// pixel's colour value.
enum class RasterOp : std::uint32_t {
    SRCCOPY = 0x00CC0020,  // source
    SRCAND = 0x008800C6,   // destination AND source
    SRCPAINT = 0x00EE0086, // destination OR source
};

// Copies the w x h rectangle at (sx, sy) of src onto dst at (x, y) with op. The copy is clipped to
// both images; where the source has no pixels (outside it, or a null image) the destination keeps
// what it had. Both images are used as 32-bit RGB.
void blit(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, RasterOp op);

// A surface with a persistent image, as every drawing target of the player has: it keeps what is
// drawn on it, and a picture given to it becomes its image and its size.
class Surface {
public:
    Surface() = default;
    explicit Surface(QSize size, QRgb fill = 0xFF000000);

    // The surface takes the picture and its size; a null picture leaves it empty (0 x 0).
    void setPicture(const QImage& picture);
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isEmpty() const { return image_.isNull(); }

private:
    QImage image_;
};

} // namespace kest
