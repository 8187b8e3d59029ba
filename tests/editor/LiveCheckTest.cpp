#include "tests/editor/WorkbenchStory.h"
#include "tests/tools/CheckStories.h"

#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace kest::test {
namespace {

CheckWindow& openCheck(WorkbenchFixture& f) {
    f.press(QApplication::focusWidget() ? QApplication::focusWidget() : f.w->mes[0], Qt::Key_F7);
    CheckWindow& window = f.wb().checkWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window;
}

// Waits for the window to list the check of the story as it stands.
bool listed(WorkbenchFixture& f) {
    return f.checked() && QTest::qWaitFor([&] {
               return f.wb().checkWindow().status->text().startsWith(QStringLiteral("エラー"));
           });
}

QTreeWidgetItem* row(CheckWindow& window, const QString& severity, int page,
                     const QString& choice) {
    for (int i = 0; i < window.findings->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = window.findings->topLevelItem(i);
        if (item->text(0) == severity && item->text(1) == QString::number(page) &&
            item->text(2) == choice)
            return item;
    }
    return nullptr;
}

void doubleClick(CheckWindow& window, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    window.findings->scrollToItem(item);
    const QPoint at = window.findings->visualItemRect(item).center();
    QTest::mouseClick(window.findings->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.findings->viewport(), Qt::LeftButton, {}, at);
}

// Page 3's only choice asks for flag 5, which nothing raises: the page locks the reader in (an
// error) and the choice never opens (a warning).
void lockPageThree(WorkbenchFixture& f) {
    f.goToPage(3);
    f.click(f.w->Command[2]);
    f.arrow(f.w->flag_zs[0], true, 5);
    f.arrow(f.w->flag_z2s[0], true, 1);
}

TEST(LiveCheck, ListsTheFindingsOfTheStoryAsEditedErrorsFirst) {
    WorkbenchFixture f;
    loadWorkbenchStory(f);
    CheckWindow& window = openCheck(f);
    ASSERT_TRUE(listed(f));
    EXPECT_EQ(row(window, QStringLiteral("エラー"), 3, QString()), nullptr);
    // An edit is checked again in the background, unsaved.
    lockPageThree(f);
    ASSERT_TRUE(listed(f));
    ASSERT_GT(window.findings->topLevelItemCount(), 1);
    EXPECT_NE(row(window, QStringLiteral("エラー"), 3, QString()), nullptr);
    EXPECT_NE(row(window, QStringLiteral("警告"), 3, QStringLiteral("0")), nullptr);
    bool later = false;
    for (int i = 0; i < window.findings->topLevelItemCount(); ++i) {
        const bool error = window.findings->topLevelItem(i)->text(0) == QStringLiteral("エラー");
        EXPECT_FALSE(error && later) << "an error after a warning or note at row " << i;
        later = later || !error;
    }
}

// A double click goes to the page through the editor's page switch, and to the line or the branch
// that the finding names.
TEST(LiveCheck, ADoubleClickGoesToThePageAndWhatTheFindingNames) {
    WorkbenchFixture f;
    loadWorkbenchStory(f);
    lockPageThree(f);
    // Page 1's first choice stands on an empty line.
    f.goToPage(1);
    f.arrow(f.w->bungis[0], true, 5);
    f.goToPage(0);
    CheckWindow& window = openCheck(f);
    ASSERT_TRUE(listed(f));

    doubleClick(window, row(window, QStringLiteral("エラー"), 1, QStringLiteral("0")));
    EXPECT_EQ(f.w->currentPage, 1);
    // The editor takes the focus back, on the line.
    EXPECT_EQ(f.w->focusWidget(), f.w->mes[6]);
    EXPECT_EQ(f.w->mes[6]->selectedText(), f.w->mes[6]->text());

    f.click(f.w->Command[4]); // the branch panel closed: the finding opens it again
    doubleClick(window, row(window, QStringLiteral("警告"), 3, QStringLiteral("0")));
    EXPECT_EQ(f.w->currentPage, 3);
    EXPECT_TRUE(f.shown(2));
    EXPECT_EQ(f.w->focusWidget(), f.w->bungis[0]);

    f.goToPage(0);
    doubleClick(window, row(window, QStringLiteral("エラー"), 3, QString()));
    EXPECT_EQ(f.w->currentPage, 3);
    // Page 1's edit was stored by the switches and is still there.
    EXPECT_EQ(f.w->story.branches[1][0], 5);
}

TEST(LiveCheck, AClickOnThePagesBoxInTheMapGoesThere) {
    WorkbenchFixture f;
    loadWorkbenchStory(f);
    CheckWindow& window = openCheck(f);
    ASSERT_TRUE(listed(f));
    QTabBar* tabs = window.tabs->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(window.tabs->currentIndex(), 1);
    for (const int page : {2, 3, 0}) {
        const QRect box = window.map->pageBox(page);
        ASSERT_FALSE(box.isEmpty()) << "page " << page;
        window.mapArea->ensureVisible(box.center().x(), box.center().y());
        QTest::mouseClick(window.map, Qt::LeftButton, {}, box.center());
        EXPECT_EQ(f.w->currentPage, page);
    }
}

// The check runs beside the window's thread: while it runs, every key typed reaches the text box
// at once.
TEST(LiveCheck, TypingGoesOnWhileACheckRuns) {
    WorkbenchFixture f;
    const Story big = generatedStory();
    f.dir.mkdir(QStringLiteral("date"));
    ASSERT_TRUE(WritePlainTables(big, f.dir.path()));
    ASSERT_TRUE(WritePlainText(big, f.dir.path()));
    f.click(f.w->Command[0]);
    f.click(f.w->yomikomubotan);
    openCheck(f);
    f.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
    f.w->mes[0]->setFocus();
    QTest::keyClick(f.w->mes[0], Qt::Key_End);
    QString typed = f.w->mes[0]->text();
    int whileRunning = 0;
    for (int i = 0; i < 40 && whileRunning < 5; ++i) {
        if (!f.wb().liveCheck().running())
            f.wb().liveCheck().checkNow();
        ASSERT_TRUE(f.wb().liveCheck().running());
        QTest::keyClick(f.w->mes[0], 'a');
        typed += QLatin1Char('a');
        EXPECT_EQ(f.w->mes[0]->text(), typed);
        whileRunning += f.wb().liveCheck().running();
    }
    EXPECT_GE(whileRunning, 5);
    EXPECT_TRUE(listed(f));
}

} // namespace
} // namespace kest::test
