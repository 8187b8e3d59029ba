/*
 * Composes each page's frame and shows it on the screen surface. GoToPage calls the steps in a
 * fixed order: WipeInBackground puts the new background onto `screen` in stripes; DrawBackground
 * and DrawCharacters build the frame in the back buffer P; PresentBuffer copies P to `screen`;
 * DrawOverlay then darkens P with the overlay and PresentBuffer shows the result. `current[0]`
 * holds the background number now on screen, so a page that keeps its background skips the wipe.
 */
#include "player/PlayerWindow.h"
#include "player/SurfaceBox.h"

#include <QScreen>

namespace kest {

namespace {

constexpr int kFrameWidth = PlayerWindow::kWidth;
constexpr int kFrameRows = PlayerWindow::kFrameHeight;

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

// The window is moved up by 22 twips on a 640 x 480 screen; at 15 twips per pixel that is
// 1.47 pixels, and a window moves by whole pixels.
constexpr int kTwipsPerPixel = 15;
constexpr int kRaiseTwips = 22;
// Rounds to the nearest pixel: (22 + 7) / 15 = 1.
int raisePixels() {
    return (kRaiseTwips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

} // namespace

void PlayerWindow::WipeInBackground() {
    bgPic.setPicture(bgImg);
    const std::uint8_t background = story.background[currentPage];
    // The same background is already on screen, so only `bgPic` is refreshed and no wipe is shown.
    if (current[0] == background)
        return;
    for (int pass = 0; pass < kWipePasses; ++pass) {
        for (int strip = 0; strip < kWipeBands; ++strip) {
            // Each band is 42 rows, and the passes step down it 3 rows at a time with 6-row
            // strips, so neighbouring passes overlap by 3 rows. For example, band 1 in pass 2
            // copies rows 48 to 53.
            const int y = pass * kWipeStep + strip * kWipeBandRows;
            blit(screen.image(), 0, y, kFrameWidth, kWipeStripRows, bgPic.image(), 0, y,
                 RasterOp::SRCCOPY);
        }
        if (env_.clock)
            env_.clock->sleep(10);
        // `repaint()` paints at once, so each pass is seen before the next wait.
        repaint();
    }
    // Set only after the wipe, so the check above compares against what is really on screen.
    current[0] = background;
}

void PlayerWindow::DrawBackground() {
    blit(P.image(), 0, 0, kFrameWidth, kFrameRows, bgPic.image(), 0, 0, RasterOp::SRCCOPY);
}

void PlayerWindow::DrawCharacters() {
    for (const CharacterPlace& place : kCharacterPlaces) {
        if (story.characters[currentPage][place.slot] == 0)
            continue;
        chrs.setPicture(chrsImg[place.slot]);
        chr.setPicture(chrImg[place.slot]);
        // The mask is ANDed first and the picture ORed over it, so the picture's colours land on
        // the pixels the mask cleared.
        blit(P.image(), place.x, 0, chrs.width(), chrs.height(), chrs.image(), 0, 0,
             RasterOp::SRCAND);
        blit(P.image(), place.x, 0, chr.width(), chr.height(), chr.image(), 0, 0,
             RasterOp::SRCPAINT);
    }
}

void PlayerWindow::DrawOverlay() {
    // Pic2 acts as the mask and Pic1 as the picture, in the same AND-then-OR order as the
    // characters.
    blit(P.image(), 0, 0, kFrameWidth, kFrameRows, Pic2.image(), 0, 0, RasterOp::SRCAND);
    blit(P.image(), 0, 0, kFrameWidth, kFrameRows, Pic1.image(), 0, 0, RasterOp::SRCPAINT);
}

void PlayerWindow::PresentBuffer() {
    blit(screen.image(), 0, 0, kFrameWidth, kFrameRows, P.image(), 0, 0, RasterOp::SRCCOPY);
    repaint();
}

void PlayerWindow::DarkenTitleScreen() {
    // P is used as scratch here, so the page frame it held is lost and must be drawn again before
    // the next PresentBuffer.
    blit(P.image(), 0, 0, kFrameWidth, kFrameRows, titlepic->surface().image(), 0, 0,
         RasterOp::SRCCOPY);
    DrawOverlay();
    blit(titlepic->surface().image(), 0, 0, kFrameWidth, kFrameRows, P.image(), 0, 0,
         RasterOp::SRCCOPY);
    titlepic->repaint();
}

void PlayerWindow::PlaceWindow() {
    if (!(windowFlags() & Qt::WindowStaysOnTopHint)) {
        // Changing window flags hides a Qt window, so it is shown again; the flag is set only
        // once.
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
    const QScreen* where = QWidget::screen();
    // Only a screen of exactly 640 x 480 moves the window, and then by raisePixels(), which is 1.
    if (where && where->geometry().size() == QSize(640, 480))
        move(x(), y() - raisePixels());
}

} // namespace kest
