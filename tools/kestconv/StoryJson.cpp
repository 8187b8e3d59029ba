/*
 * Converts a Story to and from one fixed JSON layout and reads or writes story folders. toJson
 * builds a root object of format, version, title, the pages and the extra branch row. fromJson
 * parses the bytes with Qt and walks them with a Reader that requires exact key sets, exact array
 * sizes and integers that fit each target field, keeping only the first fault with its path, such
 * as "pages[3].choices[1].branch". Reading fills a separate Story that replaces the caller's only
 * on success. readFolder and writeFolder pick and write the protected or plain pair of story
 * files.
 */
#include "tools/kestconv/StoryJson.h"

#include "core/text/Cp932.h"
#include "platform/FileProbe.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <cmath>
#include <initializer_list>

namespace kest::storyjson {
namespace {

// Never instantiated; only gives tr() the "StoryJson" context for the messages below.
class JsonText {
    Q_DECLARE_TR_FUNCTIONS(StoryJson)
};

// fromJson accepts a document only when its format string and version equal these exactly.
const QString kFormat = QStringLiteral("kest story");
constexpr int kVersion = 1;

// The rule bytes under their names, in ChoiceRule order.
const char* const kRuleNames[kRuleBytes] = {"minFlag",  "maxFlag",  "minValue",  "maxValue",
                                            "addFlag1", "addFlag2", "addDelta1", "addDelta2"};

// A failure that carries only a message, with no file faults attached.
FileResult failed(const QString& message) {
    return FileResult::failure(toText(message));
}

QString key(const char* name) {
    return QString::fromLatin1(name);
}

// Each cell is cast to int, so rows of any integer cell type are written as plain JSON numbers.
QJsonArray numbers(const auto& row) {
    QJsonArray array;
    for (auto v : row)
        array.append(static_cast<int>(v));
    return array;
}

// The page's own index is written as "page" so that fromJson can reject pages that were moved or
// dropped; rules are indexed by rule byte first, then page, then choice.
QJsonObject pageObject(const Story& story, int p) {
    QJsonObject page;
    page.insert(key("page"), p);
    QJsonArray lines;
    for (const Text& line : story.lines[p])
        lines.append(toQString(line));
    page.insert(key("lines"), lines);
    page.insert(key("comment"), toQString(story.comments[p]));
    page.insert(key("bgm"), story.bgm[p]);
    page.insert(key("background"), story.background[p]);
    page.insert(key("characters"), numbers(story.characters[p]));
    QJsonArray choices;
    for (int c = 0; c < kChoices; ++c) {
        QJsonObject choice;
        choice.insert(key("branch"), story.branches[p][c]);
        for (int k = 0; k < kRuleBytes; ++k)
            choice.insert(key(kRuleNames[k]), story.rules[k][p][c]);
        choices.append(choice);
    }
    page.insert(key("choices"), choices);
    return page;
}

// Walks a parsed document; the first fault found is kept, with the place it was found at.
class Reader {
public:
    explicit Reader(QString name) : name_(std::move(name)) {}

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

    // Always returns false, so it can end a chain of checks; only the first message is kept and
    // later faults are ignored.
    bool fail(const QString& where, const QString& what) {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1: %2: %3").arg(name_, where, what);
        return false;
    }

    // The object must hold exactly the given keys.
    bool object(const QJsonValue& value, const QString& where,
                std::initializer_list<const char*> keys, QJsonObject& out) {
        // Required keys are checked before unknown ones, so an object that lacks "bgm" and has an
        // extra "note" reports the missing "bgm".
        if (!value.isObject())
            return fail(where, JsonText::tr("expected an object"));
        out = value.toObject();
        for (const char* k : keys)
            if (!out.contains(key(k)))
                return fail(where, JsonText::tr("missing \"%1\"").arg(key(k)));
        for (const QString& k : out.keys())
            if (std::none_of(keys.begin(), keys.end(), [&](const char* n) { return k == key(n); }))
                return fail(where, JsonText::tr("unknown key \"%1\"").arg(k));
        return true;
    }

    // The size must match exactly; both shorter and longer arrays fail.
    bool array(const QJsonValue& value, const QString& where, qsizetype size, QJsonArray& out) {
        if (!value.isArray())
            return fail(where, JsonText::tr("expected an array of %1").arg(size));
        out = value.toArray();
        if (out.size() != size)
            return fail(where,
                        JsonText::tr("expected %1 entries, found %2").arg(size).arg(out.size()));
        return true;
    }

    // The limits of T are compared as doubles; for a T whose range is 0 to 255, 255 passes while
    // 255.5, 256 and -1 fail.
    template <typename T> bool integer(const QJsonValue& value, const QString& where, T& out) {
        const double min = std::numeric_limits<T>::min();
        const double max = std::numeric_limits<T>::max();
        const double d = value.toDouble(std::nan(""));
        if (!value.isDouble() || d != std::trunc(d) || d < min || d > max)
            return fail(where, JsonText::tr("expected an integer from %1 to %2, found %3")
                                   .arg(static_cast<qint64>(min))
                                   .arg(static_cast<qint64>(max))
                                   .arg(shown(value)));
        // The cast happens only after the value is known to be whole and inside T's range.
        out = static_cast<T>(d);
        return true;
    }

    bool text(const QJsonValue& value, const QString& where, Text& out) {
        QString read;
        if (!text(value, where, read))
            return false;
        out = toText(read);
        return true;
    }

    bool text(const QJsonValue& value, const QString& where, QString& out) {
        if (!value.isString())
            return fail(where, JsonText::tr("expected a string, found %1").arg(shown(value)));
        out = value.toString();
        // A carriage return would end the line early in the story files and shift every line
        // after it.
        if (out.contains(QChar(u'\r')))
            return fail(where, JsonText::tr("a text cannot hold a carriage return"));
        return true;
    }

private:
    // Describes a wrong value for messages: strings quoted, numbers in their shortest form, and
    // arrays and objects only by kind.
    static QString shown(const QJsonValue& value) {
        if (value.isString())
            return QStringLiteral("\"%1\"").arg(value.toString());
        if (value.isDouble())
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (value.isBool())
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (value.isNull())
            return QStringLiteral("null");
        if (value.isArray())
            return JsonText::tr("an array");
        if (value.isObject())
            return JsonText::tr("an object");
        return JsonText::tr("nothing");
    }

    QString name_;
    QString error_;
};

// Checks the fields in a fixed order and stops at the first failure, so the story may be partly
// filled when this returns false; fromJson then discards it.
bool readPage(Reader& r, const QJsonValue& value, int p, Story& story) {
    const QString at = QStringLiteral("pages[%1]").arg(p);
    QJsonObject page;
    if (!r.object(value, at,
                  {"page", "lines", "comment", "bgm", "background", "characters", "choices"}, page))
        return false;
    // Starts at -1 so it cannot match a page index by chance; the value must equal p, so pages[4]
    // holding "page": 5 fails.
    int number = -1;
    if (!r.integer(page[key("page")], at + QStringLiteral(".page"), number))
        return false;
    if (number != p)
        return r.fail(at + QStringLiteral(".page"),
                      JsonText::tr("expected %1, the page's place in the list").arg(p));

    QJsonArray lines;
    if (!r.array(page[key("lines")], at + QStringLiteral(".lines"), kLinesPerPage, lines))
        return false;
    for (int l = 0; l < kLinesPerPage; ++l)
        if (!r.text(lines[l], at + QStringLiteral(".lines[%1]").arg(l), story.lines[p][l]))
            return false;
    if (!r.text(page[key("comment")], at + QStringLiteral(".comment"), story.comments[p]) ||
        !r.integer(page[key("bgm")], at + QStringLiteral(".bgm"), story.bgm[p]) ||
        !r.integer(page[key("background")], at + QStringLiteral(".background"),
                   story.background[p]))
        return false;

    QJsonArray characters;
    // The characters array has kChoices entries, the same length as the choices array read below.
    if (!r.array(page[key("characters")], at + QStringLiteral(".characters"), kChoices, characters))
        return false;
    for (int s = 0; s < kChoices; ++s)
        if (!r.integer(characters[s], at + QStringLiteral(".characters[%1]").arg(s),
                       story.characters[p][s]))
            return false;

    QJsonArray choices;
    if (!r.array(page[key("choices")], at + QStringLiteral(".choices"), kChoices, choices))
        return false;
    for (int c = 0; c < kChoices; ++c) {
        const QString cat = at + QStringLiteral(".choices[%1]").arg(c);
        QJsonObject choice;
        // Each choice must hold exactly "branch" and the eight rule names; the branch is read only
        // once the key set is right.
        if (!r.object(choices[c], cat,
                      {"branch", kRuleNames[0], kRuleNames[1], kRuleNames[2], kRuleNames[3],
                       kRuleNames[4], kRuleNames[5], kRuleNames[6], kRuleNames[7]},
                      choice) ||
            !r.integer(choice[key("branch")], cat + QStringLiteral(".branch"),
                       story.branches[p][c]))
            return false;
        for (int k = 0; k < kRuleBytes; ++k)
            if (!r.integer(choice[key(kRuleNames[k])], cat + u'.' + key(kRuleNames[k]),
                           story.rules[k][p][c]))
                return false;
    }
    return true;
}

// Line and column (from 1) of a byte offset, for parse errors.
QString placeOf(const QByteArray& json, qsizetype offset) {
    // Clamping keeps a bad parser offset from reading past either end of the bytes.
    offset = std::clamp<qsizetype>(offset, 0, json.size());
    const QByteArray before = json.left(offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = offset - (before.lastIndexOf('\n') + 1) + 1;
    return JsonText::tr("line %1, column %2").arg(line).arg(column);
}

} // namespace

// Pages 0 to kPages-1 go into "pages"; the branch table has one more row, index kPages, written
// separately as "branchRow301".
QByteArray toJson(const Story& story) {
    QJsonObject root;
    root.insert(key("format"), kFormat);
    root.insert(key("version"), kVersion);
    root.insert(key("title"), toQString(story.title));
    QJsonArray pages;
    for (int p = 0; p < kPages; ++p)
        pages.append(pageObject(story, p));
    root.insert(key("pages"), pages);
    root.insert(key("branchRow301"), numbers(story.branches[kPages]));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Parse errors are reported by line and column, worked out from Qt's byte offset.
FileResult fromJson(const QByteArray& json, const QString& name, Story& story) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failed(QStringLiteral("%1: %2: %3")
                          .arg(name, placeOf(json, parseError.offset), parseError.errorString()));

    Reader r(name);
    // All reading goes into this fresh story, so the caller's story is untouched whenever any
    // check fails.
    Story read = Story::empty();
    QJsonObject root;
    QString format;
    int version = 0;
    QJsonArray pages;
    QJsonArray row301;
    const QString top = JsonText::tr("top level");
    // A document that is not an object is passed as an undefined value, so object() reports
    // "expected an object"; each "x == expected || r.fail(...)" term stops the chain because fail
    // returns false.
    if (r.object(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(), top,
                 {"format", "version", "title", "pages", "branchRow301"}, root) &&
        r.text(root[key("format")], QStringLiteral("format"), format) &&
        (format == kFormat ||
         r.fail(QStringLiteral("format"), JsonText::tr("expected \"%1\"").arg(kFormat))) &&
        r.integer(root[key("version")], QStringLiteral("version"), version) &&
        (version == kVersion ||
         r.fail(QStringLiteral("version"),
                JsonText::tr("expected %1, found %2").arg(kVersion).arg(version))) &&
        r.text(root[key("title")], QStringLiteral("title"), read.title) &&
        r.array(root[key("pages")], QStringLiteral("pages"), kPages, pages)) {
        // The loop has an empty body; it ends early as soon as readPage fails, leaving that fault
        // as the error.
        for (int p = 0; p < kPages && readPage(r, pages[p], p, read); ++p) {
        }
    }
    // Read only when nothing has failed, which also ensures root was filled and holds the key.
    if (!r.failed() &&
        r.array(root[key("branchRow301")], QStringLiteral("branchRow301"), kChoices, row301))
        for (int c = 0; c < kChoices; ++c)
            if (!r.integer(row301[c], QStringLiteral("branchRow301[%1]").arg(c),
                           read.branches[kPages][c]))
                break;
    if (r.failed())
        return failed(r.error());
    story = std::move(read);
    return FileResult::success();
}

namespace {

// Wraps an I/O error as one fault of the given kind, with the path in native separators and zero
// for the numeric fields.
FileResult fileFailed(const QString& path, FileFault::Kind kind, const QString& reason) {
    return FileResult::failure(toText(QDir::toNativeSeparators(path)),
                               {FileFault{kind, 0, 0, 0, toText(reason)}});
}

} // namespace

FileResult writeJsonFile(const Story& story, const QString& path) {
    const QByteArray bytes = toJson(story);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any existing file as it was.
    QSaveFile file(path);
    // Unbuffered, so that a short write shows here and is never committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileFailed(path, FileFault::Kind::CannotOpenForWriting, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        // cancelWriting discards the partial output, so the failure below cannot replace the old
        // file.
        file.cancelWriting();
        return fileFailed(path, FileFault::Kind::CannotWrite, reason);
    }
    // A commit failure means the new bytes were written but could not take the target's place.
    if (!file.commit())
        return fileFailed(path, FileFault::Kind::CannotReplace, file.errorString());
    return FileResult::success();
}

FileResult readJsonFile(const QString& path, Story& story) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailed(path, FileFault::Kind::CannotOpenForReading, file.errorString());
    // The path in messages uses native separators, as the error of fileFailed does.
    return fromJson(file.readAll(), QDir::toNativeSeparators(path), story);
}

// A text is listed when encoding to code page 932 and decoding back does not give it unchanged;
// the place string is built only for texts that fail, and only the title, lines and comments are
// checked.
QStringList textsOutsideCodePage(const Story& story) {
    QStringList places;
    auto check = [&](const Text& text, auto place) {
        if (cp932::decode(cp932::encode(text)) != text)
            places.append(place());
    };
    check(story.title, [] { return QStringLiteral("title"); });
    for (int p = 0; p < kPages; ++p) {
        for (int l = 0; l < kLinesPerPage; ++l)
            check(story.lines[p][l],
                  [&] { return QStringLiteral("pages[%1].lines[%2]").arg(p).arg(l); });
        check(story.comments[p], [&] { return QStringLiteral("pages[%1].comment").arg(p); });
    }
    return places;
}

FileResult readFolder(const QString& folder, bool plainOnly, Story& story) {
    Story read = Story::empty();
    bool found = false;
    using Reader = FileResult (*)(Story&, const QString&);
    auto readKind = [&](const QString& protectedPath, Reader readProtected,
                        const QString& plainPath, Reader readPlain) -> FileResult {
        // The protected file wins unless plainOnly is set; found is set before reading, so a file
        // that exists but fails to read still ends this function with its own error.
        if (!plainOnly && FileExists(protectedPath)) {
            found = true;
            return readProtected(read, folder);
        }
        if (FileExists(plainPath)) {
            found = true;
            return readPlain(read, folder);
        }
        // With neither file present the kind keeps its Story::empty() contents and this is not an
        // error.
        return FileResult::success();
    };
    // Tables are read before text, and the first failing kind's result is returned as it is.
    if (FileResult r = readKind(protectedTablesPath(folder), ReadProtectedTables,
                                plainTablesPath(folder), ReadPlainTables);
        !r)
        return r;
    if (FileResult r = readKind(protectedTextPath(folder), ReadProtectedText, plainTextPath(folder),
                                ReadPlainText);
        !r)
        return r;
    // One kind of file is enough; only a folder with no story file of either kind fails, naming
    // its date/ folder.
    if (!found)
        return failed(
            JsonText::tr("%1: no story files in %2")
                .arg(QDir::toNativeSeparators(folder),
                     QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("date")))));
    story = std::move(read);
    return FileResult::success();
}

FileResult writeFolder(const Story& story, const QString& folder, bool protectedPair) {
    // mkpath also creates any missing parent folders, and succeeds when date/ already exists.
    const QString date = QDir(folder).filePath(QStringLiteral("date"));
    if (!QDir().mkpath(date))
        return failed(
            JsonText::tr("%1: cannot create the folder").arg(QDir::toNativeSeparators(date)));
    if (!protectedPair) {
        if (FileResult r = WritePlainTables(story, folder); !r)
            return r;
        return WritePlainText(story, folder);
    }
    // Padding is done on a copy so the caller's story is unchanged; the column table is built from
    // the padded copy that is then written.
    Story padded = story;
    PadLines(padded);
    // The text is written only after the tables are written successfully; if the tables fail, the
    // text write never happens.
    if (FileResult r = WriteProtectedTables(padded, folder); !r)
        return r;
    return WriteProtectedText(padded, BuildColumnTable(padded), folder);
}

} // namespace kest::storyjson
