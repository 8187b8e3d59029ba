// The branch panel's share of the page copies: branch targets and the eight rule bytes of each
// choice, and the signed display of the effect deltas.
#include "editor/EditorWindow.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

namespace kest {

namespace {

QString number(int value) {
    return QString::number(value);
}

} // namespace

void EditorWindow::DeltaLabelRule(int j) {
    const int delta = flag_k2s[j]->value() - kDeltaZero;
    flag_k2[j]->setText(delta > 0 ? QLatin1Char('+') + number(delta) : number(delta));
}

void EditorWindow::RefreshDeltaLabels() {
    for (int j = 0; j < kRulePairs; ++j)
        DeltaLabelRule(j);
}

void EditorWindow::StoreRules(Story& into, PageNo page) const {
    // A delta label reads "+5" or "5" alike; both are the stored byte minus 128.
    const auto byteOf = [](const QLabel* label, int offset) {
        return static_cast<std::uint8_t>(label->text().toInt() + offset);
    };
    for (int c = 0; c < kChoices; ++c) {
        auto& r = into.rules;
        const int first = 2 * c;
        const int second = 2 * c + 1;
        r[0][page][c] = byteOf(flag_z[first], 0);
        r[1][page][c] = byteOf(flag_z[second], 0);
        r[2][page][c] = byteOf(flag_z2[first], 0);
        r[3][page][c] = byteOf(flag_z2[second], 0);
        r[4][page][c] = byteOf(flag_k[first], 0);
        r[5][page][c] = byteOf(flag_k[second], 0);
        r[6][page][c] = byteOf(flag_k2[first], kDeltaZero);
        r[7][page][c] = byteOf(flag_k2[second], kDeltaZero);
    }
}

void EditorWindow::SetRuleBar(QScrollBar* bar, int value) {
    if (value <= bar->maximum()) {
        bar->setValue(value);
        return;
    }
    // A flag number beyond what the bar offers comes only from a file written elsewhere: the bar
    // goes to its end, and the label keeps the stored number so that the byte is stored back as it
    // was read.
    const QSignalBlocker quiet(bar);
    bar->setValue(value);
}

void EditorWindow::ShowRules() {
    for (int c = 0; c < kChoices; ++c) {
        const ChoiceRule rule = story.rule(currentPage, c);
        const int first = 2 * c;
        const int second = 2 * c + 1;
        flag_z[first]->setText(number(rule.minFlag));
        flag_z[second]->setText(number(rule.maxFlag));
        flag_z2[first]->setText(number(rule.minValue));
        flag_z2[second]->setText(number(rule.maxValue));
        flag_k[first]->setText(number(rule.addFlag1));
        flag_k[second]->setText(number(rule.addFlag2));
        flag_k2[first]->setText(number(rule.addDelta1 - kDeltaZero));
        flag_k2[second]->setText(number(rule.addDelta2 - kDeltaZero));

        SetRuleBar(flag_zs[first], rule.minFlag);
        SetRuleBar(flag_zs[second], rule.maxFlag);
        SetRuleBar(flag_z2s[first], rule.minValue);
        SetRuleBar(flag_z2s[second], rule.maxValue);
        SetRuleBar(flag_ks[first], rule.addFlag1);
        SetRuleBar(flag_ks[second], rule.addFlag2);
        SetRuleBar(flag_k2s[first], rule.addDelta1);
        SetRuleBar(flag_k2s[second], rule.addDelta2);
    }
}

} // namespace kest
