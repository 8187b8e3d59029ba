#include "platform/Fonts.h"

#include <QFont>
#include <QStringList>

namespace kest {

void installFontSubstitutions() {
    // Substitutes are only consulted when the named family itself is not installed, so there is
    // no need to look through the font database here (which costs start-up time).
    QFont::insertSubstitutions(kMinchoFamily,
                               {QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝"),
                                QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
    QFont::insertSubstitutions(kGothicFamily,
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
}

} // namespace kest
