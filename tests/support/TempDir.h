#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kest::test {

// A temporary story folder, removed with the object.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Full path of a file or folder inside, e.g. file("date/GAME.DAT2").
    QString file(const QString& relative) const;
    void mkdir(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

} // namespace kest::test
