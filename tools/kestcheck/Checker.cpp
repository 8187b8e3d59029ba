/*
 * Analyses a story for problems and for the endings and routes it offers. analyse explores both
 * plays exactly and falls back to the per-page flag ranges of approximate when either exploration
 * stops early. Static byte checks, unused flag changes, reachability findings (exact or
 * approximate) and, optionally, missing asset files all feed one Collector, which merges repeats
 * across plays. The collected list is then ordered by severity. The remaining public functions
 * answer queries on the finished Analysis and turn pages, choices, plays and routes into display
 * text.
 */
#include "tools/kestcheck/Checker.h"

#include "core/reading/AssetNames.h"
#include "platform/FileProbe.h"
#include "platform/QtText.h"
#include "tools/kestcheck/RuleText.h"
#include "tools/kestcheck/Words.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <map>

namespace kest::check {

namespace {

// Lists only nonzero flags from 1 up to but not including kClearedFlag, in ascending order. For
// example, flags[3]=2 and flags[5]=1 give "flags 3=2 5=1". Flag 0 and flags from kClearedFlag on
// are never shown, even when nonzero.
QString flagsText(const FlagTable& flags) {
    QStringList parts;
    for (int f = 1; f < kClearedFlag; ++f)
        if (flags[f] != 0)
            parts << QStringLiteral("%1=%2").arg(f).arg(flags[f]);
    return parts.isEmpty() ? say(QT_TRANSLATE_NOOP("Checker", "all flags 0"))
                           : say(QT_TRANSLATE_NOOP("Checker", "flags ")) + parts.join(u' ');
}

// The texts of the findings that the exact walk and the approximate one both report.
QString unreachablePageText(int p) {
    return say(QT_TRANSLATE_NOOP("Checker",
                                 "page %1 holds text or settings but no route reaches it"))
        .arg(p);
}

// choiceLabel and conditionText fill the second and third placeholders in one arg call, so a '%'
// sequence inside the choice text is not itself replaced by the condition.
QString neverOpenText(const Story& story, int p, int k, const ChoiceRule& r) {
    return say(QT_TRANSLATE_NOOP("Checker", "page %1 %2 is never open: %3 never holds"))
        .arg(p)
        .arg(choiceLabel(story, p, k), conditionText(r));
}

QString alwaysOpenText(const Story& story, int p, int k, const ChoiceRule& r) {
    return say(QT_TRANSLATE_NOOP("Checker", "page %1 %2 is conditioned (%3) but always open"))
        .arg(p)
        .arg(choiceLabel(story, p, k), conditionText(r));
}

// The cut point follows the sign of the delta alone: a delta of -3 reads "cut at 0", and a delta
// of +3 reads "cut at 255".
QString clampText(const Story& story, int p, int k, int flag, int delta) {
    return say(QT_TRANSLATE_NOOP("Checker",
                                 "page %1 %2: the change %3 of flag %4 is always cut at %5"))
        .arg(p)
        .arg(choiceLabel(story, p, k), signedText(delta))
        .arg(flag)
        .arg(delta < 0 ? 0 : 255);
}

// Findings keyed by what they are about, so that one found in both plays is reported once, with
// the first play's route.
class Collector {
public:
    // The key holds kind, page, choice and message, but not severity, detail or route. A repeat
    // therefore only ORs its play bits into the first entry, which keeps its own route and detail.
    // For example, a soft-lock on page 12 added with kFirstPlay and then with kAfterFinishing ends
    // up as one finding carrying both bits.
    void add(Finding f) {
        const QString key =
            QStringLiteral("%1/%2/%3/%4").arg(f.kind).arg(f.page).arg(f.choice).arg(f.message);
        auto it = index_.find(key);
        if (it != index_.end()) {
            list_[it->second].plays |= f.plays;
            return;
        }
        // The stored position is the list size before the push, which is exactly the slot the new
        // finding takes.
        index_[key] = list_.size();
        list_.push_back(std::move(f));
    }
    // Meant to be called once, after every add: index_ keeps its positions while the list itself
    // is moved out.
    std::vector<Finding> take() { return std::move(list_); }

private:
    std::map<QString, std::size_t> index_;
    std::vector<Finding> list_;
};

// plays defaults to 0 for findings that do not belong to one play. Route, detail and approximate
// keep Finding's defaults unless the caller sets them.
Finding make(Severity s, const char* kind, int page, int choice, QString message, int plays = 0) {
    Finding f;
    f.severity = s;
    f.kind = QString::fromLatin1(kind);
    f.page = page;
    f.choice = choice;
    f.message = std::move(message);
    f.plays = plays;
    return f;
}

// Checks each active choice's raw rule bytes without playing the story, so these findings come out
// the same in exact and approximate mode. The choice index k is stored as the finding's choice.
void staticFindings(const Story& story, Collector& out) {
    for (int p = 0; p < kPages; ++p) {
        for (int k = 0; k < kChoices; ++k) {
            if (!choiceActive(story, p, k))
                continue;
            const int target = story.branches[p][k];
            const ChoiceRule r = story.rule(p, k);
            if (!isBranchTarget(target))
                out.add(
                    make(Severity::Error, "bad-target", p, k,
                         say(QT_TRANSLATE_NOOP("Checker",
                                               "page %1 choice %2 branches to %3, which is no page "
                                               "(0..301): pressing it does nothing"))
                             .arg(p)
                             .arg(k)
                             .arg(target)));
            // The labels stay untranslated marks here; say() translates the one that is used when
            // the message is built.
            const std::array<std::pair<int, const char*>, 4> flagBytes{
                {{r.minFlag, QT_TRANSLATE_NOOP("Checker", "at-least condition")},
                 {r.maxFlag, QT_TRANSLATE_NOOP("Checker", "at-most condition")},
                 {r.addFlag1, QT_TRANSLATE_NOOP("Checker", "first effect")},
                 {r.addFlag2, QT_TRANSLATE_NOOP("Checker", "second effect")}}};
            for (const auto& [flag, what] : flagBytes)
                if (flag >= kFlagCount)
                    out.add(make(
                        Severity::Error, "bad-flag", p, k,
                        say(QT_TRANSLATE_NOOP("Checker",
                                              "page %1 choice %2: the %3 names flag %4; there are "
                                              "flags 0..11 only (it reads 0, a change is lost)"))
                            .arg(p)
                            .arg(k)
                            .arg(say(what))
                            .arg(flag)));
            // An unconditioned choice reads minValue as a flag number and maxValue as the value to
            // give it. untestedFlags likewise counts minValue as a changed flag.
            if (!r.conditioned() && r.minValue >= kFlagCount)
                out.add(make(
                    Severity::Warning, "bad-setting", p, k,
                    say(QT_TRANSLATE_NOOP("Checker",
                                          "page %1 choice %2 is not conditioned, so its thresholds "
                                          "set flag %3 to %4; there is no flag %3: nothing is set"))
                        .arg(p)
                        .arg(k)
                        .arg(r.minValue)
                        .arg(r.maxValue)));
            // The ending picture ignores clicks while the page on screen is page 0.
            if (p == 0 && target == kBranchEnding)
                out.add(make(
                    Severity::Error, "ending-on-page-0", p, k,
                    say(QT_TRANSLATE_NOOP("Checker",
                                          "page 0 choice %1 shows the ending from page 0, where a "
                                          "click on the ending picture does nothing: the reader "
                                          "cannot finish and the story is never recorded as "
                                          "finished"))
                        .arg(k)));
            // The protected text pads every line with blanks, so a line of blanks is an empty one.
            if (toQString(story.lines[p][kFirstChoiceLine + k]).trimmed().isEmpty())
                out.add(make(
                    Severity::Error, "empty-choice-line", p, k,
                    say(QT_TRANSLATE_NOOP("Checker",
                                          "page %1 choice %2 stands on an empty line: the reader "
                                          "sees nothing to press"))
                        .arg(p)
                        .arg(k)));
        }
    }
}

// Flags that choices change but no condition ever reads: the changes have no consequence.
void untestedFlags(const Story& story, Collector& out) {
    // changedOn keeps the first page on which a flag changes, or -1 if it never does. Pages are
    // scanned in ascending order, so the first page is the lowest one.
    std::array<bool, kFlagCount> tested{};
    std::array<int, kFlagCount> changedOn{};
    changedOn.fill(-1);
    for (int p = 0; p < kPages; ++p)
        for (int k = 0; k < kChoices; ++k) {
            if (!choiceActive(story, p, k))
                continue;
            const ChoiceRule r = story.rule(p, k);
            // Flag 0 and out-of-range flag numbers are ignored both as tests and as changes, so
            // flag 0 is never reported.
            for (int f : {int(r.minFlag), int(r.maxFlag)})
                if (f > 0 && f < kFlagCount)
                    tested[f] = true;
            std::vector<int> changed;
            if (r.addDelta1 != kDeltaZero)
                changed.push_back(r.addFlag1);
            if (r.addDelta2 != kDeltaZero)
                changed.push_back(r.addFlag2);
            // An unconditioned rule sets the flag named by minValue, so that counts as a change
            // just like a nonzero delta.
            if (!r.conditioned() && r.minValue != 0)
                changed.push_back(r.minValue);
            for (int f : changed)
                if (f > 0 && f < kFlagCount && changedOn[f] < 0)
                    changedOn[f] = p;
        }
    // The finding is placed on the page of the first change. It uses choice -2, as every
    // page-level finding here does.
    for (int f = 1; f < kFlagCount; ++f)
        if (changedOn[f] >= 0 && !tested[f])
            out.add(
                make(Severity::Note, "untested-flag", changedOn[f], -2,
                     say(QT_TRANSLATE_NOOP("Checker",
                                           "flag %1 is changed (first on page %2) but no condition "
                                           "tests it"))
                         .arg(f)
                         .arg(changedOn[f])));
}

// Every ending the story offers: page 300's arrow when the page is used or reached, and every
// choice that branches to 300.
std::vector<std::pair<int, int>> possibleEndings(const Story& story, bool reached300) {
    // arrow300 stays true only while no choice on page kBranchEnding is active. The result lists
    // each choice that branches to kBranchEnding, in page then choice order, and finally the arrow
    // entry (kBranchEnding, kArrow) if it applies.
    std::vector<std::pair<int, int>> endings;
    bool arrow300 = true;
    for (int k = 0; k < kChoices; ++k) {
        arrow300 = arrow300 && !choiceActive(story, kBranchEnding, k);
    }
    for (int p = 0; p < kPages; ++p)
        for (int k = 0; k < kChoices; ++k)
            if (choiceActive(story, p, k) && story.branches[p][k] == kBranchEnding)
                endings.emplace_back(p, k);
    if (arrow300 && (reached300 || pageUsed(story, kBranchEnding)))
        endings.emplace_back(kBranchEnding, kArrow);
    return endings;
}

QString endingName(const Story& story, int page, int move) {
    return move == kArrow
               ? say(QT_TRANSLATE_NOOP("Checker", "the ending after page %1 (forward arrow)"))
                     .arg(page)
               : say(QT_TRANSLATE_NOOP("Checker", "the ending by page %1 %2"))
                     .arg(page)
                     .arg(choiceLabel(story, page, move));
}

// Caches one existence answer per relative path. A background or character used on many pages is
// therefore probed on disk only once.
class AssetProbe {
public:
    explicit AssetProbe(QString folder) : folder_(std::move(folder)) {}
    bool has(const QString& relative) {
        auto it = cache_.find(relative);
        if (it == cache_.end())
            it = cache_.emplace(relative, FileExists(QDir(folder_).filePath(relative))).first;
        return it->second;
    }

private:
    QString folder_;
    std::map<QString, bool> cache_;
};

// What the screen keeps when a page's file is absent: the picture of the last page on the route
// whose file was there.
QString keptText(const std::vector<int>& pages, const std::function<QString(int)>& fileOf,
                 AssetProbe& probe, const QString& what) {
    // Walks the route from the most recent page backwards. Pages whose file name is empty, or
    // whose file is absent, are skipped. For route pages [0, 4, 9] where page 9's file is absent
    // and page 4's is present, the text names page 4.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        const QString file = fileOf(*it);
        if (!file.isEmpty() && probe.has(file))
            return say(QT_TRANSLATE_NOOP(
                           "Checker", "%1 keeps the picture of page %2 (%3) on the shortest route"))
                .arg(what)
                .arg(*it)
                .arg(file);
    }
    return say(QT_TRANSLATE_NOOP("Checker", "%1 stays empty on the shortest route")).arg(what);
}

// The title picture is always checked. The ending picture is checked only if some ending is
// possible in either play. Every page reached in some play is then checked for its background, its
// character pictures and masks, and its music.
void assetFindings(const Analysis& a, Collector& out) {
    const Story& story = a.story;
    AssetProbe probe(a.options.assetFolder);
    if (!probe.has(toQString(titlePictureFile())))
        out.add(
            make(Severity::Error, "missing-picture", -1, -2,
                 say(QT_TRANSLATE_NOOP("Checker", "%1 is missing: the title screen has no picture"))
                     .arg(toQString(titlePictureFile()))));
    // In exact mode an ending counts if either run has a state for it. In approximate mode it
    // counts if either approximation may end there, using the page * 4 + move + 1 index that
    // Approximation uses.
    bool anyEnding = false;
    for (int p = 0; p < kPages; ++p)
        for (int m = kArrow; m < kChoices; ++m)
            for (int play = 0; play < 2; ++play)
                anyEnding = anyEnding || (a.exact ? a.runs[play].ending(p, m) != kNone
                                                  : a.approx[play]->mayEnd[p * 4 + m + 1]);
    if (anyEnding && !probe.has(toQString(endPictureFile())))
        out.add(make(
            Severity::Error, "missing-picture", -1, -2,
            say(QT_TRANSLATE_NOOP("Checker", "%1 is missing: the ending screen has no picture"))
                .arg(toQString(endPictureFile()))));

    for (int p = 0; p < kPages; ++p) {
        if (!a.reachedAtAll(p))
            continue;
        // The first play is preferred whenever it reaches p; otherwise the page is reached only
        // after finishing.
        const int play = a.reached(p, 0) ? 0 : 1;
        std::optional<Route> route;
        std::vector<int> before; // pages shown before p on the route, oldest first
        // Routes exist only in exact mode. The route leads to the first state seen on p, and its
        // steps give the pages that were left before arriving there.
        if (a.exact) {
            route = a.runs[play].routeTo(a.runs[play].firstOnPage[p]);
            for (const Step& s : route->steps)
                before.push_back(s.page);
        }
        // Every asset finding is an error. It is marked approximate outside exact mode and carries
        // the route, which is empty in approximate mode.
        auto add = [&](const char* kind, QString message) {
            Finding f = make(Severity::Error, kind, p, -2, std::move(message));
            f.approximate = !a.exact;
            f.route = route;
            out.add(std::move(f));
        };
        const int bg = story.background[p];
        const QString bgFile = toQString(backgroundFile(bg));
        if (!probe.has(bgFile) && !backgroundRequired(bg)) {
            // Without a route there is no earlier page to name, so approximate mode describes the
            // kept picture in general terms.
            const QString kept =
                a.exact ? keptText(
                              before,
                              [&](int q) { return toQString(backgroundFile(story.background[q])); },
                              probe, say(QT_TRANSLATE_NOOP("Checker", "the background")))
                        : say(QT_TRANSLATE_NOOP("Checker",
                                                "the background keeps the previous picture"));
            add("missing-picture", say(QT_TRANSLATE_NOOP("Checker", "page %1: %2 is missing; %3"))
                                       .arg(p)
                                       .arg(bgFile, kept));
        }
        for (int slot = 0; slot < kChoices; ++slot) {
            // A character number of 0 leaves the slot empty, and nothing is checked for it.
            const int n = story.characters[p][slot];
            if (n == 0)
                continue;
            // Each character is checked twice, once for its picture and once for its mask, and
            // each missing file gets its own finding.
            for (const bool mask : {false, true}) {
                // fileOf reads the same slot on page q, so the kept picture is the last earlier
                // page whose file for that slot exists.
                const auto fileOf = [&](int q) {
                    const int m = story.characters[q][slot];
                    return toQString(mask ? characterMaskFile(m) : characterFile(m));
                };
                const QString file = fileOf(p);
                if (probe.has(file))
                    continue;
                const QString what = say(QT_TRANSLATE_NOOP("Checker", "slot %1")).arg(slot);
                const QString kept =
                    a.exact
                        ? keptText(before, fileOf, probe, what)
                        : what + say(QT_TRANSLATE_NOOP("Checker", " keeps the previous picture"));
                add("missing-picture",
                    say(QT_TRANSLATE_NOOP("Checker", "page %1: %2 is missing; %3"))
                        .arg(p)
                        .arg(file, kept));
            }
        }
        // A bgm of 0 means the page has no music, and no file is looked for.
        if (story.bgm[p] != 0 && !probe.has(toQString(musicFile(story.bgm[p]))))
            add("missing-music",
                say(QT_TRANSLATE_NOOP("Checker", "page %1: %2 is missing; the page is silent"))
                    .arg(p)
                    .arg(toQString(musicFile(story.bgm[p]))));
    }
}

// Works from the two complete explorations. It reports soft-locks (one per page per play), at most
// one endless-loop finding per play, pages reached in neither play or in only one, every possible
// ending, and per-choice findings on reached pages: never open, always open, and effects that are
// always clamped.
void exactFindings(const Analysis& a, Collector& out) {
    const Story& story = a.story;
    for (int play = 0; play < 2; ++play) {
        const Exploration& x = a.runs[play];
        const int bit = play == 0 ? kFirstPlay : kAfterFinishing;
        std::array<bool, kPages> locked{};
        for (std::uint32_t s : x.softLocks) {
            const State& st = x.states[s];
            // Only the first soft-lock state on each page, in softLocks order, is reported,
            // together with its flags and route.
            if (locked[st.page])
                continue;
            locked[st.page] = true;
            // If some choice is takable with the state's flags even though the state is a
            // soft-lock, the message blames where the open choices lead. Otherwise it says every
            // choice is closed.
            bool broken = false;
            for (int k = 0; k < kChoices; ++k)
                broken = broken || choiceTakable(story, st.page, k, st.flags);
            Finding f = make(
                Severity::Error, "soft-lock", st.page, -2,
                say(QT_TRANSLATE_NOOP("Checker",
                                      "page %1: %2 and there is no forward arrow; the reader "
                                      "can only quit or load"))
                    .arg(st.page)
                    .arg(broken ? say(QT_TRANSLATE_NOOP("Checker", "the open choices lead nowhere"))
                                : say(QT_TRANSLATE_NOOP("Checker", "every choice is closed"))),
                bit);
            f.detail = say(QT_TRANSLATE_NOOP("Checker", "first with %1")).arg(flagsText(st.flags));
            f.route = x.routeTo(s);
            out.add(std::move(f));
        }
        // All loop states of a play become a single finding. It is placed at the first loop
        // state's page, and the page list is sorted and has repeats removed. For example, states
        // on pages 7, 3 and 7 give "3, 7".
        if (!x.loops.empty()) {
            QList<int> pages;
            for (std::uint32_t s : x.loops)
                if (!pages.contains(x.states[s].page))
                    pages << x.states[s].page;
            std::sort(pages.begin(), pages.end());
            QStringList names;
            for (int p : pages)
                names << QString::number(p);
            const std::uint32_t first = x.loops.front();
            Finding f =
                make(Severity::Error, "no-way-out", x.states[first].page, -2,
                     say(QT_TRANSLATE_NOOP("Checker",
                                           "from page %1 no ending can be reached and the reading "
                                           "never stops: it goes round pages %2"))
                         .arg(x.states[first].page)
                         .arg(names.join(QStringLiteral(", "))),
                     bit);
            f.route = x.routeTo(first);
            out.add(std::move(f));
        }
    }

    // A page reached in neither play is warned about only when pageUsed finds content on it. A
    // page reached in exactly one play gets a note carrying that play's bit.
    for (int p = 0; p < kPages; ++p) {
        const bool r0 = a.reached(p, 0);
        const bool r1 = a.reached(p, 1);
        if (!r0 && !r1) {
            if (pageUsed(story, p))
                out.add(make(Severity::Warning, "unreachable-page", p, -2, unreachablePageText(p)));
        } else if (r0 != r1) {
            const int play = r0 ? 0 : 1;
            Finding f =
                make(Severity::Note, "one-play-page", p, -2,
                     say(QT_TRANSLATE_NOOP("Checker", "page %1 is reached only %2"))
                         .arg(p)
                         .arg(play == 0 ? say(QT_TRANSLATE_NOOP("Checker", "in the first play"))
                                        : say(QT_TRANSLATE_NOOP("Checker", "after finishing"))),
                     play == 0 ? kFirstPlay : kAfterFinishing);
            f.route = a.runs[play].routeTo(a.runs[play].firstOnPage[p]);
            out.add(std::move(f));
        }
    }

    // e0 and e1 are ending states, or kNone. For an unreachable ending, the reason given depends
    // on whether its page is reached at all.
    for (const auto& [p, m] : possibleEndings(story, a.reachedAtAll(kBranchEnding))) {
        const std::uint32_t e0 = a.runs[0].ending(p, m);
        const std::uint32_t e1 = a.runs[1].ending(p, m);
        if (e0 == kNone && e1 == kNone) {
            out.add(make(
                Severity::Warning, "unreachable-ending", p, m,
                say(QT_TRANSLATE_NOOP("Checker", "no route reaches %1 (%2)"))
                    .arg(endingName(story, p, m),
                         a.reachedAtAll(p)
                             ? say(QT_TRANSLATE_NOOP("Checker", "the choice is never open"))
                             : say(QT_TRANSLATE_NOOP("Checker", "the page is never reached")))));
            continue;
        }
        // The route comes from the first play when it reaches the ending. The bits combine both
        // plays: reached only after finishing gives plays = kAfterFinishing, and the text "after
        // finishing only".
        const int play = e0 != kNone ? 0 : 1;
        const int plays = (e0 != kNone ? kFirstPlay : 0) | (e1 != kNone ? kAfterFinishing : 0);
        Finding f = make(Severity::Note, "ending", p, m,
                         say(QT_TRANSLATE_NOOP("Checker", "%1 is reached %2"))
                             .arg(endingName(story, p, m), playsName(plays)),
                         plays);
        f.route = a.runs[play].routeToEnding(play == 0 ? e0 : e1, m);
        out.add(std::move(f));
    }

    for (int p = 0; p < kPages; ++p) {
        if (!a.reachedAtAll(p))
            continue;
        for (int k = 0; k < kChoices; ++k) {
            if (!choiceActive(story, p, k))
                continue;
            const ChoiceRule r = story.rule(p, k);
            // A choice is open if any state in either play found it open, and closed if any state
            // found it closed.
            const bool open = a.runs[0].choices[p][k].firstOpen != kNone ||
                              a.runs[1].choices[p][k].firstOpen != kNone;
            const bool closed = a.runs[0].choices[p][k].firstClosed != kNone ||
                                a.runs[1].choices[p][k].firstClosed != kNone;
            const int play = a.reached(p, 0) ? 0 : 1;
            const Route route = a.runs[play].routeTo(a.runs[play].firstOnPage[p]);
            if (!open && story.branches[p][k] != kBranchEnding) {
                Finding f =
                    make(Severity::Warning, "never-open", p, k, neverOpenText(story, p, k, r));
                f.route = route;
                out.add(std::move(f));
            }
            if (r.conditioned() && !closed) {
                Finding f =
                    make(Severity::Warning, "always-open", p, k, alwaysOpenText(story, p, k, r));
                f.route = route;
                out.add(std::move(f));
            }
            const std::array<std::pair<int, std::uint8_t>, 2> fx{
                {{r.addFlag1, r.addDelta1}, {r.addFlag2, r.addDelta2}}};
            for (int e = 0; e < 2; ++e) {
                // Effects on out-of-range flags (already reported as bad-flag) and effects with a
                // zero delta are skipped. Deltas are stored offset by kDeltaZero, so the real
                // change is the byte minus kDeltaZero.
                if (fx[e].first >= kFlagCount || fx[e].second == kDeltaZero)
                    continue;
                const EffectStats& s0 = a.runs[0].effects[p][k][e];
                const EffectStats& s1 = a.runs[1].effects[p][k][e];
                // Reported only when the effect was taken at least once and every take, across
                // both plays, was clamped. For example, 3 + 2 takes with 5 clamps is reported, but
                // 4 clamps is not.
                if (s0.taken + s1.taken == 0 || s0.clamped + s1.clamped != s0.taken + s1.taken)
                    continue;
                const int delta = fx[e].second - kDeltaZero;
                Finding f = make(Severity::Warning, "always-clamps", p, k,
                                 clampText(story, p, k, fx[e].first, delta));
                // The route leads to the first state that took the effect, then appends the choice
                // itself. Setting page to -1 makes routeText end on that choice instead of on a
                // page.
                const int tp = s0.taken ? 0 : 1;
                f.route = a.runs[tp].routeTo(tp == 0 ? s0.firstTaken : s1.firstTaken);
                f.route->steps.push_back({p, k});
                f.route->page = -1;
                out.add(std::move(f));
            }
        }
    }
}

// Produces the same kinds of findings from the per-page ranges of both plays, with no routes.
// Soft-locks are marked approximate and worded as possible. No loop findings and no ending notes
// are produced here.
void approximateFindings(const Analysis& a, Collector& out) {
    const Story& story = a.story;
    const auto& x0 = *a.approx[0];
    const auto& x1 = *a.approx[1];
    for (int p = 0; p < kPages; ++p) {
        const bool reached = x0.reached[p] || x1.reached[p];
        if (!reached) {
            if (pageUsed(story, p))
                out.add(make(Severity::Warning, "unreachable-page", p, -2, unreachablePageText(p)));
            continue;
        }
        // Each play's bit is set only where that play reaches the page and may soft-lock there.
        const int plays = (x0.maySoftLock[p] && x0.reached[p] ? kFirstPlay : 0) |
                          (x1.maySoftLock[p] && x1.reached[p] ? kAfterFinishing : 0);
        if (plays) {
            Finding f =
                make(Severity::Error, "soft-lock", p, -2,
                     say(QT_TRANSLATE_NOOP("Checker",
                                           "page %1 may leave every choice closed with no forward "
                                           "arrow (not proven either way)"))
                         .arg(p),
                     plays);
            f.approximate = true;
            out.add(std::move(f));
        }
        for (int k = 0; k < kChoices; ++k) {
            if (!choiceActive(story, p, k))
                continue;
            const ChoiceRule r = story.rule(p, k);
            // Both plays' approximations must rule out opening the choice. Choices that branch to
            // the ending are left out, as in exact mode.
            if (!x0.mayOpen[p][k] && !x1.mayOpen[p][k] && story.branches[p][k] != kBranchEnding)
                out.add(make(Severity::Warning, "never-open", p, k, neverOpenText(story, p, k, r)));
            if (r.conditioned() && !x0.mayClose[p][k] && !x1.mayClose[p][k])
                out.add(
                    make(Severity::Warning, "always-open", p, k, alwaysOpenText(story, p, k, r)));
            const std::array<std::pair<int, std::uint8_t>, 2> fx{
                {{r.addFlag1, r.addDelta1}, {r.addFlag2, r.addDelta2}}};
            for (int e = 0; e < 2; ++e) {
                if (fx[e].first >= kFlagCount || fx[e].second == kDeltaZero)
                    continue;
                // Skipped unless the effect may be taken in some play and can never change the
                // flag in full in either play.
                if (!(x0.mayTake[p][k][e] || x1.mayTake[p][k][e]) || x0.mayChangeFully[p][k][e] ||
                    x1.mayChangeFully[p][k][e])
                    continue;
                const int delta = fx[e].second - kDeltaZero;
                out.add(make(Severity::Warning, "always-clamps", p, k,
                             clampText(story, p, k, fx[e].first, delta)));
            }
        }
    }
    // Only endings that neither play's approximation may reach are reported; there is no note for
    // reachable ones.
    for (const auto& [p, m] : possibleEndings(story, a.reachedAtAll(kBranchEnding)))
        if (!x0.mayEnd[p * 4 + m + 1] && !x1.mayEnd[p * 4 + m + 1])
            out.add(make(Severity::Warning, "unreachable-ending", p, m,
                         say(QT_TRANSLATE_NOOP("Checker", "no route reaches %1"))
                             .arg(endingName(story, p, m))));
}

} // namespace

// A page counts as used if it has any non-blank line, music, a background, a character in any slot
// or a nonzero branch.
bool pageUsed(const Story& story, int p) {
    for (const Text& line : story.lines[p])
        if (!toQString(line).trimmed().isEmpty())
            return true;
    if (story.bgm[p] || story.background[p])
        return true;
    for (int k = 0; k < kChoices; ++k)
        if (story.characters[p][k] || story.branches[p][k])
            return true;
    return false;
}

// approx is dereferenced only outside exact mode, which is the only time analyse fills it.
bool Analysis::reached(int page, int play) const {
    if (exact)
        return runs[play].firstOnPage[page] != kNone;
    return approx[play]->reached[page];
}

// Reads the finished findings, so it answers correctly only after analyse. Approximate soft-lock
// findings count too.
bool Analysis::softLock(int page) const {
    for (const Finding& f : findings)
        if (f.kind == QLatin1String("soft-lock") && f.page == page)
            return true;
    return false;
}

// Returns false whenever the analysis is not exact, because no loop search is done then.
bool Analysis::loop(int page) const {
    for (int play = 0; exact && play < 2; ++play)
        for (std::uint32_t s : runs[play].loops)
            if (runs[play].states[s].page == page)
                return true;
    return false;
}

int Analysis::count(Severity severity) const {
    int n = 0;
    for (const Finding& f : findings)
        n += f.severity == severity;
    return n;
}

// Counts pages that are neither reached nor used, which are exactly the unreached pages that get
// no unreachable-page finding.
int Analysis::emptyUnreached() const {
    int n = 0;
    for (int p = 0; p < kPages; ++p)
        n += !reachedAtAll(p) && !pageUsed(story, p);
    return n;
}

// a.exact is ANDed with each run's completeness, so one incomplete play switches the whole
// analysis to approximate findings.
Analysis analyse(const Story& story, const CheckOptions& options) {
    Analysis a;
    a.story = story;
    a.options = options;
    for (int play = 0; play < 2; ++play) {
        // The play index is the cleared argument: 0 explores the first play and 1 explores the
        // play after finishing.
        a.runs[play] = explore(story, static_cast<std::uint8_t>(play), options.maxStates);
        a.exact = a.exact && a.runs[play].complete;
    }
    Collector out;
    // The approximations are built only here, and the state-bound warning names each play whose
    // search stopped.
    if (!a.exact) {
        for (int play = 0; play < 2; ++play)
            a.approx[play] = approximate(story, static_cast<std::uint8_t>(play));
        QStringList over;
        for (int play = 0; play < 2; ++play)
            if (!a.runs[play].complete)
                over << playName(play);
        out.add(make(Severity::Warning, "state-bound", -1, -2,
                     say(QT_TRANSLATE_NOOP(
                             "Checker", "more than %1 states (%2): the exact search stopped; the "
                                        "findings come from the range of each flag on each page, "
                                        "marked approximate, without routes, and endless loops are "
                                        "not looked for"))
                         .arg(options.maxStates)
                         .arg(over.join(QStringLiteral(", ")))));
    }
    // Findings are collected in this order. With a stable sort, static findings come first within
    // each severity, followed by flag, reachability and asset findings.
    staticFindings(story, out);
    untestedFlags(story, out);
    if (a.exact)
        exactFindings(a, out);
    else
        approximateFindings(a, out);
    if (!options.assetFolder.isEmpty())
        assetFindings(a, out);
    a.findings = out.take();
    // Sorted by ascending Severity value. Findings of equal severity keep their collection order.
    std::stable_sort(a.findings.begin(), a.findings.end(),
                     [](const Finding& l, const Finding& r) { return l.severity < r.severity; });
    return a;
}

// Note, and any value not matched above, comes out as "note".
QString severityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return say(QT_TRANSLATE_NOOP("Checker", "error"));
    case Severity::Warning:
        return say(QT_TRANSLATE_NOOP("Checker", "warning"));
    case Severity::Note:
        break;
    }
    return say(QT_TRANSLATE_NOOP("Checker", "note"));
}

QString playName(int play) {
    return play == 0 ? say(QT_TRANSLATE_NOOP("Checker", "first play"))
                     : say(QT_TRANSLATE_NOOP("Checker", "after finishing"));
}

// Any bit combination other than the three listed, including 0, gives an empty string.
QString playsName(int plays) {
    switch (plays) {
    case kFirstPlay:
        return say(QT_TRANSLATE_NOOP("Checker", "in the first play only"));
    case kAfterFinishing:
        return say(QT_TRANSLATE_NOOP("Checker", "after finishing only"));
    case kFirstPlay | kAfterFinishing:
        return say(QT_TRANSLATE_NOOP("Checker", "in both plays"));
    default:
        return QString();
    }
}

// Text that already opens with 「 or （ is shown as it stands; anything else is wrapped in 「」. For
// example, choice 2 reading "Go left" becomes choice 2 「Go left」.
QString choiceLabel(const Story& story, int page, int choice) {
    if (choice == kArrow)
        return say(QT_TRANSLATE_NOOP("Checker", "forward arrow"));
    const QString text = toQString(story.lines[page][kFirstChoiceLine + choice]).trimmed();
    if (text.startsWith(u'「') || text.startsWith(u'（'))
        return say(QT_TRANSLATE_NOOP("Checker", "choice %1 %2")).arg(choice).arg(text);
    return say(QT_TRANSLATE_NOOP("Checker", "choice %1 「%2」")).arg(choice).arg(text);
}

// Starts at p0 and names, for each step, the choice taken (arrow moves add nothing) and then the
// next step's page. It ends with "→ ending" or with route.page when that is non-negative. For
// example, steps (0, choice 1) and (5, arrow) with page 8 give "始める → p0 [choice 1 「…」] → p5 →
// p8".
QString routeText(const Story& story, const Route& route) {
    QString text = QStringLiteral("始める → p0");
    for (std::size_t i = 0; i < route.steps.size(); ++i) {
        const Step& s = route.steps[i];
        if (s.move != kArrow)
            text += QStringLiteral(" [%1]").arg(choiceLabel(story, s.page, s.move));
        if (i + 1 < route.steps.size())
            text += QStringLiteral(" → p%1").arg(route.steps[i + 1].page);
    }
    if (route.ending)
        text += say(QT_TRANSLATE_NOOP("Checker", " → ending"));
    else if (!route.steps.empty() && route.page >= 0)
        text += QStringLiteral(" → p%1").arg(route.page);
    return text;
}

} // namespace kest::check
