#pragma once

#include "core/text/Text.h"

namespace kest {

// Picture and music files of a page, relative to the program's folder. The player loads them and
// the story checker looks for them, so both form the names here. Numbers are plain decimal.

inline constexpr int kTitleBackground = 0; // background 0 shows the title picture
inline constexpr int kEndBackground = 31;  // background 31 shows the ending picture

Text titlePictureFile(); // gra/title.bmp, required
Text endPictureFile();   // gra/end.bmp, required
Text overlayFile();      // gra/amikake.bmp
Text arrowFile(int i);   // gra/yazirus<i + 1>.bmp, i = 0..3

// gra/title.bmp for 0, gra/end.bmp for 31, gra/bg<n>.bmp otherwise.
Text backgroundFile(int n);
// Title and ending backgrounds are loaded without an existence test; the others only when present.
bool backgroundRequired(int n);

Text characterFile(int n);     // gra/ch<n>.bmp
Text characterMaskFile(int n); // gra/ch<n>s.bmp
Text musicFile(int n);         // bgm/bgm<n>.mid

} // namespace kest
