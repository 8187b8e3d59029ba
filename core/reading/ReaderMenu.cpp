// The reader's menu on the nine text lines: its states, the press dispatch, hidden text, the
// backlog and the quit question.
#include "core/reading/FlagRules.h"
#include "core/reading/PageHistory.h"
#include "core/reading/ReadingEngine.h"

namespace kest {

namespace {

enum MenuState : std::uint8_t {
    Reading = 0,
    Menu = 1,
    TextHidden = 2,
    PickLoadSlot = 3,
    PickSaveSlot = 4,
    QuitQuestion = 5,
    Backlog = 6,
};

// The highest backlog position f. BackArrowRelease reads history[f + 1] only while f is below
// this, so it indexes history up to 20.
constexpr int kLastBacklogEntry = 20;

} // namespace

// A right press opens the menu from Reading and returns to Reading from every other state. Any
// other button leaves m as it is, but choice visibility is still applied again.
void ReadingEngine::ToggleMenu(MouseButton button) {
    finishTransition();
    if (button == MouseButton::Right && m == Reading) {
        yazitusi1.shown = false;
        SetLines(LinesOp::LinesCentre);
        mes[0].text = isPage(currentPage) ? story.comments[currentPage] : Text();
        mes[1].text = u"セーブ";
        mes[2].text = u"ロード";
        mes[3].text = u"文字を消す";
        mes[4].text = u"今までの文章を読む(20頁分まで)";
        mes[5].text = u"ゲームの終了";
        for (int i = 6; i < kLinesPerPage; ++i)
            mes[i].text.clear();
        m = Menu;
    } else if (button == MouseButton::Right) {
        // Resets the backlog position so that the next backlog starts at entry 0, and drops any
        // keyboard focus.
        f = 0;
        keyFocus = {};
        yazitusi2.shown = false;
        UpdateForwardArrow();
        SetLines(LinesOp::LinesClear);
        // MenuItem 3 presented a frame without the overlay, so leaving hidden text draws it and
        // presents it again before the text returns.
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

void ReadingEngine::LinePress(int line, MouseButton button) {
    finishTransition();
    // The switch works on the state the press arrived in, captured before ToggleMenu runs.
    const std::uint8_t state = m;
    ToggleMenu(button);
    // Only a left press picks an entry; a right press has already done all its work in ToggleMenu.
    if (button != MouseButton::Left)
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
        if (line == 2)
            endProgram();
        else if (line == 3)
            ToggleMenu(MouseButton::Right);
        break;
    // In TextHidden and Backlog a left press does nothing more.
    default:
        break;
    }
}

void ReadingEngine::LineRelease(int, MouseButton) {
    finishTransition();
}

// Each line number matches the caption ToggleMenu put on that line, 1 to 5.
void ReadingEngine::MenuItem(int line) {
    switch (line) {
    case 1:
        SetLines(LinesOp::LinesBorderOn);
        SetLines(LinesOp::LinesSlotCaptions);
        mes[0].text = u"セーブするファイルを選んで下さい";
        m = PickSaveSlot;
        break;
    case 2:
        SetLines(LinesOp::LinesBorderOn);
        SetLines(LinesOp::LinesSlotCaptions);
        mes[0].text = u"ロードするファイルを選んで下さい";
        m = PickLoadSlot;
        break;
    case 3:
        yazitusi1.shown = false;
        SetLines(LinesOp::LinesClear);
        DrawBackground();
        DrawCharacters();
        PresentBuffer();
        m = TextHidden;
        break;
    case 4:
        yazitusi2.shown = true;
        m = Backlog;
        // The backlog starts at history[0], the page left last, with f at 0.
        insu = history[0];
        SetLines(LinesOp::LinesLeft);
        SetLines(LinesOp::LinesBacklogText);
        ApplyChoiceVisibility();
        f = 0;
        break;
    case 5:
        SetLines(LinesOp::LinesClear);
        mes[0].text = u"本当に終了しますか？";
        mes[2].text = u"終了する";
        mes[3].text = u"終了しない";
        m = QuitQuestion;
        break;
    default:
        break;
    }
}

void ReadingEngine::BackArrowPress() {
    finishTransition();
    // While the back arrow is held it shows arrowImg[3]; releasing it puts arrowImg[2] back.
    yazitusi2.picture = 3;
}

void ReadingEngine::BackArrowRelease() {
    finishTransition();
    yazitusi2.picture = 2;
    // On the first step back from entry 0, the forward arrow appears if an older entry exists.
    if (f == 0 && holdsPage(history[1]))
        yazitusi1.shown = true;
    // For example, with f at 0 and history[1] holding a page, f becomes 1 and that page is shown.
    // Steps stop at f = 20 or at the first entry that holds no page.
    if (f < kLastBacklogEntry && holdsPage(history[f + 1])) {
        ++f;
        insu = history[f];
        SetLines(LinesOp::LinesBacklogText);
        ApplyChoiceVisibility();
    }
}

} // namespace kest
