#include "core/story/StoryFileIo.h"
#include "core/story/StoryFiles.h"
#include "core/text/TextUtil.h"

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
constexpr std::uint64_t kLargestText = std::uint64_t(1) << 28;

constexpr int columnLine(int column, int page) {
    return kFirstColumnLine + kPages * column + page;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

// The characters of a line by index. Most lines hold no surrogate pair and are indexed as they
// are; the others are split into characters once.
class Characters {
public:
    Characters() = default;
    explicit Characters(const Text& text) : text_(&text) {
        if (std::any_of(text.begin(), text.end(), [](char16_t c) { return isLowSurrogate(c); })) {
            for (std::size_t i = 0; i < text.size(); ++i) {
                const std::size_t n =
                    isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])
                        ? 2
                        : 1;
                starts_.push_back(i);
                i += n - 1;
            }
            starts_.push_back(text.size());
        }
    }
    // Appends character i, or a blank where the line is shorter.
    void appendTo(Text& out, std::size_t i) const {
        if (starts_.empty()) {
            out += i < text_->size() ? (*text_)[i] : u' ';
        } else if (i + 1 < starts_.size()) {
            out.append(*text_, starts_[i], starts_[i + 1] - starts_[i]);
        } else {
            out += u' ';
        }
    }

private:
    const Text* text_ = nullptr;
    std::vector<std::size_t> starts_; // where each character begins, then the end
};

} // namespace

Path protectedTablesPath(const Path& folder) {
    return joinPath(folder, u"date/GAME.DAT");
}
Path protectedTextPath(const Path& folder) {
    return joinPath(folder, u"date/SINARIO.DAT");
}

void PadLines(Story& story) {
    for (auto& page : story.lines)
        for (Text& line : page)
            if (const std::size_t n = characterCount(line); n < kProtectedWidth)
                line.append(kProtectedWidth - n, u' ');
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
            Text& column = columns[p][c];
            column.reserve(kLinesPerPage);
            for (int l = 0; l < kLinesPerPage; ++l)
                chars[l].appendTo(column, static_cast<std::size_t>(c - 1));
        }
    }
    return columns;
}

Bytes protectedTablesBytes(const Story& story) {
    return storyio::tablesToBytes(story, kProtectedOrder);
}

FileResult readProtectedTablesBytes(Story& story, std::string_view bytes, std::uint64_t fileSize) {
    return storyio::tablesFromBytes(story, bytes, fileSize, kProtectedOrder);
}

Bytes protectedTextBytes(const Story& story, const ColumnTable& columns) {
    std::vector<std::u16string_view> lines;
    lines.reserve(kProtectedTextLines);
    lines.push_back(story.title);
    for (int c = 0; c < kColumns; ++c)
        for (int p = 0; p < kPages; ++p)
            lines.push_back(columns[p][c]);
    for (const Text& comment : story.comments)
        lines.push_back(comment);
    return storyio::linesToBytes(lines);
}

FileResult readProtectedTextBytes(Story& story, std::string_view bytes) {
    std::vector<Text> lines;
    FileResult result = storyio::readLines(bytes, kProtectedTextLines, lines);
    const auto got = static_cast<int>(lines.size());
    if (got > kTitleLine)
        story.title = lines[kTitleLine];
    for (int p = 0; p < kPages; ++p) {
        // A page's lines are rebuilt only when the file held all its columns; the last column
        // comes last in the file.
        if (columnLine(kColumns - 1, p) >= got)
            continue;
        // Text decoded from the code page holds no surrogate pairs, so a unit is a character.
        for (int l = 0; l < kLinesPerPage; ++l) {
            Text line;
            line.reserve(kColumns - 1);
            for (int c = 1; c < kColumns; ++c)
                if (const Text& column = lines[columnLine(c, p)];
                    static_cast<std::size_t>(l) < column.size())
                    line += column[l];
            story.lines[p][l] = std::move(line);
        }
    }
    for (int p = 0; p < kPages; ++p)
        if (const int i = kFirstCommentLine + p; i < got)
            story.comments[p] = std::move(lines[i]);
    return result;
}

FileResult WriteProtectedText(const Story& story, const ColumnTable& columns, FileSystem& files,
                              const Path& folder) {
    return storyio::writeFile(files, protectedTextPath(folder), protectedTextBytes(story, columns));
}

FileResult WriteProtectedTables(const Story& story, FileSystem& files, const Path& folder) {
    return storyio::writeFile(files, protectedTablesPath(folder), protectedTablesBytes(story));
}

FileResult ReadProtectedText(Story& story, FileSystem& files, const Path& folder) {
    const Path path = protectedTextPath(folder);
    FileRead file;
    if (FileResult opened = storyio::readFile(files, path, kLargestText, file); !opened)
        return opened;
    return storyio::naming(path, readProtectedTextBytes(story, file.bytes));
}

FileResult ReadProtectedTables(Story& story, FileSystem& files, const Path& folder) {
    const Path path = protectedTablesPath(folder);
    FileRead file;
    if (FileResult opened = storyio::readFile(files, path, kTableFileSize + 1, file); !opened)
        return opened;
    return storyio::naming(path, readProtectedTablesBytes(story, file.bytes, file.size));
}

} // namespace kest
