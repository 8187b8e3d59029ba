// The plain table reader on any bytes: a file of the right size comes back byte for byte.
#include "platform/StoryFolder.h"
#include "tests/fuzz/FuzzInput.h"

#include <QFile>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    fuzz::putFile(QStringLiteral("date/GAME.DAT2"), data, size);
    Story story = Story::editorDefaults();
    const FileResult read = ReadPlainTables(story, fuzz::scratchFolder());
    if (!read && read.error.empty())
        std::abort();
    if (size == kTableFileSize) {
        if (!read || !WritePlainTables(story, fuzz::scratchFolder()))
            std::abort();
        QFile file(fuzz::scratchPath(QStringLiteral("date/GAME.DAT2")));
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != fuzz::bytesOf(data, size))
            std::abort();
    }
    return 0;
}
