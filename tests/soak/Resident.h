#pragma once
// The resident set of this process, from /proc/self/statm.

#include <QFile>
#include <QList>
#include <unistd.h>

namespace kest::test {

inline qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// Under AddressSanitizer freed blocks wait in a quarantine of up to 256 MB by default, which
// would read as growth; a soak binary keeps it small (define in one source file of the binary).
#define KEST_SMALL_QUARANTINE                                                                      \
    extern "C" const char* __asan_default_options() {                                              \
        return "quarantine_size_mb=8";                                                             \
    }

// How far memory may grow from the first thousand steps to the last: allocator caches and the
// sanitizer's quarantine of freed blocks have settled by then; a picture lost at every page
// change would add over ten gigabytes, a text line lost at every step megabytes still seen by
// the leak check at exit.
inline constexpr qint64 kFlatMemoryBound = 48LL * 1024 * 1024;

} // namespace kest::test
