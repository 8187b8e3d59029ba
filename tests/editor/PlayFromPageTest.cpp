/*
 * Checks that F5 in the workbench starts the player on a scratch copy of the story as edited,
 * passing --page, --flags and --folder, and that a failure is reported and leaves nothing behind.
 * The fixture's launched object records each start as a program and an argument list, and it can
 * be told to fail. ProbeLauncher replaces it when the real player must run. playFromHere returns
 * once either a start or a message has arrived, so each test checks messages to tell success from
 * failure. The scratch root belongs to the workbench and goes when the editor closes.
 */
#include "core/story/SlotFiles.h"
#include "platform/DesktopFiles.h"
#include "tests/editor/WorkbenchStory.h"
#include "tests/platform/FileSizeLimit.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QSpinBox>

namespace kest::test {
namespace {

// The player's path comes from the KESTRUN_PATH build definition; one failure case points
// playerProgram at a file that does not exist.
const QString kPlayer = QStringLiteral(KESTRUN_PATH);

// Presses F5 where the focus is and waits until the launcher was asked, or a message came.
bool playFromHere(WorkbenchFixture& f, std::size_t starts = 1) {
    // When no widget has the focus, the key goes to the first line so that it still reaches the
    // editor window.
    f.press(QApplication::focusWidget() ? QApplication::focusWidget() : f.w->mes[0], Qt::Key_F5);
    // starts is the number of launches to wait for, so a second play passes 2. The wait gives up
    // after 60 seconds and returns false.
    return QTest::qWaitFor(
        [&] { return f.launched->starts.size() >= starts || !f.messages.isEmpty(); }, 60000);
}

// Returns the value that follows option, or an empty string when the option is missing or is the
// last argument. For example, {"--page", "2"} with "--page" gives "2".
QString argument(const QStringList& arguments, const QString& option) {
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

// F5 starts the player on a scratch copy of the story as edited, at the page shown, with the
// flags of the shortest route there; the copy has its own save folder.
TEST(PlayFromPage, StartsThePlayerOnAScratchCopyAtThePageWithTheRoutesFlags) {
    WorkbenchFixture f;
    f.wb().playerProgram = kPlayer;
    loadWorkbenchStory(f);
    f.goToPage(2);
    f.type(f.w->mes[1], QStringLiteral("保存していない行"));
    ASSERT_TRUE(playFromHere(f)) << f.messages.join(u'\n').toStdString();
    ASSERT_TRUE(f.messages.isEmpty()) << f.messages.join(u'\n').toStdString();
    const auto& [program, arguments] = f.launched->starts.front();
    EXPECT_EQ(program, kPlayer);
    EXPECT_EQ(argument(arguments, QStringLiteral("--page")), QStringLiteral("2"));
    // The list gives flags 1 to 11 in order; the shortest route to page 2 raises flag 3 to 2.
    EXPECT_EQ(argument(arguments, QStringLiteral("--flags")),
              QStringLiteral("0,0,2,0,0,0,0,0,0,0,0"));
    const QString folder = argument(arguments, QStringLiteral("--folder"));
    ASSERT_FALSE(folder.isEmpty());
    // The folder lies under the workbench's scratch root and not in the author's folder.
    EXPECT_TRUE(folder.startsWith(f.wb().scratch()->root()));
    EXPECT_FALSE(folder.startsWith(f.dir.path()));

    Story played = Story::editorDefaults();
    ASSERT_TRUE(ReadPlainTables(played, folder));
    ASSERT_TRUE(ReadPlainText(played, folder));
    // The copy holds the line typed but not saved on page 2, so it is written from editedStory()
    // rather than copied from the author's files.
    EXPECT_EQ(played, f.w->editedStory());
    // Every picture in the author's gra folder must be copied byte for byte.
    for (const QString& picture : QDir(f.dir.file(QStringLiteral("gra"))).entryList(QDir::Files)) {
        QFile mine(f.dir.file(QStringLiteral("gra/") + picture));
        QFile copy(QDir(folder).filePath(QStringLiteral("gra/") + picture));
        ASSERT_TRUE(mine.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly))
            << picture.toStdString();
        EXPECT_EQ(mine.readAll(), copy.readAll()) << picture.toStdString();
    }
    // The copy's save folder starts out holding flag0.DAT and nothing else.
    EXPECT_EQ(QDir(QDir(folder).filePath(QStringLiteral("save"))).entryList(QDir::Files),
              QStringList{QStringLiteral("flag0.DAT")});
    // The finished-play mark read from the copy is 0 here, because after-finishing was not chosen;
    // the next test gets 1.
    EXPECT_EQ(readClearedFile(desktopFiles(), toText(folder)), 0);
    // The author's folder has no save folder of its own made for it.
    EXPECT_FALSE(QFileInfo::exists(f.dir.file(QStringLiteral("save"))));
}

TEST(PlayFromPage, FlagsSetByHandAndTheFinishedPlayGoAlong) {
    WorkbenchFixture f;
    f.wb().playerProgram = kPlayer;
    loadWorkbenchStory(f);
    f.goToPage(3);
    f.press(f.w->mes[0], Qt::Key_F6);
    PreviewWindow& preview = f.wb().preview();
    ASSERT_TRUE(f.checked());
    // Choosing after-finishing makes flag 11, the last number in --flags, equal to 1, and sets the
    // copy's finished-play mark to 1.
    QTest::mouseClick(preview.afterFinishing, Qt::LeftButton);
    preview.flagBox[7]->setFocus();
    preview.flagBox[7]->selectAll();
    // flagBox[7] is flag 7, so 42 shows up seventh in --flags.
    QTest::keyClicks(preview.flagBox[7], QStringLiteral("42"));
    // Editing a flag by hand pins the flags, so the route's values no longer replace them.
    ASSERT_TRUE(preview.pinned());
    ASSERT_TRUE(playFromHere(f));
    const QStringList& arguments = f.launched->starts.front().second;
    EXPECT_EQ(argument(arguments, QStringLiteral("--page")), QStringLiteral("3"));
    EXPECT_EQ(argument(arguments, QStringLiteral("--flags")),
              QStringLiteral("0,0,2,0,0,0,42,0,0,0,1"));
    const QString folder = argument(arguments, QStringLiteral("--folder"));
    EXPECT_EQ(readClearedFile(desktopFiles(), toText(folder)), 1);

    // A second play-test replaces the first one's folder.
    ASSERT_TRUE(playFromHere(f, 2));
    // Once the second play has started, the first play's folder is gone and the second play's
    // folder exists.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(
        QFileInfo::exists(argument(f.launched->starts.back().second, QStringLiteral("--folder"))));
}

// Whatever keeps the player from starting is told to the author, and no half-made folder stays.
TEST(PlayFromPage, AFailureIsToldAndLeavesNothingHalfMade) {
    struct Case {
        const char* name;
        std::function<void(WorkbenchFixture&)> arrange;
        QString told;
        bool fullDisk = false; // room for the story files, none for a picture
    };
    // Each case breaks one step: a player path that names no file, a launcher set to fail with a
    // given text, and a per-file size limit. told is the text that the single message must
    // contain.
    const std::vector<Case> cases = {
        {"no player",
         [](WorkbenchFixture& f) { f.wb().playerProgram = f.dir.file(QStringLiteral("kestrun")); },
         QStringLiteral("プレイヤーが見つかりません")},
        {"the player does not start",
         [](WorkbenchFixture& f) { f.launched->fails = QStringLiteral("起動失敗"); },
         QStringLiteral("起動失敗")},
        {"a picture cannot be copied", [](WorkbenchFixture&) {}, QStringLiteral("コピーできません"),
         true},
    };
    for (const Case& c : cases) {
        WorkbenchFixture f;
        f.wb().playerProgram = kPlayer;
        loadWorkbenchStory(f);
        c.arrange(f);
        if (c.fullDisk) {
            // The size limit lasts only for this block, so it ends before the next case. At 128
            // KiB per file the story files fit, and the copy fails on a picture.
            const FileSizeLimit limit(128 * 1024);
            ASSERT_TRUE(playFromHere(f)) << c.name;
        } else {
            // This call is the same as the one above; the branch only decides whether the limit is
            // in force.
            ASSERT_TRUE(playFromHere(f)) << c.name;
        }
        ASSERT_EQ(f.messages.size(), 1) << c.name;
        EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("再生できませんでした。"))) << c.name;
        EXPECT_TRUE(f.messages[0].contains(c.told)) << f.messages[0].toStdString();
        // The scratch root is checked only when nothing was launched and a scratch area exists; in
        // that case it must be empty.
        if (f.launched->starts.empty() && f.wb().scratch()) {
            EXPECT_TRUE(QDir(f.wb().scratch()->root()).isEmpty())
                << c.name << " "
                << QDir(f.wb().scratch()->root()).entryList().join(u' ').toStdString();
        }
    }
}

TEST(PlayFromPage, TheScratchFolderGoesWhenTheEditorCloses) {
    WorkbenchFixture f;
    f.wb().playerProgram = kPlayer;
    loadWorkbenchStory(f);
    ASSERT_TRUE(playFromHere(f));
    const QString root = f.wb().scratch()->root();
    ASSERT_TRUE(QFileInfo::exists(root));
    // Closing the editor must remove the whole scratch root made for the play.
    EXPECT_TRUE(f.w->close());
    EXPECT_FALSE(QFileInfo::exists(root));
}

// Runs the real player under the offscreen platform with the editor's arguments, asks it for the
// lines it shows, and keeps them.
class ProbeLauncher final : public PlayerLauncher {
public:
    // Runs the player to the end before returning. A timeout or a non-zero exit passes the
    // player's standard error back as the error and leaves shown empty.
    bool start(const QString& program, const QStringList& arguments, QString* error) override {
        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        player.setProcessEnvironment(env);
        // --print-lines is added after the editor's own arguments and asks the player to print the
        // lines it shows to standard output.
        player.start(program, arguments + QStringList{QStringLiteral("--print-lines")});
        if (!player.waitForFinished(60000) || player.exitCode() != 0) {
            *error = QString::fromUtf8(player.readAllStandardError());
            return false;
        }
        // The output is split on newlines, so shown[i] is line i of the page. A trailing newline
        // adds one empty entry at the end.
        shown = QString::fromUtf8(player.readAllStandardOutput()).split(QLatin1Char('\n'));
        return true;
    }
    // shown stays empty until a run succeeds; the test waits for it to fill.
    QStringList shown;
};

TEST(PlayFromPage, TheRealPlayerShowsThePageAsEdited) {
    WorkbenchFixture f;
    f.wb().playerProgram = kPlayer;
    auto probe = std::make_unique<ProbeLauncher>();
    ProbeLauncher& player = *probe;
    // The probe takes the launcher's place, so F5 really runs the player process and f.launched is
    // left unused.
    f.wb().launcher = std::move(probe);
    loadWorkbenchStory(f);
    f.goToPage(2);
    f.type(f.w->mes[1], QStringLiteral("保存していない行"));
    f.press(f.w->mes[1], Qt::Key_F5);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !player.shown.isEmpty() || !f.messages.isEmpty(); }, 60000));
    ASSERT_TRUE(f.messages.isEmpty()) << f.messages.join(u'\n').toStdString();
    ASSERT_GE(player.shown.size(), kLinesPerPage);
    EXPECT_EQ(player.shown[0], QStringLiteral("ページ2の一行目"));
    EXPECT_EQ(player.shown[1], QStringLiteral("保存していない行"));
    // Flag 3 at 2 from the route: the first choice is open, the one after finishing is not.
    EXPECT_EQ(player.shown[6], QStringLiteral("開く扉"));
    EXPECT_EQ(player.shown[7], QString());
    EXPECT_EQ(player.shown[8], QStringLiteral("いつもの道"));
}

} // namespace
} // namespace kest::test
