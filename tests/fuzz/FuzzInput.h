#pragma once
// Shared by the fuzz targets: readers that take a story folder get the input as a file in a
// folder made once per process, so every run reads through the real file path.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace kest::fuzz {

// The folder (holding date/ and save/) that the targets write their inputs into.
const QString& scratchFolder();

// Replaces the file at scratchFolder()/relative with the bytes.
void putFile(const QString& relative, const std::uint8_t* data, std::size_t size);

// The folder's path to that file.
QString scratchPath(const QString& relative);

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace kest::fuzz
