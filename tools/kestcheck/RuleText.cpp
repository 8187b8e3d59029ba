/*
 * Renders a choice rule's conditions and effects as short comma-joined phrases, each empty when
 * the rule has none.
 */
#include "tools/kestcheck/RuleText.h"

#include "tools/kestcheck/Words.h"

#include <QStringList>

namespace kest::check {

// Positive deltas get an explicit "+"; negatives carry their own "-", and zero prints as "0".
QString signedText(int delta) {
    return (delta > 0 ? QStringLiteral("+") : QString()) + QString::number(delta);
}

QString conditionText(const ChoiceRule& rule) {
    QStringList parts;
    // Flag number 0 stands for no bound, so only the bounds that are set get listed.
    if (rule.minFlag != 0)
        parts << say(QT_TRANSLATE_NOOP("Checker", "flag %1 >= %2"))
                     .arg(rule.minFlag)
                     .arg(rule.minValue);
    if (rule.maxFlag != 0)
        parts << say(QT_TRANSLATE_NOOP("Checker", "flag %1 <= %2"))
                     .arg(rule.maxFlag)
                     .arg(rule.maxValue);
    return parts.join(QStringLiteral(", "));
}

QString effectText(const ChoiceRule& rule) {
    QStringList parts;
    // Deltas are stored offset by kDeltaZero, so a stored kDeltaZero + 10 prints as "+10". A flag
    // of 0 or a zero delta means no effect.
    if (rule.addFlag1 != 0 && rule.addDelta1 != kDeltaZero)
        parts << say(QT_TRANSLATE_NOOP("Checker", "flag %1 %2"))
                     .arg(rule.addFlag1)
                     .arg(signedText(rule.addDelta1 - kDeltaZero));
    if (rule.addFlag2 != 0 && rule.addDelta2 != kDeltaZero)
        parts << say(QT_TRANSLATE_NOOP("Checker", "flag %1 %2"))
                     .arg(rule.addFlag2)
                     .arg(signedText(rule.addDelta2 - kDeltaZero));
    // Without conditions the threshold bytes set a flag directly.
    if (!rule.conditioned() && rule.minValue != 0)
        parts << say(QT_TRANSLATE_NOOP("Checker", "flag %1 := %2"))
                     .arg(rule.minValue)
                     .arg(rule.maxValue);
    return parts.join(QStringLiteral(", "));
}

} // namespace kest::check
