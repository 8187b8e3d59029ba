// Page changes, the nine text lines, the forward arrow and the ending.
#include "core/reading/AssetNames.h"
#include "core/reading/FlagRules.h"
#include "core/reading/PageHistory.h"
#include "core/reading/ReadingEngine.h"
#include "core/text/TextUtil.h"

namespace kest {

namespace {

// Lines of a page outside the story read as empty: a damaged slot can put such a number into the
// history, and the backlog shows it.
Text pageLine(const Story& story, int page, int line) {
    return isPage(page) ? story.lines[page][line] : Text();
}

} // namespace

void ReadingEngine::GoToPage(PageNo target) {
    finishTransition();
    // Only a damaged story or slot file holds such a target; the reading stays where it is.
    if (!isBranchTarget(target))
        return;
    bgmTimer = false;
    ShiftHistory();
    history[0] = currentPage;
    currentPage = target;
    m = 0;
    keyFocus = {};
    if (currentPage == kBranchPageZero)
        currentPage = 0;
    SetLines(LinesOp::LinesClear);
    UpdateMusic();
    LoadPagePictures();
    WipeInBackground();
    showPageFrames();
}

void ReadingEngine::ShiftHistory() {
    shiftHistory(history);
}

void ReadingEngine::UpdateForwardArrow() {
    bool noBranch = true;
    for (int k = 0; k < kChoices; ++k)
        noBranch = noBranch && !choiceActive(story, currentPage, k);
    yazitusi1.shown = noBranch;
}

void ReadingEngine::SetLines(LinesOp operation) {
    for (int i = 0; i < kLinesPerPage; ++i) {
        TextLine& line = mes[i];
        switch (operation) {
        case LinesOp::LinesPageText:
            line.text = pageLine(story, currentPage, i);
            break;
        case LinesOp::LinesClear:
            line.text.clear();
            break;
        case LinesOp::LinesBorderOn:
            line.border = true;
            break;
        case LinesOp::LinesBorderOff:
            line.border = false;
            break;
        case LinesOp::LinesSlotCaptions:
            line.text = u"ファイル " + number(i);
            break;
        case LinesOp::LinesCentre:
            line.centred = true;
            break;
        case LinesOp::LinesLeft:
            line.centred = false;
            break;
        case LinesOp::LinesBacklogText:
            line.text = pageLine(story, insu, i);
            break;
        }
    }
    if (operation == LinesOp::LinesPageText)
        ApplyChoiceVisibility();
}

void ReadingEngine::ForwardArrowPress() {
    finishTransition();
    yazitusi1.picture = 1;
}

void ReadingEngine::ForwardArrowRelease() {
    finishTransition();
    yazitusi1.picture = 0;
    if (currentPage == kBranchEnding && m == 0) {
        ShowEnding();
    } else if (m == 0) {
        yazitusi1.shown = false;
        GoToPage(static_cast<PageNo>(currentPage + 1));
    } else if (m == 6 && f > 0) {
        --f;
        insu = history[f];
        SetLines(LinesOp::LinesBacklogText);
        ApplyChoiceVisibility();
    }
}

void ReadingEngine::ShowEnding() {
    titlepic.surface.setPicture(loadRequiredPicture(endPictureFile()));
    ++titleRevision;
    startlabel.shown = false;
    titlepic.shown = true;
}

void ReadingEngine::FinishStory() {
    finishTransition();
    if (!titlepic.shown || currentPage == 0)
        return;
    cleared = 1;
    // The reader asked to end: a cleared-game file that cannot be written does not keep them.
    writeClearedFile(*services_.files, folder_, cleared);
    endProgram();
}

void ReadingEngine::endProgram() {
    if (services_.endProgram)
        services_.endProgram();
}

Text ReadingEngine::flagText(int i) const {
    return u" " + number(flags[i]);
}

} // namespace kest
