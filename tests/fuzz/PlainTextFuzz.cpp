// The plain text reader on any bytes. The story it leaves must still write out whole, and a file
// it read without complaint comes back from that write as the same story.
#include "platform/StoryFolder.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    fuzz::putFile(QStringLiteral("date/SINARIO.DAT2"), data, size);
    Story story = Story::editorDefaults();
    const FileResult read = ReadPlainText(story, fuzz::scratchFolder());
    if (!read && read.error.empty())
        std::abort(); // a failure must say what went wrong
    if (!WritePlainText(story, fuzz::scratchFolder()))
        std::abort();
    if (read) {
        Story again = Story::editorDefaults();
        if (!ReadPlainText(again, fuzz::scratchFolder()) || !(again == story))
            std::abort();
    }
    return 0;
}
