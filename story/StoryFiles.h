#pragma once

#include "story/Story.h"

#include <QString>
#include <array>

namespace kest {

// Outcome of reading or writing one story file. A reader that fails still leaves the Story usable:
// it fills what the file holds and leaves the rest as it was. error names the file and the fault,
// for the editor to show; the player stays silent.
struct FileResult {
    bool ok = true;
    QString error;

    static FileResult success() { return {}; }
    static FileResult failure(QString message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// Paths under a story folder (the folder that holds date/).
QString plainTablesPath(const QString& folder);     // date/GAME.DAT2
QString plainTextPath(const QString& folder);       // date/SINARIO.DAT2
QString protectedTablesPath(const QString& folder); // date/GAME.DAT
QString protectedTextPath(const QString& folder);   // date/SINARIO.DAT

inline constexpr qint64 kTableFileSize = 10541;
inline constexpr int kPlainTextLines = 3011;
inline constexpr int kProtectedTextLines = 12643;
inline constexpr int kColumns = 41;        // column 0 is always empty
inline constexpr int kProtectedWidth = 40; // characters of a line kept by the protected text

// Plain pair. Writers replace the file atomically and never damage the previous one; they do not
// create the date folder.
FileResult WritePlainTables(const Story& story, const QString& folder);
FileResult WritePlainText(const Story& story, const QString& folder);
FileResult ReadPlainTables(Story& story, const QString& folder);
FileResult ReadPlainText(Story& story, const QString& folder);

// Protected pair.
using ColumnTable = std::array<std::array<QString, kColumns>, kPages>;

void PadLines(Story& story);
ColumnTable BuildColumnTable(const Story& story);
FileResult WriteProtectedText(const Story& story, const ColumnTable& columns,
                              const QString& folder);
FileResult WriteProtectedTables(const Story& story, const QString& folder);
FileResult ReadProtectedText(Story& story, const QString& folder);
FileResult ReadProtectedTables(Story& story, const QString& folder);

} // namespace kest
