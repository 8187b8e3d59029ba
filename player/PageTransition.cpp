// Page changes, the nine text lines, the forward arrow and the ending.
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"
#include "player/rules/AssetNames.h"
#include "player/rules/FlagRules.h"
#include "player/rules/PageHistory.h"
#include "player/rules/SaveFiles.h"

#include <QFrame>

using namespace Qt::StringLiterals;

namespace kest {

namespace {

// Lines of a page outside the story read as empty: a damaged slot can put such a number into the
// history, and the backlog shows it.
QString pageLine(const Story& story, int page, int line) {
    return isPage(page) ? story.lines[page][line] : QString();
}

void setHorizontalAlignment(QLabel* label, Qt::Alignment horizontal) {
    label->setAlignment((label->alignment() & ~Qt::AlignHorizontal_Mask) | horizontal);
}

} // namespace

void PlayerWindow::GoToPage(PageNo target) {
    // Only a damaged story or slot file holds such a target; the reading stays where it is.
    if (!isBranchTarget(target))
        return;
    bgmTimer.stop();
    ShiftHistory();
    history[0] = currentPage;
    currentPage = target;
    m = 0;
    if (currentPage == kBranchPageZero)
        currentPage = 0;
    SetLines(LinesOp::LinesClear);
    UpdateMusic();
    LoadPagePictures();
    WipeInBackground();
    DrawBackground();
    DrawCharacters();
    PresentBuffer();
    if (env_.clock)
        env_.clock->sleep(200);
    DrawOverlay();
    PresentBuffer();
    SetLines(LinesOp::LinesPageText);
    bgmTimer.start();
    UpdateForwardArrow();
}

void PlayerWindow::ShiftHistory() {
    shiftHistory(history);
}

void PlayerWindow::UpdateForwardArrow() {
    bool noBranch = true;
    for (int k = 0; k < kChoices; ++k)
        noBranch = noBranch && !choiceActive(story, currentPage, k);
    yazitusi1->setVisible(noBranch);
}

void PlayerWindow::SetLines(LinesOp operation) {
    for (int i = 0; i < kLinesPerPage; ++i) {
        PressLabel* line = mes[i];
        switch (operation) {
        case LinesOp::LinesPageText:
            line->setText(pageLine(story, currentPage, i));
            break;
        case LinesOp::LinesClear:
            line->clear();
            break;
        case LinesOp::LinesBorderOn:
            line->setFrameStyle(QFrame::Box | QFrame::Plain);
            line->setLineWidth(1);
            break;
        case LinesOp::LinesBorderOff:
            line->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
            break;
        case LinesOp::LinesSlotCaptions:
            line->setText(u"ファイル "_s + QString::number(i));
            break;
        case LinesOp::LinesCentre:
            setHorizontalAlignment(line, Qt::AlignHCenter);
            break;
        case LinesOp::LinesLeft:
            setHorizontalAlignment(line, Qt::AlignLeft);
            break;
        case LinesOp::LinesBacklogText:
            line->setText(pageLine(story, insu, i));
            break;
        }
    }
    if (operation == LinesOp::LinesPageText)
        ApplyChoiceVisibility();
}

void PlayerWindow::ForwardArrowPress() {
    yazitusi1->setPicture(arrowImg[1]);
}

void PlayerWindow::ForwardArrowRelease() {
    yazitusi1->setPicture(arrowImg[0]);
    if (currentPage == kBranchEnding && m == 0) {
        ShowEnding();
    } else if (m == 0) {
        yazitusi1->hide();
        GoToPage(static_cast<PageNo>(currentPage + 1));
    } else if (m == 6 && f > 0) {
        --f;
        insu = history[f];
        SetLines(LinesOp::LinesBacklogText);
        ApplyChoiceVisibility();
    }
}

void PlayerWindow::ShowEnding() {
    titlepic->setPicture(loadRequiredPicture(endPictureFile()));
    startlabel->hide();
    titlepic->show();
}

void PlayerWindow::FinishStory() {
    if (titlepic->isHidden() || currentPage == 0)
        return;
    cleared = 1;
    // The reader asked to end: a cleared-game file that cannot be written does not keep them.
    writeClearedFile(env_.folder, cleared);
    if (env_.endProgram)
        env_.endProgram();
}

} // namespace kest
