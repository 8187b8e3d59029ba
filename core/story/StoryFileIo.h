#pragma once

// Pieces shared by the plain and the protected story files: the five table blocks, CRLF text
// lines in code page 932, and reading and writing one file of a folder. Internal to the story
// library.

#include "core/story/StoryFiles.h"

#include <array>
#include <vector>

namespace kest::storyio {

enum class Block { Bgm, Characters, Background, Branches, Rules };
using BlockOrder = std::array<Block, 5>;

std::size_t blockSize(Block block);

// The table bytes of a story in the given block order, exactly kTableFileSize bytes.
Bytes tablesToBytes(const Story& story, const BlockOrder& order);
// Fills the story's tables from bytes in the given order, as far as they go, and reports a file
// of the wrong size.
FileResult tablesFromBytes(Story& story, std::string_view bytes, std::uint64_t fileSize,
                           const BlockOrder& order);

// Every line converted to code page 932 and followed by CR LF.
Bytes linesToBytes(const std::vector<std::u16string_view>& lines);

// Lines of a text file: a line runs up to the next CR or the end of the file; an LF directly
// after the CR belongs to the line end.
struct DecodedLines {
    std::vector<Text> lines;  // at most the number asked for
    bool moreAfter = false;   // the file goes on after them
    int firstUndecodable = 0; // 1-based number of the first line with bytes not in the code page
};
DecodedLines linesFromBytes(std::string_view bytes, int wanted);

// The lines of a text file and what was wrong with it: too few, too many, bytes not in the code
// page.
FileResult readLines(std::string_view bytes, int expected, std::vector<Text>& lines);

// A file of a folder read whole (up to limit) or written atomically, failures naming the file.
FileResult readFile(FileSystem& files, const Path& path, std::uint64_t limit, FileRead& into);
FileResult writeFile(FileSystem& files, const Path& path, std::string_view bytes);
// "path: fault" for a reader's fault; success stays success.
FileResult naming(const Path& path, FileResult result);

} // namespace kest::storyio
