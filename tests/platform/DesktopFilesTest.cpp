// The core's file system on the desktop: what counts as a file, reads up to a limit, atomic
// writes, and the temporary files a killed save leaves behind.
#include "platform/DesktopFiles.h"

#include "platform/QtText.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kest {
namespace {

using test::TempDir;

// Each test gets a fresh temporary folder and a DesktopFileSystem over it.
class DesktopFiles : public ::testing::Test {
protected:
    // Turns a name relative to the temporary folder into the core's Path.
    Path at(const QString& relative) const { return toText(dir.file(relative)); }
    // Lists everything in a folder, hidden and system entries included, so that a stray temporary
    // file would show.
    QStringList entries(const QString& folder = {}) const {
        return QDir(dir.file(folder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    TempDir dir;
    DesktopFileSystem files;
};

// Exists is true only for a regular file that opens, empty or not; a folder, a missing name or a
// path that runs through a file are all false.
TEST_F(DesktopFiles, ExistsOnlyForFilesThatCanBeOpened) {
    dir.write(QStringLiteral("file"), "x");
    dir.write(QStringLiteral("empty"), {});
    dir.mkdir(QStringLiteral("folder"));
    struct Case {
        const char* name;
        bool exists;
    };
    const Case cases[] = {{"file", true},    {"empty", true},         {"missing", false},
                          {"folder", false}, {"missing/file", false}, {"file/below", false}};
    for (const Case& c : cases)
        EXPECT_EQ(files.exists(at(QString::fromLatin1(c.name))), c.exists) << c.name;

    // Root opens a file whatever its permission bits say, so only another user sees this one.
    if (geteuid() != 0) {
        // With permissions set to 0 the file exists on disk but cannot be opened, so exists must
        // say false.
        dir.write(QStringLiteral("locked"), "x");
        ::chmod(QFile::encodeName(dir.file(QStringLiteral("locked"))).constData(), 0);
        EXPECT_FALSE(files.exists(at(QStringLiteral("locked"))));
    }
}

// Read returns the first min(limit, 100) bytes and always the whole size: limit 10 gives 10 bytes
// and size 100, and the largest uint64 gives all 100.
TEST_F(DesktopFiles, ReadGivesUpToTheLimitAndTheWholeSize) {
    QByteArray hundred;
    for (int i = 0; i < 100; ++i)
        hundred += static_cast<char>(i);
    dir.write(QStringLiteral("file"), hundred);
    const std::uint64_t limits[] = {0,   1,   10,   99,
                                    100, 101, 1000, std::numeric_limits<std::uint64_t>::max()};
    for (std::uint64_t limit : limits) {
        const FileRead read = files.read(at(QStringLiteral("file")), limit);
        ASSERT_TRUE(read.ok) << limit;
        EXPECT_EQ(read.bytes, toBytes(hundred.left(
                                  static_cast<qsizetype>(std::min<std::uint64_t>(limit, 100)))))
            << limit;
        EXPECT_EQ(read.size, 100u) << limit;
        EXPECT_TRUE(read.error.empty()) << limit;
    }
    dir.write(QStringLiteral("empty"), {});
    const FileRead empty = files.read(at(QStringLiteral("empty")), 10);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.size, 0u);
    EXPECT_TRUE(empty.bytes.empty());
}

// A failed read has ok false, no bytes and a non-empty error.
TEST_F(DesktopFiles, ReadOfAMissingFileOrAFolderFailsWithAReason) {
    dir.mkdir(QStringLiteral("folder"));
    for (const char* name : {"missing", "folder", "missing/file"}) {
        const FileRead read = files.read(at(QString::fromLatin1(name)), 100);
        EXPECT_FALSE(read.ok) << name;
        EXPECT_FALSE(read.error.empty()) << name;
        EXPECT_TRUE(read.bytes.empty()) << name;
    }
    // For a missing file the error is the system's text for that condition.
    EXPECT_EQ(toQString(files.read(at(QStringLiteral("missing")), 100).error),
              QStringLiteral("No such file or directory"));
}

// A stamp stands for the file's content: writing the file, even with bytes of the same length,
// gives another; reading it or stamping it again does not.
TEST_F(DesktopFiles, StampChangesWithEveryWriteOfTheFile) {
    DesktopFileSystem files;
    dir.mkdir(QStringLiteral("gra"));
    const Path picture = at(QStringLiteral("gra/bg1.bmp"));
    // No stamp for a missing file or for a folder.
    EXPECT_FALSE(files.stamp(picture)) << "missing";
    EXPECT_FALSE(files.stamp(at(QStringLiteral("gra")))) << "a folder";
    ASSERT_TRUE(files.writeAtomically(picture, "first", false).ok);
    const std::optional<FileStamp> first = files.stamp(picture);
    ASSERT_TRUE(first);
    // The stamp records the file's size: "first" is 5 bytes.
    EXPECT_EQ(first->size, 5u);
    files.read(picture, 100);
    EXPECT_EQ(files.stamp(picture), first);
    ASSERT_TRUE(files.writeAtomically(picture, "other", false).ok);
    // "other" is also 5 bytes, so the size alone cannot tell the two writes apart; the stamp must
    // still change.
    EXPECT_NE(files.stamp(picture), first);
}

// Without makeFolder a write into a missing folder fails with the open error and creates no
// folder; with it, three nested folders are made.
TEST_F(DesktopFiles, WriteMakesAMissingFolderOnlyWhenAsked) {
    const FileWrite refused =
        files.writeAtomically(at(QStringLiteral("save/flag1.DAT")), "abc", false);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(toQString(refused.error).startsWith(QStringLiteral("cannot open for writing: ")))
        << toQString(refused.error).toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("save"))));

    const FileWrite made =
        files.writeAtomically(at(QStringLiteral("games/one/save/flag1.DAT")), "abc", true);
    ASSERT_TRUE(made.ok) << toQString(made.error).toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("games/one/save/flag1.DAT")), "abc");
    // Only the target is left in the new folder, no temporary file beside it.
    EXPECT_EQ(entries(QStringLiteral("games/one/save")), QStringList{QStringLiteral("flag1.DAT")});
}

// Both settings of makeFolder fail when a file holds the folder's name.
TEST_F(DesktopFiles, WriteFailsWhereAFileStandsForTheFolder) {
    dir.write(QStringLiteral("save"), "a file, not a folder");
    for (bool makeFolder : {false, true}) {
        const FileWrite write =
            files.writeAtomically(at(QStringLiteral("save/flag1.DAT")), "abc", makeFolder);
        EXPECT_FALSE(write.ok) << makeFolder;
        EXPECT_FALSE(write.error.empty()) << makeFolder;
    }
    // With makeFolder the error names the path that could not become a folder.
    EXPECT_EQ(
        toQString(files.writeAtomically(at(QStringLiteral("save/flag1.DAT")), "abc", true).error),
        QStringLiteral("cannot create the folder ") + dir.file(QStringLiteral("save")));
    EXPECT_EQ(dir.read(QStringLiteral("save")), "a file, not a folder");
}

// The 100000-byte file becomes exactly "new", and nothing else is left in the folder.
TEST_F(DesktopFiles, WriteReplacesALongerFileWhole) {
    dir.write(QStringLiteral("GAME.DAT2"), QByteArray(100000, 'x'));
    ASSERT_TRUE(files.writeAtomically(at(QStringLiteral("GAME.DAT2")), "new", false).ok);
    EXPECT_EQ(dir.read(QStringLiteral("GAME.DAT2")), "new");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("GAME.DAT2")});
}

// While the limit object lives, writes past 1000 bytes fail, so the 5000-byte save cannot
// complete.
TEST_F(DesktopFiles, FailedWriteKeepsTheOldFileAndLeavesNothingBeside) {
    dir.write(QStringLiteral("GAME.DAT2"), "old");
    FileWrite write;
    {
        test::FileSizeLimit limit(1000);
        write = files.writeAtomically(at(QStringLiteral("GAME.DAT2")), Bytes(5000, 'n'), false);
    }
    EXPECT_FALSE(write.ok);
    EXPECT_TRUE(toQString(write.error).startsWith(QStringLiteral("cannot write: ")))
        << toQString(write.error).toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("GAME.DAT2")), "old");
    // The old content survives and the failed save leaves no temporary file.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("GAME.DAT2")});
}

// --- What a killed save leaves, and what the next save clears ---

// In a child: every rename traps, and the trap ends the process with SIGKILL, so that a save dies
// at the last moment before it replaces its target. Without unnamed files, opening an O_TMPFILE
// fails as on a file system that has none, and QSaveFile writes into a named file from the start.
#if defined(__x86_64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kArch = 0; // no filter written for this machine: the test is skipped
#endif

// Installs, in the calling process, a seccomp filter that traps each rename call and, when
// unnamedFiles is false, fails an openat asking for O_TMPFILE with EOPNOTSUPP. Returns false when
// no architecture is known or any setup step fails.
bool killAtRename(bool unnamedFiles) {
    if (kArch == 0)
        return false;
    // Byte offset of the low 32 bits of openat's third argument, its flags: args[2] begins two
    // 64-bit slots in, and on a big-endian machine its low half lies 4 bytes further.
    constexpr std::uint32_t kLowFlagsOfOpenat = offsetof(seccomp_data, args) +
                                                2 * sizeof(std::uint64_t) +
                                                (std::endian::native == std::endian::big ? 4 : 0);
    // Calls made under another architecture's convention skip the filter and are allowed; only
    // native calls go on to the number checks.
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    const std::vector<std::uint32_t> renames = {
#ifdef __NR_rename
        __NR_rename,
#endif
        __NR_renameat, __NR_renameat2};
    // For each rename number: equal falls through to the trap, otherwise the jump skips it to the
    // next check.
    for (std::uint32_t nr : renames) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
    }
    if (!unnamedFiles) {
        // A call other than openat jumps past the three flag steps straight to the final allow.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kLowFlagsOfOpenat));
        // O_TMPFILE includes the O_DIRECTORY bit, so only its other bits are tested; a plain
        // directory open does not match.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP));
    }
    // Everything the checks above let through is allowed.
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));

    // The trap arrives as SIGSYS; the handler turns it into SIGKILL so the child dies as a killed
    // save would, with no cleanup.
    struct sigaction trap {};
    trap.sa_handler = [](int) { ::kill(::getpid(), SIGKILL); };
    // Keeps the killed child from writing a core file.
    const rlimit noCore{0, 0};
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // The handler must be in place before the filter, and no-new-privileges must be set before an
    // unprivileged process may install the filter.
    return ::sigaction(SIGSYS, &trap, nullptr) == 0 && ::setrlimit(RLIMIT_CORE, &noCore) == 0 &&
           ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// How the forked save ended: killed at its rename, unable to set the filter, or anything else.
enum class ChildEnd { Killed, NoFilter, Other };

// Saves bytes over path in a child killed at the rename.
ChildEnd saveKilledAtRename(const QString& path, const Bytes& bytes, bool unnamedFiles) {
    // The filter is installed only in the child, so the test process keeps its own rename calls.
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit code 2 tells the parent that no filter could be set, which the test turns into a
        // skip.
        if (!killAtRename(unnamedFiles))
            ::_exit(2);
        DesktopFileSystem files;
        files.writeAtomically(toText(path), bytes, false);
        ::_exit(3); // the save ran past its rename
    }
    int status = 0;
    // A failed fork or wait counts as Other.
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return ChildEnd::Other;
    // Death by SIGKILL means the save reached a rename and the trap fired.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ChildEnd::Killed;
    // Exit 3 means the save got past its rename without the trap and counts as Other.
    return WIFEXITED(status) && WEXITSTATUS(status) == 2 ? ChildEnd::NoFilter : ChildEnd::Other;
}

// As observed with Qt 6.4: the target's name, a dot and six ASCII letters.
const QRegularExpression kLeftoverName(QStringLiteral("^(.+)\\.[A-Za-z]{6}$"));

// Runs with and without O_TMPFILE: kill a save of each of two targets at the rename, check that
// the old contents and a named leftover per target remain, then check that the next save of each
// target removes only that target's leftover.
TEST_F(DesktopFiles, AKilledSaveLeavesATemporaryFileThatTheNextSaveOfItsTargetRemoves) {
    for (bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "with unnamed files" : "without unnamed files");
        TempDir folder;
        const QString tables = folder.file(QStringLiteral("GAME.DAT2"));
        const QString text = folder.file(QStringLiteral("SINARIO.DAT2"));
        folder.write(QStringLiteral("GAME.DAT2"), "old tables");
        folder.write(QStringLiteral("SINARIO.DAT2"), "old text");
        const QStringList targets = {QStringLiteral("GAME.DAT2"), QStringLiteral("SINARIO.DAT2")};

        // Only the first killed save decides whether the test is skipped; the second must then be
        // killed as well.
        const ChildEnd end = saveKilledAtRename(tables, "new tables", unnamedFiles);
        if (end == ChildEnd::NoFilter)
            GTEST_SKIP() << "no seccomp filter can be set here to kill a save at its rename";
        ASSERT_EQ(end, ChildEnd::Killed);
        ASSERT_EQ(saveKilledAtRename(text, "new text", unnamedFiles), ChildEnd::Killed);
        EXPECT_EQ(folder.read(QStringLiteral("GAME.DAT2")), "old tables");
        EXPECT_EQ(folder.read(QStringLiteral("SINARIO.DAT2")), "old text");

        // The list comes back sorted by name, so each leftover sorts right after its target and
        // GAME.DAT2's before SINARIO.DAT2's.
        QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& target : targets)
            left.removeOne(target);
        // Exactly one leftover per killed save remains once the two targets are taken out.
        ASSERT_EQ(left.size(), 2) << left.join(u' ').toStdString();
        // Sorted by name, the tables' leftover comes first.
        const QString tablesLeftover = left[0], textLeftover = left[1];
        EXPECT_EQ(kLeftoverName.match(tablesLeftover).captured(1), targets[0]);
        EXPECT_EQ(kLeftoverName.match(textLeftover).captured(1), targets[1]);
        // The leftover holds all of the new bytes because the save died only at its rename.
        EXPECT_EQ(folder.read(tablesLeftover), "new tables") << "killed after the bytes were whole";

        // A fresh file system in the test process, where renames are not trapped.
        DesktopFileSystem files;
        ASSERT_TRUE(files.writeAtomically(toText(tables), "newer tables", false).ok);
        EXPECT_EQ(folder.read(QStringLiteral("GAME.DAT2")), "newer tables");
        // Saving GAME.DAT2 removes its own leftover and leaves SINARIO.DAT2's.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{targets[0], targets[1], textLeftover}))
            << "another target's leftover stays";
        ASSERT_TRUE(files.writeAtomically(toText(text), "newer text", false).ok);
        // After the second save only the two targets remain.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), targets);
    }
}

// A leftover is a regular file named exactly the target, a dot and six ASCII letters, matched with
// case; each case lists names that must go and names that must stay.
TEST_F(DesktopFiles, ASaveRemovesOnlyItsOwnTargetsLeftovers) {
    struct Case {
        QString target;
        QStringList removed;
        QStringList kept;
    };
    // Files of other targets or of a different name, present in every case and always kept, such
    // as GAME.DAT's leftover beside the GAME.DAT2 target.
    const QStringList unrelated = {QStringLiteral("notes.txt"), QStringLiteral("GAME.DAT"),
                                   QStringLiteral("GAME.DAT.aBcDeF"),
                                   QStringLiteral("SINARIO.DAT2.aBcDeF")};
    // GAME.DAT2.abc12f stays for its digits, abcde and abcdefg for having five and seven letters,
    // and game.dat2.abcdef because case counts.
    const Case cases[] = {
        {QStringLiteral("GAME.DAT2"),
         {QStringLiteral("GAME.DAT2.aBcDeF"), QStringLiteral("GAME.DAT2.ZZZZZZ"),
          QStringLiteral("GAME.DAT2.qwerty")},
         {QStringLiteral("GAME.DAT2.abc12f"), QStringLiteral("GAME.DAT2.abcde"),
          QStringLiteral("GAME.DAT2.abcdefg"), QStringLiteral("GAME.DAT2.ab_def"),
          QStringLiteral("game.dat2.abcdef"), QStringLiteral("GAME.DAT2-abcdef"),
          QStringLiteral("GAME.DAT2abcdef"), QStringLiteral("GAME.DAT2.abcdef.bak"),
          QStringLiteral("xGAME.DAT2.abcdef"), QStringLiteral("GAME.DAT2..abcdef")}},
        // A dotted name leaves hidden leftovers.
        {QStringLiteral(".kest"),
         {QStringLiteral(".kest.QwErTy")},
         {QStringLiteral(".kest.QwErT")}},
        // The name is matched as it is, not as a pattern.
        {QStringLiteral("flag(1)+.DAT"),
         {QStringLiteral("flag(1)+.DAT.abcdef")},
         {QStringLiteral("flag11.DAT.abcdef"), QStringLiteral("flag1.DAT.abcdef")}},
        // QSaveFile takes a name with six X's as its own template: the leftover is the name with
        // those X's replaced, which nothing tells from another file, so nothing is removed.
        {QStringLiteral("aXXXXXXXb.DAT"),
         {},
         {QStringLiteral("aQeeFsUbb.DAT"), QStringLiteral("aXXXXXXXb.DAT.abcdef")}},
    };
    // Each case works in its own fresh folder, so names from one case cannot affect another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        TempDir folder;
        // Each file holds its own name, so a kept file shows it was not rewritten.
        for (const QStringList* names : {&c.removed, &c.kept, &unrelated})
            for (const QString& name : *names)
                folder.write(name, name.toUtf8());
        // Neither a folder nor a link is a leftover, even under a leftover's name.
        folder.mkdir(c.target + QStringLiteral(".fOlDeR"));
        ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("notes.txt")),
                                folder.file(c.target + QStringLiteral(".LiNkEd"))));

        // The save of the case's target, the only save in the case.
        DesktopFileSystem files;
        ASSERT_TRUE(files.writeAtomically(toText(folder.file(c.target)), "saved", false).ok);
        EXPECT_EQ(folder.read(c.target), "saved");
        // Each listed leftover must be gone after the save.
        for (const QString& name : c.removed)
            EXPECT_FALSE(QFileInfo::exists(folder.file(name))) << name.toStdString();
        for (const QStringList* names : {&c.kept, &unrelated})
            for (const QString& name : *names)
                EXPECT_EQ(folder.read(name), name.toUtf8()) << name.toStdString();
        EXPECT_TRUE(QFileInfo(folder.file(c.target + QStringLiteral(".fOlDeR"))).isDir());
        EXPECT_TRUE(QFileInfo(folder.file(c.target + QStringLiteral(".LiNkEd"))).isSymLink());
    }
}

// A save that fails, whether it cannot write its bytes or cannot rename over the target, leaves
// the target's leftovers in place.
TEST_F(DesktopFiles, AFailedSaveRemovesNothing) {
    const QString leftover = QStringLiteral("GAME.DAT2.aBcDeF");
    dir.write(leftover, "from a killed save");
    dir.write(QStringLiteral("GAME.DAT2"), "old");
    {
        // The 5000-byte save fails under the 1000-byte limit, so GAME.DAT2's leftover must stay.
        test::FileSizeLimit limit(1000);
        EXPECT_FALSE(
            files.writeAtomically(at(QStringLiteral("GAME.DAT2")), Bytes(5000, 'n'), false).ok);
    }
    EXPECT_EQ(dir.read(leftover), "from a killed save");

    // The rename fails when a folder holds the target's name.
    dir.write(QStringLiteral("SINARIO.DAT2/inside"), "kept");
    dir.write(QStringLiteral("SINARIO.DAT2.aBcDeF"), "from a killed save");
    // A folder holds the name SINARIO.DAT2, so this save fails at the rename.
    EXPECT_FALSE(files.writeAtomically(at(QStringLiteral("SINARIO.DAT2")), "new", false).ok);
    EXPECT_EQ(dir.read(QStringLiteral("SINARIO.DAT2.aBcDeF")), "from a killed save");
    EXPECT_EQ(dir.read(QStringLiteral("SINARIO.DAT2/inside")), "kept");
    // The listing shows the folder kept and both leftovers present, with nothing added by either
    // failed save.
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("GAME.DAT2"), leftover, QStringLiteral("SINARIO.DAT2"),
                           QStringLiteral("SINARIO.DAT2.aBcDeF")}));
}

} // namespace
} // namespace kest
