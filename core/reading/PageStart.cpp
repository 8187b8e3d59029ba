// Readings that begin somewhere else than the title screen of a story folder: a story held in
// memory, and a start at any page with chosen flags (the editor's preview, a play-test).
#include "core/reading/AssetNames.h"
#include "core/reading/FlagRules.h"
#include "core/reading/Layout.h"
#include "core/reading/ReadingEngine.h"

namespace kest {

namespace {

Image blackFrame() {
    return Image(layout::kFrameWidth, layout::kFrameHeight);
}

} // namespace

ReadingEngine::ReadingEngine(Path folder, ReadingServices services, Story given)
    : story(std::move(given)), folder_(std::move(folder)), services_(std::move(services)) {
    const Image black = blackFrame();
    screen.setPicture(black);
    P.setPicture(black);
    Pic1.setPicture(black);
    bgmStatus = Bytes(16, ' ');
    LoadStartupPictures();
    titlepic.surface.setPicture(loadRequiredPicture(titlePictureFile()));
    ++titleRevision;
    history.fill(kEmptyHistory);
}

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
