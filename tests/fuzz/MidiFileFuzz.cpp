// A music file of any content through the checks the sequencer makes before opening it and the
// synthesiser's player that plays it, rendered offline without a soundfont (silent, and fast).
#include "platform/MidiRender.h"
#include "tests/fuzz/FuzzInput.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    fuzz::putFile(QStringLiteral("bgm/bgm1.mid"), data, size);
    const std::vector<float> samples =
        renderMidiOffline(fuzz::scratchPath(QStringLiteral("bgm/bgm1.mid")),
                          fuzz::scratchPath(QStringLiteral("none.sf2")), 8000);
    // Nothing sounds without a soundfont; the synthesiser's output stays at its tiny offset.
    for (const float s : samples)
        if (!(std::fabs(s) < 1e-6f))
            std::abort();
    return 0;
}
