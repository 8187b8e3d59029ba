/*
 * Checks that a path is a readable regular file by opening it and then inspecting the open
 * descriptor; O_NONBLOCK stops a FIFO from blocking the open.
 */
#include "platform/FileProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kest {

bool FileExists(const QString& path) {
    const QByteArray native = path.toLocal8Bit();
    int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

} // namespace kest
