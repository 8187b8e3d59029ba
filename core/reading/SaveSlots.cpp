// Save slots and the title screen.
#include "core/reading/ReadingEngine.h"

namespace kest {

void ReadingEngine::SaveToSlot(int n) {
    // The write replaces the slot in one step; when it fails the reader keeps the old save.
    writeSlotFile(*services_.files, folder_, n, SlotData{currentPage, history, flags});
    SetLines(LinesOp::LinesBorderOff);
    SetLines(LinesOp::LinesPageText);
    SetLines(LinesOp::LinesLeft);
}

void ReadingEngine::LoadFromSlot(int n, LoadOrigin origin) {
    // A missing, short or damaged slot leaves the menu or the title screen as it was.
    const auto slot = readSlotFile(*services_.files, folder_, n);
    if (!slot)
        return;
    currentPage = slot->currentPage;
    history = slot->history;
    flags = slot->flags;
    if (origin == LoadOrigin::Menu) {
        SetLines(LinesOp::LinesBorderOff);
        SetLines(LinesOp::LinesLeft);
    }
    flags[kClearedFlag] = cleared;
    if (origin == LoadOrigin::TitleScreen)
        titlepic.shown = false;
    GoToPage(currentPage);
}

void ReadingEngine::StartLabelClick() {
    finishTransition();
    titlepic.shown = false;
    GoToPage(0);
}

void ReadingEngine::ContinueLabelClick() {
    finishTransition();
    rl.shown = false;
    startlabel.shown = false;
    DarkenTitleScreen();
    for (LabelShown& slot : ls)
        slot.shown = true;
    Lll.shown = true;
}

void ReadingEngine::SlotLabelClick(int i) {
    finishTransition();
    LoadFromSlot(i + 1, LoadOrigin::TitleScreen);
}

} // namespace kest
