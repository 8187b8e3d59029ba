/*
 * Gives the core's story file paths, readers and writers to callers that name folders as Qt
 * strings. Each function converts the folder with toText, calls the core overload of the same name
 * with the desktop file system from desktopFiles, and returns its FileResult unchanged. The path
 * functions convert the core's Text result back with toQString.
 */
#include "platform/StoryFolder.h"

#include "platform/DesktopFiles.h"
#include "platform/QtText.h"

namespace kest {

QString plainTablesPath(const QString& folder) {
    return toQString(plainTablesPath(toText(folder)));
}
QString plainTextPath(const QString& folder) {
    return toQString(plainTextPath(toText(folder)));
}
QString protectedTablesPath(const QString& folder) {
    return toQString(protectedTablesPath(toText(folder)));
}
QString protectedTextPath(const QString& folder) {
    return toQString(protectedTextPath(toText(folder)));
}

FileResult WritePlainTables(const Story& story, const QString& folder) {
    return WritePlainTables(story, desktopFiles(), toText(folder));
}
FileResult WritePlainText(const Story& story, const QString& folder) {
    return WritePlainText(story, desktopFiles(), toText(folder));
}
FileResult ReadPlainTables(Story& story, const QString& folder) {
    return ReadPlainTables(story, desktopFiles(), toText(folder));
}
FileResult ReadPlainText(Story& story, const QString& folder) {
    return ReadPlainText(story, desktopFiles(), toText(folder));
}
// Only the protected text writer takes a column table, which is passed through as given.
FileResult WriteProtectedText(const Story& story, const ColumnTable& columns,
                              const QString& folder) {
    return WriteProtectedText(story, columns, desktopFiles(), toText(folder));
}
FileResult WriteProtectedTables(const Story& story, const QString& folder) {
    return WriteProtectedTables(story, desktopFiles(), toText(folder));
}
FileResult ReadProtectedText(Story& story, const QString& folder) {
    return ReadProtectedText(story, desktopFiles(), toText(folder));
}
FileResult ReadProtectedTables(Story& story, const QString& folder) {
    return ReadProtectedTables(story, desktopFiles(), toText(folder));
}

} // namespace kest
