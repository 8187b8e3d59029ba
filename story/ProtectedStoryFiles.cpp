#include "story/StoryFileIo.h"
#include "story/StoryFiles.h"

#include <QList>
#include <algorithm>

namespace kest {
namespace {

using storyio::Block;

// GAME.DAT holds the same blocks as GAME.DAT2, in this order of its own.
constexpr storyio::BlockOrder kProtectedOrder{Block::Rules, Block::Branches, Block::Background,
                                              Block::Characters, Block::Bgm};

constexpr int kTitleLine = 0;
constexpr int kFirstColumnLine = 1;
constexpr int kFirstCommentLine = kFirstColumnLine + kColumns * kPages;

constexpr int columnLine(int column, int page) {
    return kFirstColumnLine + kPages * column + page;
}

// The characters of a line by index. Most lines hold no surrogate pair and are indexed as they
// are; the others are widened to code points once.
class Characters {
public:
    Characters() = default;
    explicit Characters(const QString& text) : text_(text) {
        if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isSurrogate(); }))
            wide_ = text.toUcs4();
    }
    // Appends character i, or a blank where the line is shorter.
    void appendTo(QString& out, qsizetype i) const {
        if (wide_.isEmpty())
            out.append(i < text_.size() ? text_[i] : QChar(u' '));
        else
            out.append(i < wide_.size() ? QChar::fromUcs4(wide_[i]) : QChar::fromUcs4(U' '));
    }

private:
    QString text_;
    QList<uint> wide_;
};

} // namespace

QString protectedTablesPath(const QString& folder) {
    return folder + QStringLiteral("/date/GAME.DAT");
}
QString protectedTextPath(const QString& folder) {
    return folder + QStringLiteral("/date/SINARIO.DAT");
}

void PadLines(Story& story) {
    for (auto& page : story.lines)
        for (QString& line : page)
            if (const qsizetype n = storyio::characterCount(line); n < kProtectedWidth)
                line.append(QString(kProtectedWidth - n, QChar(u' ')));
}

ColumnTable BuildColumnTable(const Story& story) {
    ColumnTable columns;
    for (int p = 0; p < kPages; ++p) {
        std::array<Characters, kLinesPerPage> chars;
        for (int l = 0; l < kLinesPerPage; ++l)
            chars[l] = Characters(story.lines[p][l]);
        for (int c = 1; c < kColumns; ++c) {
            // A line that was not padded lends a blank, so that every column keeps one character
            // per line and the lines cannot shift into each other.
            QString& column = columns[p][c];
            column.reserve(kLinesPerPage);
            for (int l = 0; l < kLinesPerPage; ++l)
                chars[l].appendTo(column, c - 1);
        }
    }
    return columns;
}

FileResult WriteProtectedText(const Story& story, const ColumnTable& columns,
                              const QString& folder) {
    QStringList lines;
    lines.reserve(kProtectedTextLines);
    lines.append(story.title);
    for (int c = 0; c < kColumns; ++c)
        for (int p = 0; p < kPages; ++p)
            lines.append(columns[p][c]);
    for (const QString& comment : story.comments)
        lines.append(comment);
    return storyio::writeTextFile(protectedTextPath(folder), lines);
}

FileResult WriteProtectedTables(const Story& story, const QString& folder) {
    return storyio::writeTables(story, protectedTablesPath(folder), kProtectedOrder);
}

FileResult ReadProtectedText(Story& story, const QString& folder) {
    QStringList read;
    FileResult result = storyio::readTextFile(protectedTextPath(folder), kProtectedTextLines, read);
    const QStringList& lines = read;
    const auto got = static_cast<int>(lines.size());
    if (got > kTitleLine)
        story.title = lines[kTitleLine];
    for (int p = 0; p < kPages; ++p) {
        // A page's lines are rebuilt only when the file held all its columns; the last column
        // comes last in the file.
        if (columnLine(kColumns - 1, p) >= got)
            continue;
        // Text decoded from the code page holds no surrogate pairs, so a QChar is a character.
        for (int l = 0; l < kLinesPerPage; ++l) {
            QString line;
            line.reserve(kColumns - 1);
            for (int c = 1; c < kColumns; ++c)
                if (const QString& column = lines[columnLine(c, p)]; l < column.size())
                    line.append(column[l]);
            story.lines[p][l] = std::move(line);
        }
    }
    for (int p = 0; p < kPages; ++p)
        if (const int i = kFirstCommentLine + p; i < got)
            story.comments[p] = lines[i];
    return result;
}

FileResult ReadProtectedTables(Story& story, const QString& folder) {
    return storyio::readTables(story, protectedTablesPath(folder), kProtectedOrder);
}

} // namespace kest
