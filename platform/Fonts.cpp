#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace kest {

void installFontSubstitutions() {
    const QStringList families = QFontDatabase::families();
    if (!families.contains(kMinchoFamily))
        QFont::insertSubstitutions(
            kMinchoFamily, {QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝"),
                            QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
    if (!families.contains(kGothicFamily))
        QFont::insertSubstitutions(
            kGothicFamily, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                            QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
}

} // namespace kest
