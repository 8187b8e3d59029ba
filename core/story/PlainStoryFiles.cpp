/*
 * Reads and writes the plain story pair: date/GAME.DAT2 holds the number tables and
 * date/SINARIO.DAT2 holds the text. The tables go through storyio in kPlainOrder. The text is the
 * title, then every page's lines in page order, then one comment per page, each written as a CRLF
 * line. Each Read function first loads the file with storyio::readFile, stopping there if it
 * cannot be opened. It then parses the bytes into the Story and puts the path in front of any
 * fault.
 */
#include "core/story/StoryFileIo.h"
#include "core/story/StoryFiles.h"

namespace kest {
namespace {

using storyio::Block;

// GAME.DAT2 holds the tables in the order the Story declares them.
constexpr storyio::BlockOrder kPlainOrder{Block::Bgm, Block::Characters, Block::Background,
                                          Block::Branches, Block::Rules};

constexpr int kTitleLine = 0;
constexpr int kFirstPageLine = 1;
constexpr int kFirstCommentLine = kFirstPageLine + kPages * kLinesPerPage;

// A text file is a few hundred kilobytes; far more is no story text.
constexpr std::uint64_t kLargestText = std::uint64_t(1) << 28;

} // namespace

Path plainTablesPath(const Path& folder) {
    return joinPath(folder, u"date/GAME.DAT2");
}
Path plainTextPath(const Path& folder) {
    return joinPath(folder, u"date/SINARIO.DAT2");
}

Bytes plainTablesBytes(const Story& story) {
    return storyio::tablesToBytes(story, kPlainOrder);
}

FileResult readPlainTablesBytes(Story& story, std::string_view bytes, std::uint64_t fileSize) {
    return storyio::tablesFromBytes(story, bytes, fileSize, kPlainOrder);
}

Bytes plainTextBytes(const Story& story) {
    std::vector<std::u16string_view> lines;
    lines.reserve(kPlainTextLines);
    lines.push_back(story.title);
    for (const auto& page : story.lines)
        for (const Text& line : page)
            lines.push_back(line);
    for (const Text& comment : story.comments)
        lines.push_back(comment);
    return storyio::linesToBytes(lines);
}

FileResult readPlainTextBytes(Story& story, std::string_view bytes) {
    std::vector<Text> lines;
    // readLines reports a short or long file as a fault but still returns the lines it got. Every
    // index below is checked against got, so a short file fills only the lines it holds, and the
    // rest of the story keeps its earlier values.
    FileResult result = storyio::readLines(bytes, kPlainTextLines, lines);
    const auto got = static_cast<int>(lines.size());
    if (got > kTitleLine)
        story.title = lines[kTitleLine];
    for (int p = 0; p < kPages; ++p)
        for (int l = 0; l < kLinesPerPage; ++l)
            if (const int i = kFirstPageLine + kLinesPerPage * p + l; i < got)
                story.lines[p][l] = std::move(lines[i]);
    for (int p = 0; p < kPages; ++p)
        if (const int i = kFirstCommentLine + p; i < got)
            story.comments[p] = std::move(lines[i]);
    return result;
}

FileResult WritePlainTables(const Story& story, FileSystem& files, const Path& folder) {
    return storyio::writeFile(files, plainTablesPath(folder), plainTablesBytes(story));
}

FileResult WritePlainText(const Story& story, FileSystem& files, const Path& folder) {
    return storyio::writeFile(files, plainTextPath(folder), plainTextBytes(story));
}

FileResult ReadPlainTables(Story& story, FileSystem& files, const Path& folder) {
    const Path path = plainTablesPath(folder);
    FileRead file;
    // One byte more than a table file holds tells an over-long file without reading all of it.
    if (FileResult opened = storyio::readFile(files, path, kTableFileSize + 1, file); !opened)
        return opened;
    // The table parser reports faults without a file name; naming adds the path to them.
    return storyio::naming(path, readPlainTablesBytes(story, file.bytes, file.size));
}

FileResult ReadPlainText(Story& story, FileSystem& files, const Path& folder) {
    const Path path = plainTextPath(folder);
    FileRead file;
    // The text has no fixed byte size, so only the 2^28 cap bounds the read; the line count is
    // checked afterwards by readLines.
    if (FileResult opened = storyio::readFile(files, path, kLargestText, file); !opened)
        return opened;
    return storyio::naming(path, readPlainTextBytes(story, file.bytes));
}

} // namespace kest
