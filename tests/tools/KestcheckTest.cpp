/*
 * Runs the story checker (analyse) on small stories built with linearStory and setChoice, then
 * inspects the resulting Analysis: findings by kind, severity, page, choice and route, plus the
 * per-run states, reached pages and flag ranges. The helpers check, ofKind, dump and stepsOf wrap
 * analyse, filter its findings, print them after a failed expectation and flatten a route for
 * comparison. Later tests force a small state bound to compare the approximate search with the
 * exact one. They also replay coverage routes move by move through movesFrom, and read the DOT map
 * and the SVG written from an Analysis.
 */
#include "tests/support/TempDir.h"
#include "tests/tools/CheckStories.h"
#include "tools/kestcheck/Checker.h"
#include "tools/kestcheck/CoverageRoutes.h"
#include "tools/kestcheck/StoryMap.h"

#include <gtest/gtest.h>

namespace kest::check {
namespace {

using test::linearStory;
using test::RuleSpec;
using test::setChoice;

// Uses default options except the state bound. A small bound such as 1000 or 2 makes analyse give
// up exactness, which tests see as a.exact being false.
Analysis check(const Story& story, std::size_t maxStates = kDefaultMaxStates) {
    CheckOptions options;
    options.maxStates = maxStates;
    return analyse(story, options);
}

// Keeps the matching findings in analyse's own order. Tests that index [0] rely on that order.
std::vector<Finding> ofKind(const Analysis& a, const char* kind) {
    std::vector<Finding> found;
    for (const Finding& f : a.findings)
        if (f.kind == QLatin1String(kind))
            found.push_back(f);
    return found;
}

// Renders every finding as one "severity: message" line, streamed after failing expectations so a
// failure shows all the checker said.
std::string dump(const Analysis& a) {
    std::string out;
    for (const Finding& f : a.findings)
        out += severityName(f.severity).toStdString() + ": " + f.message.toStdString() + "\n";
    return out;
}

// The route as (page, move) pairs, with the page it ends on (-1 for the ending).
std::vector<std::pair<int, int>> stepsOf(const Route& r) {
    std::vector<std::pair<int, int>> steps;
    for (const Step& s : r.steps)
        steps.emplace_back(s.page, s.move);
    // The closing pair uses 99, a move no real step has, as a marker. For example, arrow from page
    // 0, choice 1 on page 1, stop on page 2 gives {{0,kArrow},{1,1},{2,99}}.
    steps.emplace_back(r.ending ? -1 : r.page, 99);
    return steps;
}

TEST(Kestcheck, LinearStoryChecksClean) {
    const Analysis a = check(linearStory(4));
    EXPECT_TRUE(a.exact);
    EXPECT_EQ(a.count(Severity::Error), 0) << dump(a);
    EXPECT_EQ(a.count(Severity::Warning), 0) << dump(a);
    ASSERT_EQ(ofKind(a, "ending").size(), 1u);
    // plays is a bit set: the one ending is reached both on a first play and after finishing.
    EXPECT_EQ(ofKind(a, "ending")[0].plays, kFirstPlay | kAfterFinishing);
    // linearStory(4) uses pages 0 to 4, so every other page must be both empty and unreached.
    EXPECT_EQ(a.emptyUnreached(), kPages - 5);
    // Five states, one per page, because no choice changes a flag that could split a page into
    // several states.
    EXPECT_EQ(a.runs[0].states.size(), 5u);
}

// Only page 0's first line is written, so the reader walks the default pages by arrow. The route
// to the ending holds 301 steps, one arrow for each page 0 to 300.
TEST(Kestcheck, ReadingThroughToPage300EndsByItsForwardArrow) {
    Story story = Story::editorDefaults();
    story.lines[0][0] = u"はじまり";
    const Analysis a = check(story);
    const auto endings = ofKind(a, "ending");
    ASSERT_EQ(endings.size(), 1u) << dump(a);
    EXPECT_EQ(endings[0].page, 300);
    EXPECT_EQ(endings[0].choice, kArrow);
    EXPECT_EQ(endings[0].route->steps.size(), 301u);
    EXPECT_EQ(a.count(Severity::Error) + a.count(Severity::Warning), 0) << dump(a);
}

TEST(Kestcheck, SoftLockIsFoundWithTheShortestRouteToIt) {
    // Page 1 offers a brave and a timid choice; page 2 lets only the brave go on.
    Story story = linearStory(3);
    // The brave choice adds 5 to flag 1; the timid one, set next, changes nothing, so page 2 is
    // reached with flag 1 at 0 or 5.
    setChoice(story, 1, 0, 2, {.addFlag1 = 1, .delta1 = 5});
    setChoice(story, 1, 1, 2);
    setChoice(story, 2, 0, 3, {.minFlag = 1, .minValue = 5});
    const Analysis a = check(story);
    const auto locks = ofKind(a, "soft-lock");
    ASSERT_EQ(locks.size(), 1u) << dump(a);
    EXPECT_EQ(locks[0].severity, Severity::Error);
    EXPECT_EQ(locks[0].page, 2);
    EXPECT_EQ(locks[0].plays, kFirstPlay | kAfterFinishing);
    ASSERT_TRUE(locks[0].route);
    // The shortest route to the lock takes the timid choice 1 on page 1 and stops on page 2.
    EXPECT_EQ(stepsOf(*locks[0].route),
              (std::vector<std::pair<int, int>>{{0, kArrow}, {1, 1}, {2, 99}}));
    EXPECT_TRUE(a.softLock(2));
    // Page 2's condition is open on one route and closed on the other, so it is neither never-open
    // nor always-open.
    EXPECT_TRUE(ofKind(a, "never-open").empty());
    EXPECT_TRUE(ofKind(a, "always-open").empty());
}

TEST(Kestcheck, ChoiceThatLeadsNowhereIsAnErrorAndCanLockTheReader) {
    Story story = linearStory(2);
    // Page 400 lies past the story, so this choice is a bad target. With it as page 1's choice 0,
    // the soft-lock message blames choices that lead nowhere.
    setChoice(story, 1, 0, 400);
    const Analysis a = check(story);
    ASSERT_EQ(ofKind(a, "bad-target").size(), 1u);
    const auto locks = ofKind(a, "soft-lock");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_TRUE(locks[0].message.contains(QStringLiteral("lead nowhere")));
}

TEST(Kestcheck, LoopWithoutEndingIsFound) {
    // Page 2 only ever sends the reader back to page 0.
    Story story = linearStory(3);
    // kBranchPageZero sends page 2 back to the start, closing the cycle 0, 1, 2 that the
    // no-way-out message lists.
    setChoice(story, 2, 0, kBranchPageZero);
    const Analysis a = check(story);
    const auto loops = ofKind(a, "no-way-out");
    ASSERT_EQ(loops.size(), 1u) << dump(a);
    EXPECT_EQ(loops[0].page, 0);
    EXPECT_TRUE(loops[0].message.contains(QStringLiteral("0, 1, 2")));
    // The loop's choices stay open, so this is no soft-lock; page 3 and its ending are what become
    // unreachable.
    EXPECT_TRUE(ofKind(a, "soft-lock").empty());
    ASSERT_EQ(ofKind(a, "unreachable-ending").size(), 1u);
    EXPECT_TRUE(ofKind(a, "unreachable-page")[0].page == 3);
}

TEST(Kestcheck, ALoopWithAWayOutIsNoFinding) {
    Story story = linearStory(3);
    setChoice(story, 2, 0, kBranchPageZero);
    // A second choice on page 2 gives the loop an exit to page 3, so nothing is an error.
    setChoice(story, 2, 1, 3);
    EXPECT_EQ(check(story).count(Severity::Error), 0);
}

TEST(Kestcheck, UnreachablePagesAreWarnedAndEmptyOnesCounted) {
    Story story = linearStory(3);
    story.lines[50][4] = u"どこからも来ない";
    story.bgm[60] = 2;           // settings alone make a page used
    story.lines[70][0] = u"　 "; // blanks do not
    const Analysis a = check(story);
    std::vector<int> pages;
    for (const Finding& f : ofKind(a, "unreachable-page"))
        pages.push_back(f.page);
    EXPECT_EQ(pages, (std::vector<int>{50, 60}));
    // Four pages of linearStory(3) plus pages 50 and 60 are not empty; page 70 counts as empty
    // because it holds only blanks.
    EXPECT_EQ(a.emptyUnreached(), kPages - 4 - 2);
}

TEST(Kestcheck, PlayDependentPagesAndEndings) {
    // Page 1: a choice for readers who finished once (flag 11), and one for first-timers only.
    Story story = linearStory(3);
    // kClearedFlag tells the plays apart. Choice 0 needs it at least 1 (after finishing) and
    // choice 1 needs it at most 0 (first play), so page 5 and pages 2 and 3 split by play.
    setChoice(story, 1, 0, 5, {.minFlag = kClearedFlag, .minValue = 1});
    setChoice(story, 1, 1, 2, {.maxFlag = kClearedFlag, .maxValue = 0});
    story.lines[5][0] = u"二度目の人へ";
    // Page 5 ends the story itself, giving a second ending that only finished readers reach.
    setChoice(story, 5, 0, kBranchEnding, {}, QStringLiteral("おわり"));
    const Analysis a = check(story);
    EXPECT_EQ(a.count(Severity::Warning), 0) << dump(a);
    EXPECT_EQ(a.count(Severity::Error), 0) << dump(a);
    std::map<int, int> pagePlays;
    for (const Finding& f : ofKind(a, "one-play-page"))
        pagePlays[f.page] = f.plays;
    EXPECT_EQ(pagePlays,
              (std::map<int, int>{{2, kFirstPlay}, {3, kFirstPlay}, {5, kAfterFinishing}}));
    std::map<int, int> endingPlays;
    for (const Finding& f : ofKind(a, "ending"))
        endingPlays[f.page] = f.plays;
    EXPECT_EQ(endingPlays, (std::map<int, int>{{3, kFirstPlay}, {5, kAfterFinishing}}));
}

TEST(Kestcheck, ChoiceOpenness) {
    struct Case {
        const char* name;
        RuleSpec rule;
        const char* kind; // expected finding on page 2 choice 1, or nullptr
    };
    // Page 1 raises flag 1 by 10 or leaves it; page 2 offers choice 1 under the rule.
    const std::vector<Case> cases{
        {"needs more than there ever is", {.minFlag = 1, .minValue = 11}, "never-open"},
        {"at most below what is always there",
         {.minFlag = 1, .minValue = 0, .maxFlag = 2, .maxValue = 0},
         "always-open"},
        {"always true at-least", {.minFlag = 1, .minValue = 0}, "always-open"},
        {"open on one route only", {.minFlag = 1, .minValue = 10}, nullptr},
        {"closed on one route only", {.maxFlag = 1, .maxValue = 9}, nullptr},
        {"flag nobody sets, at most", {.maxFlag = 3, .maxValue = 4}, "always-open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Story story = linearStory(3);
        // Choice 0 raises flag 1 by 10 and choice 1 leaves it, so page 2 sees flag 1 at 0 or 10.
        // Against that: needing 11 never holds, needing 10 or at most 9 holds on one route only,
        // and flag 3, which nobody sets, stays 0 and so is at most 4.
        setChoice(story, 1, 0, 2, {.addFlag1 = 1, .delta1 = 10});
        setChoice(story, 1, 1, 2);
        setChoice(story, 2, 0, 3);
        setChoice(story, 2, 1, 3, c.rule);
        const Analysis a = check(story);
        std::vector<QString> kinds;
        for (const Finding& f : a.findings)
            if (f.severity == Severity::Warning)
                kinds.push_back(f.kind);
        if (c.kind) {
            ASSERT_EQ(kinds.size(), 1u) << dump(a);
            EXPECT_EQ(kinds[0], QLatin1String(c.kind));
            // Reads a.findings[0] rather than the filtered list, so the openness warning must be
            // the first finding of all.
            EXPECT_EQ(a.findings[0].page, 2);
            EXPECT_EQ(a.findings[0].choice, 1);
        } else {
            EXPECT_TRUE(kinds.empty()) << dump(a);
        }
        EXPECT_EQ(a.count(Severity::Error), 0) << dump(a);
    }
}

TEST(Kestcheck, EffectsThatAlwaysClampAndFlagRanges) {
    // Page 1: flag 1 +200 or +100; page 2: flag 1 +100 (cut at 255 only after +200), flag 2 -3
    // (always cut at 0: nothing raised it), flag 3 +7 (never cut).
    Story story = linearStory(3);
    // Both effects of choice 0 target flag 1, so it adds 200 while choice 1 adds 100.
    setChoice(story, 1, 0, 2, {.addFlag1 = 1, .delta1 = 100, .addFlag2 = 1, .delta2 = 100});
    setChoice(story, 1, 1, 2, {.addFlag1 = 1, .delta1 = 100});
    // Another +100 on flag 1 gives 300 after the first route, cut to 255, but 200 after the
    // second, not cut, so only flag 2's -3 from 0 always clamps.
    setChoice(story, 2, 0, 3, {.addFlag1 = 1, .delta1 = 100, .addFlag2 = 2, .delta2 = -3});
    setChoice(story, 2, 1, 3, {.addFlag1 = 3, .delta1 = 7});
    const Analysis a = check(story);
    const auto clamps = ofKind(a, "always-clamps");
    ASSERT_EQ(clamps.size(), 1u) << dump(a);
    EXPECT_EQ(clamps[0].page, 2);
    EXPECT_TRUE(clamps[0].message.contains(QStringLiteral("flag 2 is always cut at 0"))) << dump(a);
    ASSERT_TRUE(clamps[0].route);
    // The clamp's route ends by taking move 0 on page 2, the choice whose effect clamps.
    EXPECT_EQ(clamps[0].route->steps.back().page, 2);
    EXPECT_EQ(clamps[0].route->steps.back().move, 0);
    // The recorded range holds the value after the cut, 255, not 300.
    EXPECT_EQ(a.runs[0].flagMax[1], 255);
    EXPECT_EQ(a.runs[0].flagMin[1], 0);
    EXPECT_EQ(a.runs[0].flagMax[3], 7);
    // runs[1] is the play after finishing, where the cleared flag is at least 1.
    EXPECT_EQ(a.runs[1].flagMin[kClearedFlag], 1);
}

TEST(Kestcheck, DirectSettingOfAnUnconditionedChoiceIsFollowed) {
    // Thresholds of a choice without conditions set flag 4 to 7, which opens page 2's choice.
    Story story = linearStory(3);
    // With no condition flags, the thresholds act as a setting: flag 4 is set to 7, which page 2's
    // condition then reads.
    setChoice(story, 1, 0, 2, {.minValue = 4, .maxValue = 7});
    setChoice(story, 2, 0, 3, {.minFlag = 4, .minValue = 7});
    const Analysis a = check(story);
    EXPECT_EQ(a.count(Severity::Error), 0) << dump(a);
    EXPECT_EQ(a.runs[0].flagMax[4], 7);
    EXPECT_TRUE(ofKind(a, "untested-flag").empty());

    // Rewiring page 2's choice to page 3 without a rule leaves flag 4 set but never tested.
    story.branches[2][0] = 3;
    story.setRule(2, 0, {});
    const auto untested = ofKind(check(story), "untested-flag");
    ASSERT_EQ(untested.size(), 1u);
    EXPECT_TRUE(
        untested[0].message.startsWith(QStringLiteral("flag 4 is changed (first on page 1)")));
}

TEST(Kestcheck, DamagedChoicesAreReportedOnEveryPage) {
    struct Case {
        const char* name;
        int target;
        RuleSpec rule;
        QString text;
        const char* kind;
        Severity severity;
    };
    const std::vector<Case> cases{
        {"target past the story", 302, {}, QString(), "bad-target", Severity::Error},
        {"negative target", -3, {}, QString(), "bad-target", Severity::Error},
        {"condition on flag 12",
         2,
         {.minFlag = 12, .minValue = 1},
         QString(),
         "bad-flag",
         Severity::Error},
        {"effect on flag 200",
         2,
         {.addFlag2 = 200, .delta2 = 1},
         QString(),
         "bad-flag",
         Severity::Error},
        {"setting of flag 40",
         2,
         {.minValue = 40, .maxValue = 1},
         QString(),
         "bad-setting",
         Severity::Warning},
        {"empty line", 2, {}, QStringLiteral("  　 "), "empty-choice-line", Severity::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Story story = linearStory(3);
        setChoice(story, 1, 0, 2);
        // On a page no route reaches, too.
        story.lines[200][0] = u"離れ小島";
        setChoice(story, 200, 1, c.target, c.rule, c.text);
        // For the blank-text case the blanks also go straight into choice 1's text line on page
        // 200.
        if (c.text.isEmpty() == false)
            story.lines[200][kFirstChoiceLine + 1] = toText(c.text);
        const Analysis a = check(story);
        const auto found = ofKind(a, c.kind);
        ASSERT_EQ(found.size(), 1u) << dump(a);
        EXPECT_EQ(found[0].severity, c.severity);
        EXPECT_EQ(found[0].page, 200);
        EXPECT_EQ(found[0].choice, 1);
    }
}

TEST(Kestcheck, EndingFromPageZeroCannotBeFinished) {
    Story story = linearStory(2);
    setChoice(story, 0, 2, kBranchEnding);
    // Choice 0 still leads on to page 1, so only the ending choice 2 on page 0 is at fault. The
    // second check shows plain linearStory(2) has no such ending.
    setChoice(story, 0, 0, 1);
    const auto found = ofKind(check(story), "ending-on-page-0");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].severity, Severity::Error);
    EXPECT_EQ(found[0].choice, 2);
    EXPECT_TRUE(ofKind(check(linearStory(2)), "ending-on-page-0").empty());
}

TEST(Kestcheck, MissingPicturesAndMusicOfReachedPages) {
    test::TempDir dir;
    // Every listed asset is a one-byte file. Only the file names matter to the checker here.
    for (const char* file : {"gra/title.bmp", "gra/end.bmp", "gra/bg1.bmp", "gra/ch3s.bmp",
                             "gra/ch2.bmp", "gra/ch2s.bmp", "bgm/bgm1.mid"})
        dir.write(QString::fromLatin1(file), "x");
    Story story = linearStory(3);
    story.bgm[0] = 1;
    story.characters[1][0] = 2;
    // Page 2 asks for background 5 and character 3. Only the mask of 3 exists, so both fall back
    // to page 1's pictures on the shortest route, as the expected messages spell out.
    story.background[2] = 5;    // absent: page 1's background stays
    story.characters[2][0] = 3; // colour picture absent, mask there
    story.bgm[3] = 4;           // absent
    story.background[3] = 31;   // the ending picture, always there
    story.background[150] = 9;  // absent, but on a page no route reaches
    story.lines[150][0] = u"x";
    CheckOptions options;
    options.assetFolder = dir.path();
    const Analysis a = analyse(story, options);
    std::vector<QString> messages;
    for (const Finding& f : a.findings)
        if (f.kind.startsWith(QLatin1String("missing-"))) {
            EXPECT_EQ(f.severity, Severity::Error);
            messages.push_back(f.message);
        }
    // The list is compared in order, so the missing-asset findings must come page by page. Page
    // 150's missing picture must not appear because no route reaches it.
    EXPECT_EQ(
        messages,
        (std::vector<QString>{
            QStringLiteral("page 2: gra/bg5.bmp is missing; the background keeps the picture of "
                           "page 1 (gra/bg1.bmp) on the shortest route"),
            QStringLiteral("page 2: gra/ch3.bmp is missing; slot 0 keeps the picture of page 1 "
                           "(gra/ch2.bmp) on the shortest route"),
            QStringLiteral("page 3: bgm/bgm4.mid is missing; the page is silent"),
        }))
        << dump(a);

    // With the title and ending pictures gone, two missing-picture findings appear with a negative
    // page, meaning they are tied to no single page.
    QFile::remove(dir.file(QStringLiteral("gra/end.bmp")));
    QFile::remove(dir.file(QStringLiteral("gra/title.bmp")));
    const Analysis b = analyse(story, options);
    int required = 0;
    for (const Finding& f : ofKind(b, "missing-picture"))
        required += f.page < 0;
    EXPECT_EQ(required, 2) << dump(b);
}

TEST(Kestcheck, BeyondTheBoundTheApproximationSpeaksAndStaysSound) {
    Story story = test::generatedStory();
    story.lines[250][6] = toText(QString()); // damage one line so there is something to find
    story.lines[280][0] = u"x";
    const Analysis exact = check(story);
    ASSERT_TRUE(exact.exact);
    // A bound of 1000 states cuts the search short, so the analysis turns approximate and says so
    // in one state-bound finding naming the bound.
    const Analysis a = check(story, 1000);
    EXPECT_FALSE(a.exact);
    const auto bound = ofKind(a, "state-bound");
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_TRUE(bound[0].message.contains(QStringLiteral("1000")));
    // Everything the exact search reached, the approximation reaches too.
    for (int p = 0; p < kPages; ++p) {
        for (int play = 0; play < 2; ++play) {
            if (exact.reached(p, play)) {
                EXPECT_TRUE(a.reached(p, play)) << p;
            }
        }
    }
    EXPECT_EQ(ofKind(a, "empty-choice-line").size(), 1u);
    // Soft-locks found by the approximation are only suspects and must carry the approximate mark.
    for (const Finding& f : ofKind(a, "soft-lock"))
        EXPECT_TRUE(f.approximate);
    // Coverage routes need an exact search, so they are withheld here.
    EXPECT_FALSE(coverageRoutes(a).available);
}

TEST(Kestcheck, ApproximationAgreesWithTheExactSearchOnSmallStories) {
    // Unreachable pages, never-open choices and always-clamping effects that the approximation
    // reports must be real; soft-locks the exact search finds must be among its suspects.
    std::vector<Story> stories;
    {
        Story s = linearStory(3);
        setChoice(s, 1, 0, 2, {.addFlag1 = 1, .delta1 = 5});
        setChoice(s, 1, 1, 2);
        setChoice(s, 2, 0, 3, {.minFlag = 1, .minValue = 5});
        // Flag 1 is only ever 0 or 5, so needing 6 never opens, and page 9 behind it is never
        // reached.
        setChoice(s, 2, 1, 9, {.minFlag = 1, .minValue = 6});
        s.lines[9][0] = u"x";
        stories.push_back(s);
    }
    stories.push_back(test::generatedStory());
    for (const Story& story : stories) {
        const Analysis exact = check(story);
        // A bound of 2 states forces approximation even on the small story.
        const Analysis approx = check(story, 2);
        ASSERT_TRUE(exact.exact);
        for (const char* kind : {"unreachable-page", "never-open", "always-open", "always-clamps",
                                 "unreachable-ending"})
            for (const Finding& f : ofKind(approx, kind)) {
                bool confirmed = false;
                for (const Finding& e : ofKind(exact, kind))
                    confirmed = confirmed || (e.page == f.page && e.choice == f.choice);
                EXPECT_TRUE(confirmed) << kind << " " << f.message.toStdString();
            }
        for (const Finding& e : ofKind(exact, "soft-lock"))
            EXPECT_TRUE(approx.softLock(e.page)) << e.page;
    }
}

TEST(Kestcheck, CoverageRoutesVisitEveryPageAndTakeEveryOpenChoice) {
    Story story = linearStory(6);
    setChoice(story, 1, 0, 2, {.addFlag1 = 1, .delta1 = 1});
    setChoice(story, 1, 1, 4);
    setChoice(story, 2, 0, 3);
    // Choice 1 on page 2 opens only after choice 0 on page 1 raised flag 1. Choice 0 on page 4
    // opens only after finishing, so covering both needs routes on different plays.
    setChoice(story, 2, 1, 5, {.minFlag = 1, .minValue = 1});
    setChoice(story, 3, 0, kBranchEnding);
    setChoice(story, 4, 0, 6, {.minFlag = kClearedFlag, .minValue = 1});
    setChoice(story, 4, 1, kBranchEnding);
    const Analysis a = check(story);
    const CoverageRoutes routes = coverageRoutes(a);
    ASSERT_TRUE(routes.available);
    std::set<int> pages;
    std::set<std::pair<int, int>> taken;
    for (const CoverageRoute& r : routes.routes) {
        // Every route starts on page 0, so it is visited even when no step names it.
        pages.insert(0);
        for (const Step& s : r.route.steps) {
            pages.insert(s.page);
            if (s.move != kArrow)
                taken.insert({s.page, s.move});
        }
        // A route that stops short of the ending still visits the page it stops on.
        if (!r.route.ending)
            pages.insert(r.route.page);
        // Each route replays: every choice it names is open when it comes.
        State st;
        // The replay starts on page 0 with the cleared flag set to the route's play, 0 or 1.
        writeFlag(st.flags, kClearedFlag, static_cast<std::uint8_t>(r.play));
        for (const Step& s : r.route.steps) {
            ASSERT_EQ(st.page, s.page);
            std::array<Move, kChoices> moves;
            // Each step must name a move movesFrom offers from the current state. Its target state
            // becomes the next one, so a closed choice fails the replay.
            const int n = movesFrom(story, st, moves);
            bool done = false;
            for (int m = 0; m < n && !done; ++m)
                if (moves[m].move == s.move) {
                    st = moves[m].to;
                    done = true;
                }
            ASSERT_TRUE(done) << "page " << s.page << " move " << s.move;
        }
    }
    for (int p = 0; p <= 6; ++p)
        EXPECT_TRUE(pages.count(p)) << p;
    // Arrows are left out, so this is every choice move that can open, including the flag-gated
    // {2,1} and the after-finishing {4,0}.
    EXPECT_EQ(taken, (std::set<std::pair<int, int>>{
                         {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {4, 0}, {4, 1}, {6, 0}}));
    EXPECT_LE(routes.routes.size(), 5u);
}

TEST(Kestcheck, MapShowsPagesChoicesEndingsAndTrouble) {
    Story story = linearStory(3);
    setChoice(story, 1, 0, 2, {.addFlag1 = 1, .delta1 = 5}, QStringLiteral("勇気を出す"));
    setChoice(story, 1, 1, 2);
    setChoice(story, 2, 0, 3, {.minFlag = 1, .minValue = 5});
    story.lines[40][0] = u"迷子のページ \"引用\"";
    const Analysis a = check(story);
    const QString dot = QString::fromUtf8(mapDot(a));
    // Edge labels read "index: text", then a line with the effect or condition. A choice without
    // text gets a generated name, as the next line shows.
    EXPECT_TRUE(dot.contains(QStringLiteral("p1 -> p2 [label=\"0: 勇気を出す\\nflag 1 +5\"")));
    EXPECT_TRUE(dot.contains(QStringLiteral("p2 -> p3 [label=\"0: 選択2-0\\nif flag 1 >= 5\"")));
    EXPECT_TRUE(dot.contains(QStringLiteral("p0 -> p1;")));
    EXPECT_TRUE(dot.contains(QStringLiteral("p3 -> ending")));
    // Page 2 is the soft-lock in this story and is filled with its own colour. Unreached page 40
    // is grey, and the quotes in its text are escaped for DOT.
    EXPECT_TRUE(dot.contains(QStringLiteral("p2 [label=\"p2\\nページ2\", fillcolor=\"#f4a6a6\"]")));
    EXPECT_TRUE(dot.contains(
        QStringLiteral("p40 [label=\"p40\\n迷子のページ \\\"引用\\\"\", fillcolor=\"#d0d0d0\"")));
    EXPECT_TRUE(dot.contains(QStringLiteral("peripheries=2")));

    test::TempDir dir;
    const QString svg = dir.file(QStringLiteral("map.svg"));
    // FileResult tests true on success and carries an error otherwise.
    const FileResult written = writeMap(a, svg);
    ASSERT_TRUE(written) << toQString(written.error).toStdString();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("<svg"));
    // The SVG keeps page text as UTF-8, so the page name appears in the raw bytes.
    EXPECT_TRUE(bytes.contains("迷子のページ"));
}

} // namespace
} // namespace kest::check
