// kestconv's JSON reader on any bytes: a story it accepts writes JSON that reads back the same.
#include "tests/fuzz/FuzzInput.h"
#include "tools/kestconv/StoryJson.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    Story story = Story::editorDefaults();
    const FileResult read =
        storyjson::fromJson(fuzz::bytesOf(data, size), QStringLiteral("fuzz.json"), story);
    if (!read) {
        if (read.error.empty())
            std::abort();
        return 0;
    }
    Story again = Story::editorDefaults();
    if (!storyjson::fromJson(storyjson::toJson(story), QStringLiteral("again.json"), again) ||
        !(again == story))
        std::abort();
    return 0;
}
