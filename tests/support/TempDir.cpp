/*
 * Gives each test a temporary folder that is removed when the object is destroyed. Paths are taken
 * relative to that folder. The constructor and write throw if they fail, while read returns no
 * bytes.
 */
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace kest::test {

TempDir::TempDir() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::file(const QString& relative) const {
    return dir_.filePath(relative);
}

void TempDir::mkdir(const QString& relative) const {
    QDir(dir_.path()).mkpath(relative);
}

void TempDir::write(const QString& relative, const QByteArray& bytes) const {
    const QString path = file(relative);
    // The parent folders are created first, so a path such as "story/gra/title.bmp" can be written
    // into a fresh folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

QByteArray TempDir::read(const QString& relative) const {
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace kest::test
