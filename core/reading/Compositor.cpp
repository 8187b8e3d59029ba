// Composition of the frame, the strip wipe, and the frames of a page change.
#include "core/reading/Layout.h"
#include "core/reading/ReadingEngine.h"

namespace kest {

namespace {

constexpr int kFrameWidth = layout::kFrameWidth;
constexpr int kFrameRows = layout::kFrameHeight;

struct CharacterPlace {
    int slot;
    int x;
};
// Drawing order: right, centre, left, so that the left character lies in front.
constexpr CharacterPlace kCharacterPlaces[] = {{0, 340}, {2, 170}, {1, 0}};

constexpr int kWipePasses = 14;
constexpr int kWipeBands = 11;
constexpr int kWipeBandRows = 42;
constexpr int kWipeStep = 3;
constexpr int kWipeStripRows = 6;
constexpr int kWipePause = 10;
constexpr int kOverlayPause = 200;

} // namespace

void ReadingEngine::WipeInBackground() {
    bgPic.setPicture(bgImg);
    const std::uint8_t background = story.background[currentPage];
    if (current[0] == background)
        return;
    // Each pass renews six rows of every band after a pause; the window shows it at once.
    for (int pass = 0; pass < kWipePasses; ++pass)
        frames_.push_back({kWipePause, FrameStep::WipePass, pass});
    current[0] = background;
}

void ReadingEngine::DrawBackground() {
    blit(P.image(), 0, 0, kFrameWidth, kFrameRows, bgPic.image(), 0, 0, RasterOp::SRCCOPY);
}

void ReadingEngine::DrawCharacters() {
    for (const CharacterPlace& place : kCharacterPlaces) {
        if (story.characters[currentPage][place.slot] == 0)
            continue;
        chrs.setPicture(chrsImg[place.slot]);
        chr.setPicture(chrImg[place.slot]);
        blit(P.image(), place.x, 0, chrs.width(), chrs.height(), chrs.image(), 0, 0,
             RasterOp::SRCAND);
        blit(P.image(), place.x, 0, chr.width(), chr.height(), chr.image(), 0, 0,
             RasterOp::SRCPAINT);
    }
}

void ReadingEngine::DrawOverlay() {
    blit(P.image(), 0, 0, kFrameWidth, kFrameRows, Pic2.image(), 0, 0, RasterOp::SRCAND);
    blit(P.image(), 0, 0, kFrameWidth, kFrameRows, Pic1.image(), 0, 0, RasterOp::SRCPAINT);
}

void ReadingEngine::PresentBuffer() {
    blit(screen.image(), 0, 0, kFrameWidth, kFrameRows, P.image(), 0, 0, RasterOp::SRCCOPY);
    ++screenRevision;
}

void ReadingEngine::DarkenTitleScreen() {
    blit(P.image(), 0, 0, kFrameWidth, kFrameRows, titlepic.surface.image(), 0, 0,
         RasterOp::SRCCOPY);
    DrawOverlay();
    blit(titlepic.surface.image(), 0, 0, kFrameWidth, kFrameRows, P.image(), 0, 0,
         RasterOp::SRCCOPY);
    ++titleRevision;
}

int ReadingEngine::nextPause() const {
    return frames_.empty() ? 0 : frames_.front().pause;
}

void ReadingEngine::nextFrame() {
    if (frames_.empty())
        return;
    const PendingFrame frame = frames_.front();
    frames_.pop_front();
    switch (frame.step) {
    case FrameStep::WipePass:
        for (int strip = 0; strip < kWipeBands; ++strip) {
            const int y = frame.pass * kWipeStep + strip * kWipeBandRows;
            blit(screen.image(), 0, y, kFrameWidth, kWipeStripRows, bgPic.image(), 0, y,
                 RasterOp::SRCCOPY);
        }
        ++screenRevision;
        break;
    case FrameStep::Page:
        // The page without the text window, for the pause that follows.
        DrawBackground();
        DrawCharacters();
        PresentBuffer();
        break;
    case FrameStep::PageWithText:
        DrawOverlay();
        PresentBuffer();
        SetLines(LinesOp::LinesPageText);
        bgmTimer = true;
        UpdateForwardArrow();
        pageTextShown();
        break;
    }
}

void ReadingEngine::finishTransition() {
    while (!frames_.empty())
        nextFrame();
}

// After the wipe: background and characters at once, then, after the pause, the text window
// and the text (DrawBackground, DrawCharacters, PresentBuffer, the pause, DrawOverlay,
// PresentBuffer, the page's lines, bgmTimer on, UpdateForwardArrow).
void ReadingEngine::showPageFrames() {
    frames_.push_back({0, FrameStep::Page, 0});
    frames_.push_back({kOverlayPause, FrameStep::PageWithText, 0});
}

} // namespace kest
