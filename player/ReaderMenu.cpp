// The reader's menu on the nine text lines: its states, the press dispatch, hidden text, the
// backlog and the quit question.
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"
#include "player/rules/FlagRules.h"
#include "player/rules/PageHistory.h"
#include "player/rules/SaveFiles.h"

using namespace Qt::StringLiterals;

namespace kest {

namespace {

// The menu state is held in m. LinePress dispatches on the state m had before the press.
enum MenuState : std::uint8_t {
    Reading = 0,
    Menu = 1,
    TextHidden = 2,
    PickLoadSlot = 3,
    PickSaveSlot = 4,
    QuitQuestion = 5,
    Backlog = 6,
};

// The backlog index f never goes past 20, so history[0] to history[20] are the entries the back
// arrow can reach.
constexpr int kLastBacklogEntry = 20;

} // namespace

void PlayerWindow::ToggleMenu(Qt::MouseButton button) {
    if (button == Qt::RightButton && m == Reading) {
        yazitusi1->hide();
        SetLines(LinesOp::LinesCentre);
        mes[0]->setText(isPage(currentPage) ? story.comments[currentPage] : QString());
        mes[1]->setText(u"セーブ"_s);
        mes[2]->setText(u"ロード"_s);
        mes[3]->setText(u"文字を消す"_s);
        mes[4]->setText(u"今までの文章を読む(20頁分まで)"_s);
        mes[5]->setText(u"ゲームの終了"_s);
        for (int i = 6; i < kLinesPerPage; ++i)
            mes[i]->clear();
        m = Menu;
    } else if (button == Qt::RightButton) {
        f = 0;
        yazitusi2->hide();
        UpdateForwardArrow();
        SetLines(LinesOp::LinesClear);
        // Hiding the text drew only the background and characters, so the overlay is drawn again
        // before the page returns.
        if (m == TextHidden) {
            DrawOverlay();
            PresentBuffer();
        }
        // Back to reading before the page text is written, so that its visibility pass judges
        // the page's own choices and not those of a page the backlog was showing.
        m = Reading;
        SetLines(LinesOp::LinesPageText);
        SetLines(LinesOp::LinesBorderOff);
        SetLines(LinesOp::LinesLeft);
    }
    ApplyChoiceVisibility();
}

void PlayerWindow::LinePress(int line, Qt::MouseButton button) {
    const std::uint8_t state = m;
    ToggleMenu(button);
    if (button != Qt::LeftButton)
        return;
    const bool slotLine = line >= 1 && line <= kSlotCount;
    switch (state) {
    case PickSaveSlot:
        if (slotLine)
            SaveToSlot(line);
        break;
    case PickLoadSlot:
        if (slotLine)
            LoadFromSlot(line, LoadOrigin::Menu);
        break;
    case Reading:
        ChoicePress(line);
        break;
    case Menu:
        if (line >= 1 && line <= 5)
            MenuItem(line);
        break;
    case QuitQuestion:
        if (line == 2) {
            if (env_.endProgram)
                env_.endProgram();
        } else if (line == 3) {
            ToggleMenu(Qt::RightButton);
        }
        break;
    default:
        break;
    }
}

void PlayerWindow::MenuItem(int line) {
    switch (line) {
    case 1:
        SetLines(LinesOp::LinesBorderOn);
        SetLines(LinesOp::LinesSlotCaptions);
        mes[0]->setText(u"セーブするファイルを選んで下さい"_s);
        m = PickSaveSlot;
        break;
    case 2:
        SetLines(LinesOp::LinesBorderOn);
        SetLines(LinesOp::LinesSlotCaptions);
        mes[0]->setText(u"ロードするファイルを選んで下さい"_s);
        m = PickLoadSlot;
        break;
    case 3:
        yazitusi1->hide();
        SetLines(LinesOp::LinesClear);
        DrawBackground();
        DrawCharacters();
        PresentBuffer();
        m = TextHidden;
        break;
    case 4:
        yazitusi2->show();
        m = Backlog;
        // The backlog opens at the most recent entry, history[0]. The back arrow then steps to
        // older entries.
        insu = history[0];
        SetLines(LinesOp::LinesLeft);
        SetLines(LinesOp::LinesBacklogText);
        ApplyChoiceVisibility();
        f = 0;
        break;
    case 5:
        SetLines(LinesOp::LinesClear);
        mes[0]->setText(u"本当に終了しますか？"_s);
        mes[2]->setText(u"終了する"_s);
        mes[3]->setText(u"終了しない"_s);
        m = QuitQuestion;
        break;
    default:
        break;
    }
}

void PlayerWindow::BackArrowPress() {
    yazitusi2->setPicture(arrowImg[3]);
}

// For example, at f = 0 with history[1] holding a page, the forward arrow is shown, then f becomes
// 1 and history[1] is written out. Nothing moves once f reaches 20 or the next entry holds no
// page.
void PlayerWindow::BackArrowRelease() {
    yazitusi2->setPicture(arrowImg[2]);
    if (f == 0 && holdsPage(history[1]))
        yazitusi1->show();
    if (f < kLastBacklogEntry && holdsPage(history[f + 1])) {
        ++f;
        insu = history[f];
        SetLines(LinesOp::LinesBacklogText);
        ApplyChoiceVisibility();
    }
}

} // namespace kest
