#pragma once

#include "core/text/Text.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kest {

// A file's full path as the front end names it. Paths are joined with '/'.
using Path = Text;

// folder + '/' + relative, without doubling a separator; an empty folder gives relative alone.
Path joinPath(const Path& folder, std::u16string_view relative);

// What went wrong with a file, kept apart from its words so that each program can say it in the
// reader's or author's language. describe() gives the English.
struct FileFault {
    enum class Kind : std::uint8_t {
        CannotOpenForReading, // reason
        CannotOpenForWriting, // reason
        CannotWrite,          // reason
        CannotReplace,        // reason
        CannotMakeFolder,     // reason: the folder
        ShortTable,           // count bytes of expected; used: the bytes read
        LongTable,            // count bytes of expected
        ShortText,            // count lines of expected
        LongText,             // more than expected lines
        Undecodable,          // count: the first line with bytes outside the code page
    };
    Kind kind = Kind::CannotOpenForReading;
    std::uint64_t count = 0;
    std::uint64_t expected = 0;
    std::uint64_t used = 0;
    Text reason; // the system's own words, or the folder
    friend bool operator==(const FileFault&, const FileFault&) = default;
};

Text describe(const FileFault& fault);

struct FileRead {
    bool ok = false;
    Bytes bytes;            // at most the limit asked for
    std::uint64_t size = 0; // the whole file's size
    Text error;             // why the file could not be opened
};

struct FileWrite {
    bool ok = false;
    Text error;      // what failed, e.g. "cannot write: No space left on device"
    FileFault fault; // the same, for each program to say in its own words

    static FileWrite success() { return {true, {}, {}}; }
    static FileWrite failure(FileFault::Kind kind, Text reason) {
        FileFault fault{kind, 0, 0, 0, std::move(reason)};
        return {false, describe(fault), std::move(fault)};
    }
};

// What tells one content of a file from another without reading it: a file written again gets
// another stamp.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // in nanoseconds, in the file system's own time
    std::uint64_t identity = 0; // which file it is, e.g. its device and inode
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The files of a story folder as the core reaches them: on the desktop the real file system, in
// the browser what the page fetched and keeps.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // True when the file exists and can be opened for reading; a folder counts as missing.
    virtual bool exists(const Path& path) = 0;
    // Up to limit bytes from the start of the file.
    virtual FileRead read(const Path& path, std::uint64_t limit) = 0;
    // Replaces the file with bytes through a temporary file in the same folder, so that a failed
    // write leaves the previous file as it was. With makeFolder a missing parent folder is made
    // first; without it the folder must exist.
    virtual FileWrite writeAtomically(const Path& path, std::string_view bytes,
                                      bool makeFolder) = 0;
    // The file's stamp, or nothing when it has none to give; then whoever keeps what the file
    // held must read it again.
    virtual std::optional<FileStamp> stamp(const Path&) { return std::nullopt; }
};

} // namespace kest
