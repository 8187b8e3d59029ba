/*
 * Checks parsePlayerOptions, which turns an argument list into an outcome (Run, Help or Error),
 * the chosen folder, start page, flag table and line-printing switch, and a text that holds the
 * help or error message.
 */
#include "player/PlayerOptions.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kest::test {
namespace {

using Outcome = ParsedOptions::Outcome;

// An empty argument list still runs, with every option left unset.
TEST(PlayerOptions, NoArgumentsIsThePlayerAsItAlwaysWas) {
    const ParsedOptions parsed = parsePlayerOptions({});
    EXPECT_EQ(parsed.outcome, Outcome::Run);
    EXPECT_TRUE(parsed.options.folder.isEmpty());
    EXPECT_FALSE(parsed.options.page);
    EXPECT_FALSE(parsed.options.flags);
    EXPECT_FALSE(parsed.options.printLines);
}

TEST(PlayerOptions, AStartAtAPageWithFlagsInAFolder) {
    TempDir dir;
    const ParsedOptions parsed = parsePlayerOptions(
        {QStringLiteral("--folder"), dir.path(), QStringLiteral("--page"), QStringLiteral("17"),
         QStringLiteral("--flags=1,0,0,0,0,0,0,0,0,255,1"), QStringLiteral("--print-lines")});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.text.toStdString();
    EXPECT_EQ(parsed.options.folder, dir.path());
    EXPECT_EQ(parsed.options.page, PageNo(17));
    // The eleven listed values fill entries 1 to 11 of the twelve-entry table, and entry 0 stays
    // 0.
    const FlagTable expected{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1};
    EXPECT_EQ(parsed.options.flags, expected);
    EXPECT_TRUE(parsed.options.printLines);
}

TEST(PlayerOptions, HelpNamesEveryOption) {
    const ParsedOptions parsed = parsePlayerOptions({QStringLiteral("--help")});
    EXPECT_EQ(parsed.outcome, Outcome::Help);
    for (const char* option : {"--folder", "--page", "--flags", "--print-lines"})
        EXPECT_TRUE(parsed.text.contains(QLatin1String(option))) << option;
}

// Each case must give Error with a message beginning "kestrun: " and naming the offending part.
// Page 301 is out of range, flags are refused without a page, the count must be eleven, values
// above 255 are rejected, and flags are numbered from 1 in messages.
TEST(PlayerOptions, ABadValueIsAnErrorThatNamesIt) {
    struct Case {
        QStringList arguments;
        const char* named; // what the message must name
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("--page"), QStringLiteral("301")}, "--page 301"},
        {{QStringLiteral("--page"), QStringLiteral("-1")}, "--page -1"},
        {{QStringLiteral("--page"), QStringLiteral("x")}, "--page x"},
        {{QStringLiteral("--page")}, "page"},
        {{QStringLiteral("--folder"), QStringLiteral("/no/such/folder")}, "/no/such/folder"},
        {{QStringLiteral("--flags=0,0,0,0,0,0,0,0,0,0,0")}, "--flags needs --page"},
        {{QStringLiteral("--page=1"), QStringLiteral("--flags=0,0,0")}, "eleven"},
        {{QStringLiteral("--page=1"), QStringLiteral("--flags=0,0,0,0,0,0,0,0,0,0,256")},
         "flag 11 is '256'"},
        {{QStringLiteral("--page=1"), QStringLiteral("--flags=0,a,0,0,0,0,0,0,0,0,0")},
         "flag 2 is 'a'"},
        {{QStringLiteral("--colour")}, "colour"},
        {{QStringLiteral("story")}, "'story'"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parsePlayerOptions(c.arguments);
        EXPECT_EQ(parsed.outcome, Outcome::Error) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(parsed.text.contains(QLatin1String(c.named))) << parsed.text.toStdString();
        EXPECT_TRUE(parsed.text.startsWith(QStringLiteral("kestrun: ")));
    }
}

} // namespace
} // namespace kest::test
