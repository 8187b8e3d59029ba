#include "platform/DesktopFiles.h"

#include "platform/FileProbe.h"
#include "platform/QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <sys/stat.h>

namespace kest {

namespace {

// QSaveFile (Qt 6.4 on Linux) writes into an unnamed file (O_TMPFILE) and, when the target
// exists, links it beside the target as "<name>.XXXXXX" and renames that over the target; where the
// file system has no unnamed files it writes into "<name>.XXXXXX" from the start. Each X is a
// random ASCII letter. A writer killed before the rename leaves that file behind, and a later
// successful save of the same target removes it. A name holding six X's is itself taken as the
// template, so that its leftovers cannot be told from other files: then nothing is removed.
void removeLeftovers(const QString& path) {
    const QFileInfo target(path);
    const QString name = target.fileName();
    if (name.contains(QStringLiteral("XXXXXX")))
        return;
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QDir folder = target.absoluteDir();
    // Only regular files: QSaveFile never leaves a link or a folder.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& candidate : names)
        if (leftover.match(candidate).hasMatch())
            QFile::remove(folder.filePath(candidate));
}

} // namespace

std::optional<FileStamp> DesktopFileSystem::stamp(const Path& path) {
    struct stat st {};
    if (::stat(toQString(path).toLocal8Bit().constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
        static_cast<std::uint64_t>(st.st_dev) << 32 ^ static_cast<std::uint64_t>(st.st_ino)};
}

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
    // The file's size bounds the read, so that a limit meaning "all of it" asks for no more
    // memory than the file needs; the bytes go straight into place.
    result.bytes.resize(static_cast<std::size_t>(std::min(limit, result.size)));
    const qint64 got = file.read(result.bytes.data(), static_cast<qint64>(result.bytes.size()));
    result.bytes.resize(static_cast<std::size_t>(std::max<qint64>(got, 0)));
    return result;
}

FileWrite DesktopFileSystem::writeAtomically(const Path& path, std::string_view bytes,
                                             bool makeFolder) {
    const QString target = toQString(path);
    if (makeFolder && !QDir().mkpath(QFileInfo(target).absolutePath()))
        return FileWrite::failure(FileFault::Kind::CannotMakeFolder,
                                  toText(QFileInfo(target).absolutePath()));
    QSaveFile file(target);
    // Unbuffered: a buffered QSaveFile can commit a file cut short by a partial write (a full
    // disk, a size limit) as if it were whole; written directly, the short count shows here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileWrite::failure(FileFault::Kind::CannotOpenForWriting,
                                  toText(file.errorString()));
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileWrite::failure(FileFault::Kind::CannotWrite, toText(reason));
    }
    if (!file.commit())
        return FileWrite::failure(FileFault::Kind::CannotReplace, toText(file.errorString()));
    removeLeftovers(target);
    return FileWrite::success();
}

FileSystem& desktopFiles() {
    static DesktopFileSystem files;
    return files;
}

} // namespace kest
