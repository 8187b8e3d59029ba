/*
 * Words a FileFault in English and joins paths with '/'. describe picks a sentence by the fault's
 * kind: the open, write, replace and folder kinds append reason, and the table and text kinds
 * spell out count, expected and used. FileWrite::failure calls describe, so a write's error text
 * always matches its fault.
 */
#include "core/story/Files.h"

#include "core/text/TextUtil.h"

namespace kest {

Text describe(const FileFault& fault) {
    using Kind = FileFault::Kind;
    switch (fault.kind) {
    case Kind::CannotOpenForReading:
        return u"cannot open for reading: " + fault.reason;
    case Kind::CannotOpenForWriting:
        return u"cannot open for writing: " + fault.reason;
    case Kind::CannotWrite:
        return u"cannot write: " + fault.reason;
    case Kind::CannotReplace:
        return u"cannot replace the file: " + fault.reason;
    case Kind::CannotMakeFolder:
        // Here reason holds the folder itself, so the sentence ends with the folder and has no
        // colon before it.
        return u"cannot create the folder " + fault.reason;
    case Kind::ShortTable:
        // For example count 100, expected 120 and used 100 read "file is 100 bytes, expected 120;
        // read the first 100 bytes, …".
        return u"file is " + number(static_cast<long long>(fault.count)) + u" bytes, expected " +
               number(static_cast<long long>(fault.expected)) + u"; read the first " +
               number(static_cast<long long>(fault.used)) +
               u" bytes, the rest of the tables is unchanged";
    case Kind::LongTable:
        return u"file is " + number(static_cast<long long>(fault.count)) + u" bytes, expected " +
               number(static_cast<long long>(fault.expected)) + u"; read the first " +
               number(static_cast<long long>(fault.expected)) + u", the rest is ignored";
    case Kind::ShortText:
        return u"file has " + number(static_cast<long long>(fault.count)) + u" lines, expected " +
               number(static_cast<long long>(fault.expected)) + u"; read the first " +
               number(static_cast<long long>(fault.count)) + u", the rest is unchanged";
    case Kind::LongText:
        // count is not used here; the text gives only the expected line count, as both the limit
        // and the number read.
        return u"file has more than " + number(static_cast<long long>(fault.expected)) +
               u" lines; read the first " + number(static_cast<long long>(fault.expected)) +
               u", the rest is ignored";
    case Kind::Undecodable:
        return u"line " + number(static_cast<long long>(fault.count)) +
               u" holds bytes that are not code page 932, read as U+FFFD";
    }
    // Reached only by a kind value outside the enumerators, which gives an empty text.
    return {};
}

Path joinPath(const Path& folder, std::u16string_view relative) {
    // With no folder the relative path is returned unchanged, e.g. "save/settings.DAT".
    if (folder.empty())
        return Path(relative);
    Path path = folder;
    // Adds a separator only when one is missing: "story" and "story/" both give
    // "story/gra/bg7.bmp".
    if (path.back() != u'/')
        path += u'/';
    path += relative;
    return path;
}

} // namespace kest
