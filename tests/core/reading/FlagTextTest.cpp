#include "tests/core/reading/EngineFixture.h"

namespace kest::test {
namespace {

using FlagTextTest = EngineTest;

// What the debug build's monitor shows for flags 1..11: the value with one blank in front.
TEST_F(FlagTextTest, ShowsEachFlagsValueAfterABlank) {
    writeFile(u"save/flag0.DAT", Bytes(1, '\1'));
    open();
    EXPECT_EQ(e().flagText(11), u" 1");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(e().flagText(i), u" 0") << i;

    reach(2);     // flag 3 = 2, flag 8 = 250
    pressLine(6); // flag 8 = 255
    EXPECT_EQ(e().flagText(8), u" 255");
    EXPECT_EQ(e().flagText(3), u" 2");
}

} // namespace
} // namespace kest::test
