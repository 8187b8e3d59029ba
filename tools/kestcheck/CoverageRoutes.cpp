/*
 * Builds a short list of hand-testing routes from the exact exploration. Every reached page, and
 * every open choice with a real target, becomes a goal carrying its shortest route. Goals are
 * taken deepest first, and any goal whose last page or choice an earlier route already passed is
 * skipped. One Covered record is shared by both plays, so after-finishing routes only add what the
 * first play left out. Without an exact search there are no routes at all, and the text and JSON
 * forms say why.
 */
#include "tools/kestcheck/CoverageRoutes.h"

#include "tools/kestcheck/Report.h"
#include "tools/kestcheck/Words.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace kest::check {

namespace {

// A route to reach, with its length in steps as the key of the deepest-first order.
struct Goal {
    std::size_t depth = 0;
    Route route;
};

// Pages and choices already passed by some chosen route, over both plays.
struct Covered {
    std::array<bool, kPages> pages{};
    std::array<std::array<bool, kChoices>, kPages> choices{};

    // A route whose last step is a choice is judged by that choice, any other by the page it ends
    // on. For example, a goal for choice 2 on page 5 is skipped once any earlier route took that
    // choice on the way.
    bool covers(const Route& r) const {
        if (!r.steps.empty() && r.steps.back().move != kArrow)
            return choices[r.steps.back().page][r.steps.back().move];
        return pages[r.page];
    }
    void mark(const Route& r) {
        // Every route begins on page 0, even one with no steps.
        pages[0] = true;
        for (const Step& s : r.steps) {
            pages[s.page] = true;
            if (s.move != kArrow)
                choices[s.page][s.move] = true;
        }
        // An ending is no page, so only a real end page is marked.
        if (!r.ending && r.page >= 0)
            pages[r.page] = true;
    }
};

} // namespace

CoverageRoutes coverageRoutes(const Analysis& a) {
    CoverageRoutes out;
    // Routes are only built from complete explorations; the text and JSON forms then report the
    // state bound instead.
    if (!a.exact) {
        out.available = false;
        return out;
    }
    Covered covered;
    for (int play = 0; play < 2; ++play) {
        const Exploration& x = a.runs[play];
        // Deepest goals first: a long route passes many shallow goals on its way.
        std::vector<Goal> goals;
        for (int p = 0; p < kPages; ++p) {
            if (x.firstOnPage[p] != kNone) {
                Route r = x.routeTo(x.firstOnPage[p]);
                goals.push_back({r.steps.size(), std::move(r)});
            }
            // A choice never takable in this play, or whose target is no page, gives no goal,
            // since pressing it leads nowhere.
            for (int k = 0; k < kChoices; ++k) {
                const std::uint32_t s = x.choices[p][k].firstOpen;
                if (s == kNone || !isBranchTarget(a.story.branches[p][k]))
                    continue;
                Route r = x.routeTo(s);
                // The goal route ends by taking the choice itself, so its target page or the
                // ending becomes the route's end; a page-zero target maps to page 0.
                r.steps.push_back({p, k});
                const int target = a.story.branches[p][k];
                r.ending = target == kBranchEnding;
                r.page = target == kBranchPageZero ? 0 : target;
                goals.push_back({r.steps.size(), std::move(r)});
            }
        }
        // Stable, so goals of equal depth keep page order.
        std::stable_sort(goals.begin(), goals.end(),
                         [](const Goal& l, const Goal& r) { return l.depth > r.depth; });
        for (Goal& g : goals) {
            if (covered.covers(g.route))
                continue;
            covered.mark(g.route);
            out.routes.push_back({play, std::move(g.route)});
        }
    }
    return out;
}

QString routesText(const Analysis& a, const CoverageRoutes& routes) {
    if (!routes.available)
        return say(QT_TRANSLATE_NOOP(
                       "Checker", "routes: not available: the exact search stopped at %1 states\n"))
            .arg(a.options.maxStates);
    QString out;
    int n = 0;
    for (const CoverageRoute& r : routes.routes) {
        QStringList choices;
        for (const Step& s : r.route.steps)
            if (s.move != kArrow)
                choices << QStringLiteral("p%1 %2").arg(s.page).arg(
                    choiceLabel(a.story, s.page, s.move));
        out += say(QT_TRANSLATE_NOOP("Checker", "route %1 (%2): %3 → %4\n"))
                   .arg(++n)
                   .arg(playName(r.play))
                   .arg(choices.isEmpty() ? say(QT_TRANSLATE_NOOP("Checker", "forward arrow only"))
                                          : choices.join(QStringLiteral(", ")))
                   .arg(r.route.ending ? say(QT_TRANSLATE_NOOP("Checker", "ending"))
                                       : QStringLiteral("p%1").arg(r.route.page));
    }
    out += say(QT_TRANSLATE_NOOP(
                   "Checker", "%1 route(s); press the forward arrow wherever no choice is named\n"))
               .arg(n);
    return out;
}

QByteArray routesJson(const Analysis& a, const CoverageRoutes& routes) {
    QJsonObject root;
    root[QStringLiteral("available")] = routes.available;
    if (!routes.available)
        root[QStringLiteral("reason")] =
            QStringLiteral("the exact search stopped at %1 states").arg(a.options.maxStates);
    QJsonArray list;
    for (const CoverageRoute& r : routes.routes) {
        QJsonObject o;
        o[QStringLiteral("play")] =
            r.play == 0 ? QStringLiteral("firstPlay") : QStringLiteral("afterFinishing");
        o[QStringLiteral("steps")] = routeJson(r.route);
        if (r.route.ending)
            o[QStringLiteral("ends")] = QStringLiteral("ending");
        else
            o[QStringLiteral("ends")] = r.route.page;
        list.append(o);
    }
    root[QStringLiteral("routes")] = list;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace kest::check
