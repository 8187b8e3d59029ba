#pragma once

#include <QImage>

// The demo story's pictures, drawn in code. Every picture is 32-bit RGB. Drawing text needs a
// QGuiApplication.
namespace kest::assets {

constexpr int kDemoBackgroundCount = 6; // bg1 .. bg6
constexpr int kDemoCharacterCount = 4;  // ch1 .. ch4 with ch1s .. ch4s
constexpr int kDemoArrowCount = 4;      // yazirus1 .. yazirus4

// 640 x 480 title picture, "ことりの森" over a clearing in a wood; the clearing around the two
// title labels (x 248..380, y 312..395) is calm and light.
QImage titlePicture();
// 640 x 480 ending picture, "おわり" over an evening sky.
QImage endPicture();
// 640 x 480 backgrounds: 1 sky and hills, 2 a room, 3 a street at dusk, 4 a forest, 5 a night
// sky, 6 the seaside. Null for any other number.
QImage backgroundPicture(int number);
// 300 x 480 character pictures 1 .. 4: the colour picture is black outside the figure and never
// black inside it; the mask is white outside the figure and black on it, so that the mask's
// black is exactly the colour picture's non-black. Null for any other number.
QImage characterPicture(int number);
QImage characterMask(int number);
// 64 x 32 arrows: 1 forward, 2 forward pressed, 3 back, 4 back pressed. Null otherwise.
QImage arrowPicture(int number);
// 640 x 480 overlay mask: white, with every other pixel black over the text window
// (y 8 .. 440), which darkens the page behind the text.
QImage overlayMask();

} // namespace kest::assets
