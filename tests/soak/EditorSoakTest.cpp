// The editor through ten thousand page switches with edits and a hundred save and load cycles:
// the story comes back unchanged every time, nothing leaks and memory stays flat.
#include "platform/QtText.h"
#include "platform/StoryFolder.h"
#include "tests/editor/EditorFixture.h"
#include "tests/soak/Resident.h"

#include <iostream>

KEST_SMALL_QUARANTINE

namespace kest::test {
namespace {

TEST(EditorSoak, TenThousandPageSwitchesAndAHundredSavesRoundTrip) {
    constexpr int kSwitches = 10000;
    constexpr int kCycles = 100;
    EditorFixture f;
    EditorWindow& w = *f.w;
    qint64 settled = 0;
    int page = 0;
    for (int i = 1; i <= kSwitches; ++i) {
        if (i % 50 == 0) { // an edit on the page shown, stored by the next switch
            const QString text = QStringLiteral("%1回目の書き換え").arg(i);
            f.type(w.mes[i % kLinesPerPage], text);
        }
        i % 7 == 0 ? f.previousPage() : f.nextPage();
        page = (page + (i % 7 == 0 ? kPages - 1 : 1)) % kPages;
        ASSERT_EQ(w.currentPage, page);
        if (i == 1000)
            settled = residentBytes();
    }
    const qint64 afterSwitches = residentBytes();
    ASSERT_GT(settled, 0);
    EXPECT_LT(afterSwitches - settled, kFlatMemoryBound)
        << "after 1,000: " << settled << " bytes, after " << kSwitches << ": " << afterSwitches;

    // The shown page's edits reach the story with the next switch.
    f.nextPage();
    f.previousPage();
    Story expected = w.story;
    expected.title = u"ここにタイトルを入力して下さい";
    for (int c = 0; c < kCycles; ++c) {
        if (w.Command[0])
            f.click(w.Command[0]);
        f.click(w.kirokubotan2);
        if (c % 10 == 0) {
            // An edit after the save is lost by the load.
            w.mes[0]->setText(QStringLiteral("消える"));
        }
        if (w.Command[0])
            f.click(w.Command[0]);
        f.click(w.yomikomubotan);
        ASSERT_EQ(w.story, expected) << "cycle " << c;
        ASSERT_TRUE(f.messages.isEmpty()) << f.messages.join(u'\n').toStdString();
    }
    Story fromDisk = Story::editorDefaults();
    ASSERT_TRUE(ReadPlainTables(fromDisk, f.dir.path()));
    ASSERT_TRUE(ReadPlainText(fromDisk, f.dir.path()));
    EXPECT_EQ(fromDisk, expected);
    std::cout << "resident after 1,000 switches " << settled / 1024 << " KiB, after " << kSwitches
              << " " << afterSwitches / 1024 << " KiB, after " << kCycles << " saves and loads "
              << residentBytes() / 1024 << " KiB\n";
}

} // namespace
} // namespace kest::test
