// The player's picture loading on any bytes: a null image or a 32-bit RGB one.
#include "platform/Picture.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    fuzz::putFile(QStringLiteral("gra/bg1.bmp"), data, size);
    const QImage picture = loadPicture(fuzz::scratchPath(QStringLiteral("gra/bg1.bmp")));
    if (!picture.isNull() && picture.format() != QImage::Format_RGB32)
        std::abort();
    return 0;
}
