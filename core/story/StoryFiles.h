#pragma once

#include "core/story/Files.h"
#include "core/story/Story.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kest {

// Outcome of reading or writing one story file. A reader that fails still leaves the Story usable:
// it fills what the file holds and leaves the rest as it was. error names the file and the faults
// in English; file and faults give the same for a program to say in its own language. The player
// stays silent.
struct FileResult {
    bool ok = true;
    Text error;
    Path file;
    std::vector<FileFault> faults;

    static FileResult success() { return {}; }
    // A failure told in words alone, e.g. by a reader of another format.
    static FileResult failure(Text message) { return {false, std::move(message), {}, {}}; }
    // A failure of a file: "file: fault; fault", or the faults alone without a file.
    static FileResult failure(Path file, std::vector<FileFault> faults);
    explicit operator bool() const { return ok; }
};

inline constexpr std::uint64_t kTableFileSize = 10541;
inline constexpr int kPlainTextLines = 3011;
inline constexpr int kProtectedTextLines = 12643;
inline constexpr int kColumns = 41;        // column 0 is always empty
inline constexpr int kProtectedWidth = 40; // characters of a line kept by the protected text

// Paths under a story folder (the folder that holds date/).
Path plainTablesPath(const Path& folder);     // date/GAME.DAT2
Path plainTextPath(const Path& folder);       // date/SINARIO.DAT2
Path protectedTablesPath(const Path& folder); // date/GAME.DAT
Path protectedTextPath(const Path& folder);   // date/SINARIO.DAT

using ColumnTable = std::array<std::array<Text, kColumns>, kPages>;

// Extends every line shorter than 40 characters with blanks; nothing is cut.
void PadLines(Story& story);
// Column c (1..40) of page p holds the c-th character of each of its nine lines; a line shorter
// than c characters lends a blank. Column 0 stays empty.
ColumnTable BuildColumnTable(const Story& story);

// The four files as bytes. Readers fill what the bytes hold and leave the rest of the story as
// it was; their error describes the fault without naming the file. fileSize is the size of the
// whole file, which may be more than the bytes given.
Bytes plainTablesBytes(const Story& story);
Bytes protectedTablesBytes(const Story& story);
Bytes plainTextBytes(const Story& story);
Bytes protectedTextBytes(const Story& story, const ColumnTable& columns);
FileResult readPlainTablesBytes(Story& story, std::string_view bytes, std::uint64_t fileSize);
FileResult readProtectedTablesBytes(Story& story, std::string_view bytes, std::uint64_t fileSize);
FileResult readPlainTextBytes(Story& story, std::string_view bytes);
FileResult readProtectedTextBytes(Story& story, std::string_view bytes);

// The same on a story folder. Writers replace each file atomically and never damage the previous
// one; they do not create the date folder. A reader given a missing file changes nothing.
FileResult WritePlainTables(const Story& story, FileSystem& files, const Path& folder);
FileResult WritePlainText(const Story& story, FileSystem& files, const Path& folder);
FileResult ReadPlainTables(Story& story, FileSystem& files, const Path& folder);
FileResult ReadPlainText(Story& story, FileSystem& files, const Path& folder);
FileResult WriteProtectedText(const Story& story, const ColumnTable& columns, FileSystem& files,
                              const Path& folder);
FileResult WriteProtectedTables(const Story& story, FileSystem& files, const Path& folder);
FileResult ReadProtectedText(Story& story, FileSystem& files, const Path& folder);
FileResult ReadProtectedTables(Story& story, FileSystem& files, const Path& folder);

} // namespace kest
