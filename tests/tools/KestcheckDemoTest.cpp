// The demo story, in the game folder layout with its own pictures and music, checks clean.
#include "tests/support/TempDir.h"
#include "tools/assets/AssetFolder.h"
#include "tools/kestcheck/Checker.h"
#include "tools/kestconv/StoryJson.h"

#include <gtest/gtest.h>

namespace kest::check {
namespace {

TEST(KestcheckDemo, DemoStoryHasNoErrorAndOnlyItsKnownWarnings) {
    Story story = Story::empty();
    ASSERT_TRUE(storyjson::readJsonFile(QString::fromUtf8(KEST_DEMO_STORY), story));
    test::TempDir dir;
    ASSERT_TRUE(assets::writeDemoAssets(dir.path()).ok);
    // The protected pair, as the game folder holds it and the player prefers it.
    ASSERT_TRUE(storyjson::writeFolder(story, dir.path(), true));
    Story read = Story::empty();
    ASSERT_TRUE(storyjson::readFolder(dir.path(), false, read));

    CheckOptions options;
    options.assetFolder = dir.path();
    const Analysis a = analyse(read, options);
    ASSERT_TRUE(a.exact);
    QStringList warnings;
    for (const Finding& f : a.findings) {
        EXPECT_NE(f.severity, Severity::Error) << f.message.toStdString();
        if (f.severity == Severity::Warning)
            warnings << QStringLiteral("%1 p%2 c%3").arg(f.kind).arg(f.page).arg(f.choice);
    }
    // Both "no thanks" choices lower a flag that nothing has raised yet (see the checker's README).
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("always-clamps p3 c1"),
                                     QStringLiteral("always-clamps p6 c1")}));
    for (int p = 0; p <= 22; ++p)
        EXPECT_TRUE(a.reachedAtAll(p)) << p;
    int endings = 0;
    for (const Finding& f : a.findings)
        endings += f.kind == QLatin1String("ending");
    EXPECT_EQ(endings, 5);

    // Past a tiny bound the per-flag ranges still prove page 18's two choices cover every value.
    options.maxStates = 50;
    const Analysis rough = analyse(read, options);
    EXPECT_FALSE(rough.exact);
    EXPECT_EQ(rough.count(Severity::Error), 0);
    EXPECT_EQ(rough.count(Severity::Warning), 3); // the two above and the bound itself
}

} // namespace
} // namespace kest::check
