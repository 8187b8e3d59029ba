#pragma once
// A small tmpfs mounted on a folder for one test: it fills up for real and can be turned
// read-only, which stops root too. Mounting needs privileges; without them a full disk is played
// by a file size limit of 0 on the process (every write fails as on a full disk), and a read-only
// folder by its permission bits, which stop every user but root (for root it is skipped).

#include <QByteArray>
#include <QDir>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kest::test {

class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes) : folder_(folder) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                    options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a tmpfs: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        if (protected_)
            ::chmod(QFile::encodeName(folder_).constData(), 0755);
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
            std::signal(SIGXFSZ, oldHandler_);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::string why() const { return why_.toStdString(); }

    // Takes every free block with one file, so that the next write fails with ENOSPC.
    void fill() {
        if (!mounted_) {
            limitFileSize();
            return;
        }
        const QByteArray path = QFile::encodeName(folder_ + QStringLiteral("/.filler"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }

    // False when the folder cannot be made read-only for this process.
    bool makeReadOnly() {
        const QByteArray path = QFile::encodeName(folder_);
        if (mounted_)
            return ::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) ==
                   0;
        if (::geteuid() == 0)
            return false;
        protected_ = ::chmod(path.constData(), 0555) == 0;
        return protected_;
    }

private:
    void limitFileSize() {
        if (limited_)
            return;
        ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = oldLimit_;
        none.rlim_cur = 0;
        limited_ = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    }

    QString folder_;
    bool mounted_ = false;
    QString why_;
    bool limited_ = false;
    bool protected_ = false;
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace kest::test
