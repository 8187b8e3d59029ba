/*
 * Turns an Analysis into a text report for authors and an indented JSON report for machines. Both
 * draw the same figures: state counts per play, whether the bound stopped the search, pages
 * reached, flag ranges, findings with their routes, and the error and warning counts. Ranges and
 * reached pages come from the exact runs when both plays were explored completely, otherwise from
 * the over-approximation, and both outputs say which.
 */
#include "tools/kestcheck/Report.h"

#include "platform/QtText.h"
#include "tools/kestcheck/Words.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kest::check {

namespace {

// Gives each flag's [lowest, highest] value in the play. approx[play] is read only when the
// analysis is not exact, the case in which it is filled.
std::array<std::array<int, 2>, kFlagCount> flagRange(const Analysis& a, int play) {
    std::array<std::array<int, 2>, kFlagCount> r{};
    for (int f = 0; f < kFlagCount; ++f) {
        if (a.exact)
            r[f] = {a.runs[play].flagMin[f], a.runs[play].flagMax[f]};
        else
            r[f] = {a.approx[play]->range[f].lo, a.approx[play]->range[f].hi};
    }
    return r;
}

// Adds one for each page that reached() confirms for the play.
int reachedCount(const Analysis& a, int play) {
    int n = 0;
    for (int p = 0; p < kPages; ++p)
        n += a.reached(p, play);
    return n;
}

// JSON keys of the two plays, indexed by play 0 and 1.
const std::array<QString, 2> kPlayKeys{QStringLiteral("firstPlay"),
                                       QStringLiteral("afterFinishing")};

} // namespace

QString textReport(const Analysis& a, const QString& source) {
    QString out;
    out += QStringLiteral("%1: 「%2」\n").arg(source, toQString(a.story.title));
    for (int play = 0; play < 2; ++play) {
        // A play's state count is marked partial when its search hit the bound, and the pages
        // reached are marked as an upper limit when the analysis is not exact.
        out +=
            say(QT_TRANSLATE_NOOP("Checker", "%1: %2 states%3, %4 pages reached%5\n"))
                .arg(playName(play))
                .arg(a.runs[play].states.size())
                .arg(a.runs[play].complete ? QString()
                                           : say(QT_TRANSLATE_NOOP("Checker", " (bound reached)")))
                .arg(reachedCount(a, play))
                .arg(a.exact ? QString() : say(QT_TRANSLATE_NOOP("Checker", " (at most)")));
    }
    if (a.options.assetFolder.isEmpty())
        out += say(
            QT_TRANSLATE_NOOP("Checker", "pictures and music: not checked (no story folder)\n"));
    for (const Finding& f : a.findings) {
        out += QStringLiteral("\n%1: %2").arg(severityName(f.severity), f.message);
        // Endings carry no play tag. Other findings show the plays they hold in, unless they do
        // not depend on the play.
        if (!playsName(f.plays).isEmpty() && f.kind != QLatin1String("ending"))
            out += QStringLiteral(" [%1]").arg(playsName(f.plays));
        if (f.approximate)
            out += say(QT_TRANSLATE_NOOP("Checker", " [approximate]"));
        out += u'\n';
        if (!f.detail.isEmpty())
            out += QStringLiteral("  %1\n").arg(f.detail);
        if (f.route)
            out += say(QT_TRANSLATE_NOOP("Checker", "  route: %1\n"))
                       .arg(routeText(a.story, *f.route));
    }
    out += u'\n';
    for (int play = 0; play < 2; ++play) {
        const auto r = flagRange(a, play);
        QStringList parts;
        // Flag 0 is left out, and so is any flag whose highest value is 0, since it stays 0
        // throughout. For example, flag 3 seen from 0 to 12 prints "3: 0..12".
        for (int f = 1; f < kFlagCount; ++f)
            if (r[f][1] > 0)
                parts << QStringLiteral("%1: %2..%3").arg(f).arg(r[f][0]).arg(r[f][1]);
        out += say(QT_TRANSLATE_NOOP("Checker", "flag ranges, %1%2: %3\n"))
                   .arg(playName(play),
                        a.exact ? QString() : say(QT_TRANSLATE_NOOP("Checker", " (approximate)")),
                        parts.isEmpty() ? say(QT_TRANSLATE_NOOP("Checker", "all flags stay 0"))
                                        : parts.join(QStringLiteral(", ")));
    }
    out += say(QT_TRANSLATE_NOOP("Checker", "empty pages never reached: %1\n"))
               .arg(a.emptyUnreached());
    out += say(QT_TRANSLATE_NOOP("Checker", "%1 error(s), %2 warning(s)\n"))
               .arg(a.count(Severity::Error))
               .arg(a.count(Severity::Warning));
    return out;
}

QJsonArray routeJson(const Route& route) {
    QJsonArray steps;
    for (const Step& s : route.steps) {
        QJsonObject o{{QStringLiteral("page"), s.page}};
        // Each step names its page and either the forward arrow or the choice index, never both.
        if (s.move == kArrow)
            o[QStringLiteral("arrow")] = true;
        else
            o[QStringLiteral("choice")] = s.move;
        steps.append(o);
    }
    return steps;
}

QByteArray jsonReport(const Analysis& a, const QString& source) {
    QJsonObject root;
    root[QStringLiteral("story")] = source;
    root[QStringLiteral("title")] = toQString(a.story.title);
    root[QStringLiteral("exact")] = a.exact;
    // Stored as a double, the number type JSON holds.
    root[QStringLiteral("maxStates")] = static_cast<double>(a.options.maxStates);
    root[QStringLiteral("assetsChecked")] = !a.options.assetFolder.isEmpty();
    QJsonObject plays;
    for (int play = 0; play < 2; ++play) {
        QJsonObject o;
        o[QStringLiteral("states")] = static_cast<double>(a.runs[play].states.size());
        o[QStringLiteral("complete")] = a.runs[play].complete;
        QJsonArray reached;
        for (int p = 0; p < kPages; ++p)
            if (a.reached(p, play))
                reached.append(p);
        o[QStringLiteral("pagesReached")] = reached;
        QJsonArray ranges;
        for (const auto& r : flagRange(a, play))
            ranges.append(QJsonArray{r[0], r[1]});
        o[QStringLiteral("flagRanges")] = ranges;
        plays[kPlayKeys[play]] = o;
    }
    root[QStringLiteral("plays")] = plays;
    QJsonArray findings;
    for (const Finding& f : a.findings) {
        QJsonObject o;
        o[QStringLiteral("severity")] = severityName(f.severity);
        o[QStringLiteral("kind")] = f.kind;
        // Page and choice appear only when set: page -1 and choice -2 mean none, and kArrow
        // becomes "arrow".
        if (f.page >= 0)
            o[QStringLiteral("page")] = f.page;
        if (f.choice == kArrow)
            o[QStringLiteral("arrow")] = true;
        else if (f.choice >= 0)
            o[QStringLiteral("choice")] = f.choice;
        o[QStringLiteral("message")] = f.message;
        if (!f.detail.isEmpty())
            o[QStringLiteral("detail")] = f.detail;
        QJsonArray which;
        // plays is a bit mask, with bit 0 for the first play and bit 1 for after finishing, so 3
        // lists both keys.
        for (int play = 0; play < 2; ++play)
            if (f.plays & (1 << play))
                which.append(kPlayKeys[play]);
        if (!which.isEmpty())
            o[QStringLiteral("plays")] = which;
        o[QStringLiteral("approximate")] = f.approximate;
        if (f.route) {
            o[QStringLiteral("route")] = routeJson(*f.route);
            // routeEnds is "ending" when the last step shows the ending screen, otherwise the
            // final page.
            if (f.route->ending)
                o[QStringLiteral("routeEnds")] = QStringLiteral("ending");
            else if (f.route->page >= 0)
                o[QStringLiteral("routeEnds")] = f.route->page;
        }
        findings.append(o);
    }
    root[QStringLiteral("findings")] = findings;
    root[QStringLiteral("errors")] = a.count(Severity::Error);
    root[QStringLiteral("warnings")] = a.count(Severity::Warning);
    root[QStringLiteral("emptyPagesUnreached")] = a.emptyUnreached();
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace kest::check
