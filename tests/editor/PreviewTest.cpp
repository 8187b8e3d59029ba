#include "platform/DesktopFiles.h"
#include "platform/Picture.h"
#include "player/PlayerWindow.h"
#include "tests/editor/WorkbenchStory.h"

#include <QRadioButton>
#include <QSpinBox>

namespace kest::test {
namespace {

PreviewWindow& openPreview(WorkbenchFixture& f) {
    f.press(f.w->mes[0], Qt::Key_F6);
    PreviewWindow& preview = f.wb().preview();
    EXPECT_TRUE(preview.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
    return preview;
}

// Waits for the preview to have composed the page with what the editor shows.
bool follows(PreviewWindow& preview, const std::function<bool(const ReadingEngine&)>& shows) {
    return QTest::qWaitFor([&] { return preview.engine() && shows(*preview.engine()); }, 5000);
}

void setFlag(PreviewWindow& preview, int flag, int value) {
    QSpinBox* box = preview.flagBox[flag];
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(box->value(), value);
}

// The preview shows what the player shows, pixel for pixel: the same page of the same story, an
// unsaved edit included, with the same flags, in the player's own window started at that page.
TEST(Preview, ShowsThePageAsThePlayerDoes) {
    for (const int page : {0, 2}) {
        WorkbenchFixture f;
        loadWorkbenchStory(f);
        f.goToPage(page);
        f.type(f.w->mes[1], QStringLiteral("まだ保存していない行"));
        PreviewWindow& preview = openPreview(f);
        ASSERT_TRUE(f.checked()); // the flags have followed the route
        ASSERT_TRUE(follows(preview, [&](const ReadingEngine& e) {
            return toQString(e.mes[1].text) == QStringLiteral("まだ保存していない行") &&
                   e.flags == preview.flags();
        }));
        const Story edited = f.w->editedStory();
        const FlagTable flags = preview.flags();

        // The engine's own frame for that page and those flags.
        ReadingServices services;
        services.files = &desktopFiles();
        services.pictures = &desktopPictures();
        ReadingEngine engine(toText(f.dir.path()), services, edited);
        engine.StartAtPage(static_cast<PageNo>(page), flags);
        engine.finishTransition();
        EXPECT_EQ(preview.engine()->screen.image(), engine.screen.image()) << "page " << page;

        // The player's window on a folder holding the edited story.
        TempDir game;
        game.mkdir(QStringLiteral("date"));
        ASSERT_TRUE(WritePlainTables(edited, game.path()));
        ASSERT_TRUE(WritePlainText(edited, game.path()));
        game.mkdir(QStringLiteral("gra"));
        for (const QFileInfo& file :
             QDir(f.dir.file(QStringLiteral("gra"))).entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(file.absoluteFilePath(),
                                    game.file(QStringLiteral("gra/") + file.fileName())));
        PlayerEnvironment env;
        env.folder = game.path();
        PlayerWindow player(PlayerBuild::release(), env);
        player.run([&](ReadingEngine& e) {
            e.StartAtPage(static_cast<PageNo>(page), flags);
            e.finishTransition();
        });
        player.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
        const QImage seen = player.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage previewed = preview.frame().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(previewed.size(), seen.size());
        int differing = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                differing += previewed.pixel(x, y) != seen.pixel(x, y);
        EXPECT_EQ(differing, 0) << "page " << page;
        if (differing)
            previewed.save(QDir::temp().filePath(QStringLiteral("preview-%1.png").arg(page))),
                seen.save(QDir::temp().filePath(QStringLiteral("player-%1.png").arg(page)));
    }
}

TEST(Preview, FollowsTypingPageSwitchesAndSettings) {
    WorkbenchFixture f;
    loadWorkbenchStory(f);
    PreviewWindow& preview = openPreview(f);
    f.w->mes[3]->setFocus();
    QTest::keyClicks(f.w->mes[3], QStringLiteral("abc"));
    EXPECT_TRUE(follows(preview, [](const ReadingEngine& e) { return e.mes[3].text == u"abc"; }));
    f.nextPage();
    EXPECT_TRUE(follows(preview, [](const ReadingEngine& e) { return e.currentPage == 1; }));
    EXPECT_TRUE(follows(
        preview, [](const ReadingEngine& e) { return e.mes[0].text == u"ページ1の一行目"; }));
    // A character set on the settings panel appears in the frame.
    const Pixel before = preview.engine()->screen.image().pixel(400, 100);
    f.click(f.w->Command[1]);
    f.arrow(f.w->chrs[0], true, 2);
    EXPECT_TRUE(follows(preview, [&](const ReadingEngine& e) {
        return e.screen.image().pixel(400, 100) != before;
    }));
}

// The flags decide which choices the preview offers; the two plays switch flag 11.
TEST(Preview, TheFlagsDecideWhichChoicesAreOpen) {
    WorkbenchFixture f;
    loadWorkbenchStory(f);
    f.goToPage(2);
    PreviewWindow& preview = openPreview(f);
    // The shortest route to page 2 raises flag 3 to 2, in the first play.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.flags()[3] == 2; }, 60000));
    EXPECT_FALSE(preview.pinned());
    const auto lines = [&] {
        QStringList shown;
        for (int k = 0; k < kChoices; ++k)
            shown << toQString(preview.engine()->mes[kFirstChoiceLine + k].text);
        return shown;
    };
    EXPECT_TRUE(follows(preview, [](const ReadingEngine& e) { return e.flags[3] == 2; }));
    EXPECT_EQ(lines(),
              (QStringList{QStringLiteral("開く扉"), QString(), QStringLiteral("いつもの道")}));

    setFlag(preview, 3, 1);
    EXPECT_TRUE(preview.pinned());
    EXPECT_TRUE(follows(preview, [](const ReadingEngine& e) { return e.flags[3] == 1; }));
    EXPECT_EQ(lines(), (QStringList{QString(), QString(), QStringLiteral("いつもの道")}));

    QTest::mouseClick(preview.afterFinishing, Qt::LeftButton);
    EXPECT_TRUE(follows(preview, [](const ReadingEngine& e) { return e.flags[11] == 1; }));
    EXPECT_EQ(lines(), (QStringList{QString(), QStringLiteral("クリア後の扉"),
                                    QStringLiteral("いつもの道")}));

    // Back to the route: flag 3 at 2 again, after finishing as chosen.
    QTest::mouseClick(preview.routeButton, Qt::LeftButton);
    EXPECT_FALSE(preview.pinned());
    EXPECT_TRUE(follows(preview, [](const ReadingEngine& e) { return e.flags[3] == 2; }));
}

} // namespace
} // namespace kest::test
