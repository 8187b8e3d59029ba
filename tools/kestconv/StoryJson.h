#pragma once

// A story as readable UTF-8 JSON, and a story folder read and written as the programs do. Used by
// kestconv and by tools that build stories.

#include "core/story/Story.h"
#include "core/story/StoryFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kest::storyjson {

// Every field of the story: the title, then the 301 pages in order, each with its nine lines,
// comment, music, background, three characters and three choices (branch target and the eight
// rule bytes under their names), and the three targets of branch row 301.
QByteArray toJson(const Story& story);

// Reads what toJson writes. Every field must be there, with a value that fits its table; name
// (the file) and the place of the first fault are in the error. The story is changed only on
// success.
FileResult fromJson(const QByteArray& json, const QString& name, Story& story);

FileResult writeJsonFile(const Story& story, const QString& path);
FileResult readJsonFile(const QString& path, Story& story);

// The places (as fromJson names them, e.g. "pages[3].lines[2]") of the texts that would not come
// back from the story files as they are: characters code page 932 cannot hold are stored as '?'.
QStringList textsOutsideCodePage(const Story& story);

// A story folder (the folder that holds date/), each kind of file chosen as the player does at
// start-up: the protected file first, then the plain one; a kind with neither stays empty. With
// plainOnly only the plain pair is read. Fails when no story file is there at all.
FileResult readFolder(const QString& folder, bool plainOnly, Story& story);

// Writes the plain pair, or the protected pair (its lines padded first, as the editor's protected
// save does) into folder/date, creating the folders that are missing.
FileResult writeFolder(const Story& story, const QString& folder, bool protectedPair);

} // namespace kest::storyjson
