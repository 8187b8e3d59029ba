#include "platform/DesktopFiles.h"

#include "platform/FileProbe.h"
#include "platform/QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace kest {

namespace {

// QSaveFile writes into "<name>.XXXXXX" beside the target (six letters or digits) and renames it
// over the target on commit. A writer killed before the rename leaves that file behind; a later
// successful save of the same target removes such leftovers. Other files are never touched.
void removeLeftovers(const QString& path) {
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QStringList candidates =
        folder.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : candidates)
        if (leftover.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}

} // namespace

bool DesktopFileSystem::exists(const Path& path) {
    return FileExists(toQString(path));
}

FileRead DesktopFileSystem::read(const Path& path, std::uint64_t limit) {
    FileRead result;
    QFile file(toQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = toText(file.errorString());
        return result;
    }
    result.ok = true;
    result.size = static_cast<std::uint64_t>(std::max<qint64>(file.size(), 0));
    // The file's size bounds the read: QIODevice::read throws std::bad_alloc for a count beyond
    // what a QByteArray can hold, such as a limit meaning "all of it".
    const QByteArray bytes = file.read(static_cast<qint64>(std::min(limit, result.size)));
    result.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return result;
}

FileWrite DesktopFileSystem::writeAtomically(const Path& path, std::string_view bytes,
                                             bool makeFolder) {
    const QString target = toQString(path);
    if (makeFolder && !QDir().mkpath(QFileInfo(target).absolutePath()))
        return {false, u"cannot create the folder " + toText(QFileInfo(target).absolutePath())};
    QSaveFile file(target);
    // Unbuffered: a buffered QSaveFile can commit a file cut short by a partial write (a full
    // disk, a size limit) as if it were whole; written directly, the short count shows here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, u"cannot open for writing: " + toText(file.errorString())};
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, u"cannot write: " + toText(reason)};
    }
    if (!file.commit())
        return {false, u"cannot replace the file: " + toText(file.errorString())};
    removeLeftovers(target);
    return {true, {}};
}

FileSystem& desktopFiles() {
    static DesktopFileSystem files;
    return files;
}

} // namespace kest
