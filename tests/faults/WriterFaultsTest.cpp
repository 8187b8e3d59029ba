// Faults while writing, for every file the programs write: the story pairs, a save slot, the
// cleared-game file, the pages seen and the reader's settings. After each fault the file holds the
// complete previous bytes or the complete new ones, never a mix or a truncation, and the next read
// and write work.
#include "core/reading/PageHistory.h"
#include "core/reading/ReaderSettings.h"
#include "core/story/SeenPages.h"
#include "core/story/SlotFiles.h"
#include "platform/DesktopFiles.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"
#include "tests/faults/SmallDisk.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kest {
namespace {

using test::SmallDisk;
using test::TempDir;

// Two versions of everything a writer writes; version 1 differs from version 0 in every part.
Story storyVersion(int v) {
    Story story = Story::editorDefaults();
    story.title = v == 0 ? u"古い物語" : u"新しい物語";
    for (int p = 0; p < kPages; ++p) {
        for (int l = 0; l < kLinesPerPage; ++l)
            story.lines[p][l] = toText(QStringLiteral("版%1 頁%2 行%3").arg(v).arg(p).arg(l));
        story.comments[p] = toText(QStringLiteral("版%1").arg(v));
        story.bgm[p] = static_cast<std::uint8_t>(v + p);
        story.background[p] = static_cast<std::uint8_t>(2 * v + p);
    }
    for (auto& row : story.branches)
        row.fill(static_cast<PageNo>(v + 5));
    return story;
}

SlotData slotVersion(int v) {
    SlotData slot;
    slot.currentPage = static_cast<PageNo>(10 + v);
    pushHistory(slot.history, static_cast<PageNo>(3 + v));
    slot.flags.fill(static_cast<std::uint8_t>(v + 1));
    return slot;
}

SeenPages seenVersion(int v) {
    SeenPages seen;
    for (int p = v; p < kPages; p += 2)
        seen.set(static_cast<std::size_t>(p));
    return seen;
}

ReaderSettings settingsVersion(int v) {
    return v == 0 ? ReaderSettings{1, false, 3, false} : ReaderSettings{2, true, 7, true};
}

// The bytes of a file as the desktop reads them.
Bytes fileBytes(const Path& path) {
    return desktopFiles().read(path, 1024).bytes;
}

struct Writer {
    const char* name;
    QString folder; // the folder it writes into, under the story folder
    QString file;
    std::function<bool(const QString& storyFolder, int version)> write;
    std::function<bool(const QString& storyFolder)> read;
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"plain tables", QStringLiteral("date"), QStringLiteral("date/GAME.DAT2"),
         [](const QString& f, int v) { return WritePlainTables(storyVersion(v), f).ok; },
         [](const QString& f) {
             Story s;
             return ReadPlainTables(s, f).ok;
         }},
        {"plain text", QStringLiteral("date"), QStringLiteral("date/SINARIO.DAT2"),
         [](const QString& f, int v) { return WritePlainText(storyVersion(v), f).ok; },
         [](const QString& f) {
             Story s;
             return ReadPlainText(s, f).ok;
         }},
        {"protected tables", QStringLiteral("date"), QStringLiteral("date/GAME.DAT"),
         [](const QString& f, int v) { return WriteProtectedTables(storyVersion(v), f).ok; },
         [](const QString& f) {
             Story s;
             return ReadProtectedTables(s, f).ok;
         }},
        {"protected text", QStringLiteral("date"), QStringLiteral("date/SINARIO.DAT"),
         [](const QString& f, int v) {
             Story s = storyVersion(v);
             PadLines(s);
             return WriteProtectedText(s, BuildColumnTable(s), f).ok;
         },
         [](const QString& f) {
             Story s;
             return ReadProtectedText(s, f).ok;
         }},
        {"slot", QStringLiteral("save"), QStringLiteral("save/flag2.DAT"),
         [](const QString& f, int v) {
             return writeSlotFile(desktopFiles(), toText(f), 2, slotVersion(v));
         },
         [](const QString& f) { return readSlotFile(desktopFiles(), toText(f), 2).has_value(); }},
        {"cleared", QStringLiteral("save"), QStringLiteral("save/flag0.DAT"),
         [](const QString& f, int v) {
             return writeClearedFile(desktopFiles(), toText(f), static_cast<std::uint8_t>(v));
         },
         [](const QString& f) {
             return QFileInfo(toQString(clearedFilePath(toText(f)))).size() == 1;
         }},
        {"pages seen", QStringLiteral("save"), QStringLiteral("save/seen.DAT"),
         [](const QString& f, int v) {
             return writeSeenPagesFile(desktopFiles(), toText(f), seenVersion(v));
         },
         [](const QString& f) {
             return decodeSeenPages(fileBytes(seenPagesFilePath(toText(f)))).has_value();
         }},
        {"settings", QStringLiteral("save"), QStringLiteral("save/settings.DAT"),
         [](const QString& f, int v) {
             return writeSettingsFile(desktopFiles(), toText(f), settingsVersion(v));
         },
         [](const QString& f) {
             return decodeSettings(fileBytes(settingsFilePath(toText(f)))).has_value();
         }},
    };
    return all;
}

// The bytes each writer writes for each version, taken from a healthy folder.
QByteArray bytesOf(const Writer& w, int version) {
    TempDir dir;
    dir.mkdir(w.folder);
    EXPECT_TRUE(w.write(dir.path(), version)) << w.name;
    return dir.read(w.file);
}

// Files other than the writer's own left in its folder (temporary files of a killed save).
QStringList strangers(const TempDir& dir, const Writer& w) {
    QStringList names = QDir(dir.file(w.folder)).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QFileInfo(w.file).fileName());
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

TEST(WriterFaults, AFileNameTakenByAFolderFailsAndLeavesTheFolder) {
    for (const Writer& w : writers()) {
        TempDir dir;
        dir.write(w.file + QStringLiteral("/inside"), "kept");
        EXPECT_FALSE(w.write(dir.path(), 1)) << w.name;
        EXPECT_TRUE(QFileInfo(dir.file(w.file)).isDir()) << w.name;
        EXPECT_EQ(dir.read(w.file + QStringLiteral("/inside")), "kept") << w.name;
        EXPECT_TRUE(strangers(dir, w).isEmpty()) << w.name;
    }
}

TEST(WriterFaults, AFolderPathTakenByAFileFailsAndLeavesTheFile) {
    for (const Writer& w : writers()) {
        TempDir dir;
        dir.write(w.folder, "a file, not a folder");
        EXPECT_FALSE(w.write(dir.path(), 1)) << w.name;
        EXPECT_EQ(dir.read(w.folder), "a file, not a folder") << w.name;
    }
}

TEST(WriterFaults, AFolderThatCannotBeWrittenKeepsThePreviousFile) {
    for (const Writer& w : writers()) {
        TempDir dir;
        SmallDisk disk(dir.file(w.folder), 1 << 20);
        ASSERT_TRUE(w.write(dir.path(), 0)) << w.name;
        const QByteArray before = dir.read(w.file);
        if (!disk.makeReadOnly())
            GTEST_SKIP() << disk.why();
        EXPECT_FALSE(w.write(dir.path(), 1)) << w.name;
        EXPECT_EQ(dir.read(w.file), before) << w.name;
        EXPECT_TRUE(w.read(dir.path())) << w.name;
    }
}

TEST(WriterFaults, AFullDiskKeepsThePreviousFileWhole) {
    for (const Writer& w : writers()) {
        TempDir dir;
        // Room for the previous file, then filled to the last block.
        SmallDisk disk(dir.file(w.folder), 1 << 20);
        ASSERT_TRUE(w.write(dir.path(), 0)) << w.name;
        const QByteArray before = dir.read(w.file);
        disk.fill();
        EXPECT_FALSE(w.write(dir.path(), 1)) << w.name;
        EXPECT_EQ(dir.read(w.file), before) << w.name;
        EXPECT_TRUE(strangers(dir, w).isEmpty())
            << w.name << " left " << strangers(dir, w).join(u' ').toStdString();
        EXPECT_TRUE(w.read(dir.path())) << w.name;
    }
}

// Starts a child that saves over and over, alternating the two versions from the given one, or
// only `saves` times when saves > 0. Returns once the child is about to write its first save.
pid_t startSaving(const Writer& w, const QString& folder, int first, int saves) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        const char go = 1;
        if (write(ready[1], &go, 1) != 1)
            _exit(2);
        for (int v = first, n = 0; saves == 0 || n < saves; v ^= 1, ++n)
            if (!w.write(folder, v))
                _exit(3);
        _exit(0);
    }
    close(ready[1]);
    char go = 0;
    if (child > 0 && read(ready[0], &go, 1) != 1)
        kill(child, SIGKILL);
    close(ready[0]);
    return child;
}

// A child process saves over and over and is killed with SIGKILL after a random delay, up to the
// time three saves take in a child (forking a sanitized process is slow, so it is measured, not
// guessed). Whatever the moment, the file is one version whole. Temporary files a killed save
// leaves behind disturb neither the next read nor the next save, which removes them.
TEST(WriterFaults, ASaveKilledAtAnyMomentLeavesOneWholeVersion) {
    constexpr int kRuns = 200;
    std::mt19937 random(20261213);
    for (const Writer& w : writers()) {
        const QByteArray versions[2] = {bytesOf(w, 0), bytesOf(w, 1)};
        ASSERT_NE(versions[0], versions[1]) << w.name;
        TempDir dir;
        dir.mkdir(w.folder);
        ASSERT_TRUE(w.write(dir.path(), 0));

        const auto started = std::chrono::steady_clock::now();
        const pid_t measured = startSaving(w, dir.path(), 1, 3);
        ASSERT_GT(measured, 0);
        int status = 0;
        ASSERT_EQ(waitpid(measured, &status, 0), measured);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << w.name;
        const auto threeSaves = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - started)
                                    .count();
        std::uniform_int_distribution<long> delay(0, threeSaves);

        int seen[2] = {0, 0};
        for (int run = 0; run < kRuns; ++run) {
            const pid_t child = startSaving(w, dir.path(), run % 2, 0);
            ASSERT_GT(child, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << w.name << ": the saving child ended by itself";
            const QByteArray now = dir.read(w.file);
            const int which = now == versions[0] ? 0 : now == versions[1] ? 1 : -1;
            ASSERT_NE(which, -1) << w.name << " run " << run << ": " << now.size() << " bytes";
            ++seen[which];
        }
        EXPECT_TRUE(w.read(dir.path())) << w.name;
        ASSERT_TRUE(w.write(dir.path(), 1)) << w.name;
        EXPECT_EQ(dir.read(w.file), versions[1]) << w.name;
        // The successful save cleared away what the killed ones left of their own.
        EXPECT_TRUE(strangers(dir, w).isEmpty())
            << w.name << " left " << strangers(dir, w).join(u' ').toStdString();
        // Kills landed on both sides of a save's commit.
        EXPECT_GT(seen[0], 0) << w.name;
        EXPECT_GT(seen[1], 0) << w.name;
    }
}

} // namespace
} // namespace kest
