// The protected text reader on any bytes; the story it leaves must still pad and build its column
// table, as the editor's protected save does.
#include "platform/StoryFolder.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    fuzz::putFile(QStringLiteral("date/SINARIO.DAT"), data, size);
    Story story = Story::editorDefaults();
    const FileResult read = ReadProtectedText(story, fuzz::scratchFolder());
    if (!read && read.error.empty())
        std::abort();
    PadLines(story);
    const ColumnTable columns = BuildColumnTable(story);
    (void)columns;
    return 0;
}
