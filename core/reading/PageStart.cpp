// A reading that begins at any page with chosen flags instead of the title screen (the editor's
// preview, a play-test).
#include "core/reading/AssetNames.h"
#include "core/reading/FlagRules.h"
#include "core/reading/ReadingEngine.h"

namespace kest {

void ReadingEngine::StartAtPage(PageNo page, const FlagTable& startFlags) {
    finishTransition();
    if (!isPage(page))
        return;
    // What a fresh start holds before its first page: a black screen and buffer, no page's
    // pictures, and nothing on screen or playing.
    const Image black = blackFrame();
    screen.setPicture(black);
    P.setPicture(black);
    bgImg = Image();
    chrImg = {};
    chrsImg = {};
    current = {};
    ++screenRevision;

    m = 0;
    f = 0;
    insu = 0;
    SetLines(LinesOp::LinesBorderOff);
    SetLines(LinesOp::LinesLeft);
    yazitusi1 = ArrowBox{true, 0};
    yazitusi2 = ArrowBox{false, 2};
    titlepic.shown = false;
    startlabel.shown = false;
    rl.shown = false;
    Lll.shown = false;
    for (LabelShown& slot : ls)
        slot.shown = false;

    flags = startFlags;
    GoToPage(page);
    // The start has no page before it for the backlog to show.
    history.fill(kEmptyHistory);
}

} // namespace kest
