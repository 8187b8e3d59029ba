/*
 * Reads and writes the plain story pair. The tables go through the shared storyio code in this
 * file's block order. The text is one CRLF line list: the title, then each page's lines page after
 * page, then one comment per page. The readers index that list with bounds checks, so a short file
 * changes only what it holds.
 */
#include "story/StoryFileIo.h"
#include "story/StoryFiles.h"

namespace kest {
namespace {

using storyio::Block;

// GAME.DAT2 holds the tables in the order the Story declares them.
constexpr storyio::BlockOrder kPlainOrder{Block::Bgm, Block::Characters, Block::Background,
                                          Block::Branches, Block::Rules};

constexpr int kTitleLine = 0;
constexpr int kFirstPageLine = 1;
// Comments follow the title and every page line, and page p's line l sits at index 1 +
// kLinesPerPage * p + l.
constexpr int kFirstCommentLine = kFirstPageLine + kPages * kLinesPerPage;

} // namespace

QString plainTablesPath(const QString& folder) {
    return folder + QStringLiteral("/date/GAME.DAT2");
}
QString plainTextPath(const QString& folder) {
    return folder + QStringLiteral("/date/SINARIO.DAT2");
}

FileResult WritePlainTables(const Story& story, const QString& folder) {
    return storyio::writeTables(story, plainTablesPath(folder), kPlainOrder);
}

FileResult ReadPlainTables(Story& story, const QString& folder) {
    return storyio::readTables(story, plainTablesPath(folder), kPlainOrder);
}

FileResult WritePlainText(const Story& story, const QString& folder) {
    QStringList lines;
    lines.reserve(kPlainTextLines);
    lines.append(story.title);
    // The writer appends in exactly the order the reader indexes, so the two stay matched only
    // while story.lines and story.comments keep their fixed sizes.
    for (const auto& page : story.lines)
        for (const QString& line : page)
            lines.append(line);
    for (const QString& comment : story.comments)
        lines.append(comment);
    return storyio::writeTextFile(plainTextPath(folder), lines);
}

FileResult ReadPlainText(Story& story, const QString& folder) {
    QStringList read;
    // The result can report a short, long or undecodable file, yet the lines it did read are still
    // applied below.
    FileResult result = storyio::readTextFile(plainTextPath(folder), kPlainTextLines, read);
    const QStringList& lines = read;
    const auto got = static_cast<int>(lines.size());
    // Each index is checked against got, so a file holding only its first line changes the title
    // and nothing else.
    if (got > kTitleLine)
        story.title = lines[kTitleLine];
    for (int p = 0; p < kPages; ++p)
        for (int l = 0; l < kLinesPerPage; ++l)
            if (const int i = kFirstPageLine + kLinesPerPage * p + l; i < got)
                story.lines[p][l] = lines[i];
    for (int p = 0; p < kPages; ++p)
        if (const int i = kFirstCommentLine + p; i < got)
            story.comments[p] = lines[i];
    // The result is returned after the fill, so a failure still leaves the story usable.
    return result;
}

} // namespace kest
