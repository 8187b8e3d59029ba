// Save slots and the title screen.
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"
#include "player/rules/SaveFiles.h"

#include <QLabel>

namespace kest {

void PlayerWindow::SaveToSlot(int n) {
    // The write replaces the slot in one step; when it fails the reader keeps the old save.
    writeSlotFile(env_.folder, n, SlotData{currentPage, history, flags});
    SetLines(LinesOp::LinesBorderOff);
    SetLines(LinesOp::LinesPageText);
    SetLines(LinesOp::LinesLeft);
}

void PlayerWindow::LoadFromSlot(int n, LoadOrigin origin) {
    // A missing, short or damaged slot leaves the menu or the title screen as it was.
    const auto slot = readSlotFile(env_.folder, n);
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
        titlepic->hide();
    GoToPage(currentPage);
}

void PlayerWindow::StartLabelClick() {
    titlepic->hide();
    GoToPage(0);
}

void PlayerWindow::ContinueLabelClick() {
    rl->hide();
    startlabel->hide();
    DarkenTitleScreen();
    for (PressLabel* slot : ls)
        slot->show();
    Lll->show();
}

void PlayerWindow::SlotLabelClick(int i) {
    LoadFromSlot(i + 1, LoadOrigin::TitleScreen);
}

} // namespace kest
