#pragma once

#include <QString>

namespace kest {

// The programs name their faces as "ＭＳ Ｐ明朝" and "ＭＳ Ｐゴシック". Where those families are
// not installed, they are drawn with metric-close proportional Japanese faces, so that Japanese
// text never shows as boxes. Call once after the application object exists.
void installFontSubstitutions();

inline const QString kMinchoFamily = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString kGothicFamily = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace kest
