/*
 * Tests the workbench's find and replace window and its right-click menu, with the workbench story
 * loaded. openFind presses Ctrl+F or Ctrl+H and returns the window once it is exposed. listed
 * reads one column of its results tree, and activate opens a result with a double click. The find
 * test checks which places are listed and where a result takes the focus. The replace test checks
 * the preview column, a row left unchecked, and undo and redo of the whole replacement as one
 * step.
 */
#include "tests/editor/WorkbenchStory.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace kest::test {
namespace {

FindWindow& openFind(WorkbenchFixture& f, bool replace) {
    // The key goes to whichever widget has focus, or to the first text line when none has, so the
    // shortcut works wherever a test left the focus.
    f.press(QApplication::focusWidget() ? QApplication::focusWidget() : f.w->mes[0],
            replace ? Qt::Key_H : Qt::Key_F, Qt::ControlModifier);
    FindWindow& window = f.wb().findWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window;
}

QStringList listed(FindWindow& window, int column) {
    QStringList texts;
    for (int i = 0; i < window.results->topLevelItemCount(); ++i)
        texts << window.results->topLevelItem(i)->text(column);
    return texts;
}

void activate(FindWindow& window, int rowIndex) {
    QTreeWidgetItem* item = window.results->topLevelItem(rowIndex);
    ASSERT_NE(item, nullptr);
    const QPoint at = window.results->visualItemRect(item).center();
    // A single click on the row comes first, then the double click that takes the editor to the
    // place found.
    QTest::mouseClick(window.results->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.results->viewport(), Qt::LeftButton, {}, at);
}

TEST(Find, FindsLinesCommentsAndTheTitleOfTheStoryAsEdited) {
    WorkbenchFixture f;
    loadWorkbenchStory(f);
    f.goToPage(2);
    f.type(f.w->mes[4], QStringLiteral("森の奥"));
    f.click(f.w->Command[1]);
    f.type(f.w->comment, QStringLiteral("森のコメント"));
    FindWindow& window = openFind(f, false);
    f.type(window.findBox, QStringLiteral("森"));
    // Column 0 is the page, empty for the title; column 1 names the place, and mes[4] is listed
    // one-based as the fifth line.
    EXPECT_EQ(listed(window, 0),
              (QStringList{QString(), QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(listed(window, 1), (QStringList{QStringLiteral("タイトル"), QStringLiteral("5行目"),
                                              QStringLiteral("コメント")}));

    // Enter goes to the first place found: the title, on the settings panel.
    f.click(f.w->Command[2]);
    QTest::keyClick(window.findBox, Qt::Key_Return);
    // The title lives on the settings panel, so reaching it brings up Frame 1.
    EXPECT_TRUE(f.shown(1));
    EXPECT_EQ(f.w->focusWidget(), f.w->titletext);
    EXPECT_EQ(f.w->titletext->selectedText(), QStringLiteral("森"));

    // Moving to page 0 first means activating the row must switch the page back to 2.
    f.goToPage(0);
    activate(window, 1);
    EXPECT_EQ(f.w->currentPage, 2);
    EXPECT_EQ(f.w->focusWidget(), f.w->mes[4]);
    EXPECT_EQ(f.w->mes[4]->selectedText(), QStringLiteral("森"));
}

TEST(Find, ReplacesAcrossPagesWithAPreviewAndUndoesInOneStep) {
    WorkbenchFixture f;
    loadWorkbenchStory(f);
    f.goToPage(1);
    const Story before = f.stored();
    FindWindow& window = openFind(f, true);
    f.type(window.findBox, QStringLiteral("一行目"));
    f.type(window.replaceBox, QStringLiteral("最初の行"));
    // Four places are found, one on each of pages 0 to 3; column 3 previews each line after
    // replacement.
    ASSERT_EQ(window.results->topLevelItemCount(), 4);
    EXPECT_EQ(
        listed(window, 3),
        (QStringList{QStringLiteral("ページ0の最初の行"), QStringLiteral("ページ1の最初の行"),
                     QStringLiteral("ページ2の最初の行"), QStringLiteral("ページ3の最初の行")}));
    // Page 2's change is left out.
    QTreeWidgetItem* pageTwo = window.results->topLevelItem(2);
    const QRect box = window.results->visualItemRect(pageTwo);
    // A click 10 px inside the row's left edge lands on column 0's check box; the assert below
    // confirms that it unchecked the row.
    QTest::mouseClick(window.results->viewport(), Qt::LeftButton, {},
                      QPoint(box.left() + 10, box.center().y()));
    ASSERT_EQ(pageTwo->checkState(0), Qt::Unchecked);
    f.click(window.replaceButton);

    // The shown page's box is updated directly.
    EXPECT_EQ(f.w->mes[0]->text(), QStringLiteral("ページ1の最初の行")); // the page shown
    const Story replaced = f.stored();
    EXPECT_EQ(toQString(replaced.lines[0][0]), QStringLiteral("ページ0の最初の行"));
    // The unchecked page keeps its original text.
    EXPECT_EQ(toQString(replaced.lines[2][0]), QStringLiteral("ページ2の一行目"));
    EXPECT_EQ(toQString(replaced.lines[3][0]), QStringLiteral("ページ3の最初の行"));
    EXPECT_TRUE(f.wb().history().changed());

    // The undo is started from page 5 and must bring the editor back to page 0.
    f.goToPage(5);
    f.undo(window.findBox);
    EXPECT_EQ(f.w->currentPage, 0);
    // On failure, storyDifference reports how the two stories differ.
    EXPECT_EQ(f.stored(), before) << storyDifference(f.stored(), before);
    f.redo();
    EXPECT_EQ(f.stored(), replaced) << storyDifference(f.stored(), replaced);
}

// A right click on the editor window's free background lists the workbench with its keys.
TEST(Workbench, ARightClickOnTheFreeBackgroundOffersEveryWindowWithItsKey) {
    // Checked in both builds, since their layouts leave different free space.
    for (const EditorBuild& build : {EditorBuild::kestedit(), EditorBuild::kestedit_dx()}) {
        WorkbenchFixture f(build);
        QPoint free;
        // Scans the top 32 px in 4 px steps for a point with no child widget under it.
        for (int x = 0; x < f.w->width() && free.isNull(); x += 4)
            for (int y = 0; y < 32 && free.isNull(); y += 4)
                if (!f.w->childAt(x, y))
                    free = QPoint(x, y);
        ASSERT_FALSE(free.isNull());
        QTest::mouseClick(f.w.get(), Qt::RightButton, {}, free);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, free, f.w->mapToGlobal(free));
        // The context menu event is also sent directly, at the same point as the click.
        QApplication::sendEvent(f.w.get(), &menuEvent);
        QMenu* menu = f.wb().menu;
        // The menu is waited for for up to 2 s.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QStringList keys;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                keys << action->shortcut().toString();
        // Seven entries in menu order; separators are skipped because they carry no key.
        EXPECT_EQ(keys,
                  (QStringList{QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("F7"),
                               QStringLiteral("Ctrl+F"), QStringLiteral("Ctrl+H"),
                               QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+Y")}));
        QAction* preview = f.wb().actions[Workbench::Preview];
        // Choosing the Preview entry in the menu must open the preview window.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(preview).center());
        EXPECT_TRUE(f.wb().preview().isVisible());
    }
}

} // namespace
} // namespace kest::test
