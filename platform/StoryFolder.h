#pragma once

// The story files of a folder on the desktop, for the programs that name folders as Qt strings:
// the core's readers and writers on the desktop's file system.

#include "core/story/SlotFiles.h"
#include "core/story/StoryFiles.h"

#include <QString>

namespace kest {

QString plainTablesPath(const QString& folder);     // date/GAME.DAT2
QString plainTextPath(const QString& folder);       // date/SINARIO.DAT2
QString protectedTablesPath(const QString& folder); // date/GAME.DAT
QString protectedTextPath(const QString& folder);   // date/SINARIO.DAT

FileResult WritePlainTables(const Story& story, const QString& folder);
FileResult WritePlainText(const Story& story, const QString& folder);
FileResult ReadPlainTables(Story& story, const QString& folder);
FileResult ReadPlainText(Story& story, const QString& folder);
FileResult WriteProtectedText(const Story& story, const ColumnTable& columns,
                              const QString& folder);
FileResult WriteProtectedTables(const Story& story, const QString& folder);
FileResult ReadProtectedText(Story& story, const QString& folder);
FileResult ReadProtectedTables(Story& story, const QString& folder);

} // namespace kest
