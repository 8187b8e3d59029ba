#pragma once

// Pieces shared by the plain and the protected story files: whole-file reading and atomic writing,
// CRLF text lines in code page 932, and the five table blocks. Internal to the story library.

#include "story/StoryFiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace kest::storyio {

enum class Block { Bgm, Characters, Background, Branches, Rules };
using BlockOrder = std::array<Block, 5>;

qsizetype blockSize(Block block);

// The table bytes of a story in the given block order, exactly kTableFileSize bytes.
QByteArray tablesToBytes(const Story& story, const BlockOrder& order);
// Fills the story's tables from bytes in the given order, as far as the bytes go: a block cut
// short is filled entry by entry and a half integer is left alone. Returns the bytes used.
qsizetype tablesFromBytes(Story& story, QByteArrayView bytes, const BlockOrder& order);

FileResult writeTables(const Story& story, const QString& path, const BlockOrder& order);
FileResult readTables(Story& story, const QString& path, const BlockOrder& order);

// Every line converted to code page 932 and followed by CR LF.
QByteArray linesToBytes(const QStringList& lines);

// Lines of a text file: a line runs up to the next CR or the end of the file; an LF directly
// after the CR belongs to the line end.
struct DecodedLines {
    QStringList lines;        // at most the number asked for
    bool moreAfter = false;   // the file goes on after them
    int firstUndecodable = 0; // 1-based number of the first line with bytes not in the code page
};
DecodedLines linesFromBytes(QByteArrayView bytes, int wanted);

// Reads up to expected lines of a text file. A missing or unreadable file gives a failure and no
// lines; a short, long or undecodable one gives the lines it holds and a failure saying so.
FileResult readTextFile(const QString& path, int expected, QStringList& lines);
FileResult writeTextFile(const QString& path, const QStringList& lines);

// Replaces the file at path with bytes through a temporary file in the same folder, so that a
// failed write leaves the previous file as it was. The folder is not created.
FileResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// Number of characters (code points) of a text.
qsizetype characterCount(const QString& text);

} // namespace kest::storyio
