/*
 * Gives the fuzz targets one scratch folder per process and writes each input into it as a file.
 * scratchFolder and scratchPath build on folder(), and putFile on both, so whichever is called
 * first creates the folder.
 */
#include "tests/fuzz/FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace kest::fuzz {

namespace {

QTemporaryDir& folder() {
    // Removed at exit, also when libFuzzer ends the run through exit().
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kest-fuzz-XXXXXX"));
    // The lambda runs only on the first call, after dir is made. Any failure aborts, so every
    // later call returns a folder that already holds all four subfolders.
    static const bool made = [] {
        if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("date")) ||
            !QDir(dir.path()).mkpath(QStringLiteral("save")) ||
            !QDir(dir.path()).mkpath(QStringLiteral("gra")) ||
            !QDir(dir.path()).mkpath(QStringLiteral("bgm"))) {
            std::fprintf(stderr, "cannot make the fuzz folder\n");
            std::abort();
        }
        return true;
    }();
    (void)made;
    return dir;
}

} // namespace

const QString& scratchFolder() {
    static const QString path = folder().path();
    return path;
}

QString scratchPath(const QString& relative) {
    return QDir(scratchFolder()).filePath(relative);
}

void putFile(const QString& relative, const std::uint8_t* data, std::size_t size) {
    QFile file(scratchPath(relative));
    // Truncate drops the previous run's input, and a short write aborts, so each run reads exactly
    // its own bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytesOf(data, size)) != static_cast<qint64>(size)) {
        std::fprintf(stderr, "cannot write the fuzz input\n");
        std::abort();
    }
}

} // namespace kest::fuzz
