/*
 * Generates the demo assets once into a temporary folder and checks what they hold: each picture
 * is a 24-bit BMP of its expected size, each figure mask matches its colour picture, the overlay
 * darkens only the text window with a checkerboard, the title is light and even where labels go,
 * and the arrows point their way. The music must be type 1 MIDI with a tempo and must render
 * audibly through a soundfont. Further tests cover the error for a folder that cannot be written
 * and the MIDI writer's bytes.
 */
#include "platform/MidiRender.h"
#include "platform/Picture.h"
#include "tests/support/TempDir.h"
#include "tools/assets/AssetFolder.h"
#include "tools/assets/DemoMusic.h"
#include "tools/assets/DemoPictures.h"
#include "tools/assets/MidiWriter.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using kest::loadPicture;
using kest::test::TempDir;
namespace assets = kest::assets;

// Fixed soundfont path handed to renderMidiOffline by the music test.
const QString kSoundfont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");

// Drops the alpha byte so that pixels compare against plain 0xFFFFFF and 0 whatever alpha the
// loaded picture carries.
QRgb rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// One generated folder for the whole suite: drawing every picture takes a moment.
class DemoAssets : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the folder and the write result live on the
    // heap because they must outlast each test and are static.
    static void SetUpTestSuite() {
        dir = new TempDir;
        result = new assets::AssetWriteResult(assets::writeDemoAssets(dir->path()));
    }
    // Frees both after the last test of the suite, the result before the folder it describes.
    static void TearDownTestSuite() {
        delete result;
        delete dir;
    }
    // Every picture sits under gra/ in the generated folder.
    static QImage picture(const QString& name) {
        return loadPicture(dir->file(QStringLiteral("gra/") + name));
    }

    static TempDir* dir;
    static assets::AssetWriteResult* result;
};

// Null until SetUpTestSuite runs, so a test must not touch them outside the fixture.
TempDir* DemoAssets::dir = nullptr;
assets::AssetWriteResult* DemoAssets::result = nullptr;

// Lists 21 pictures: three full-screen ones, six backgrounds, and per figure n from 1 to 4 a
// colour picture, its mask with the s suffix and one 64 by 32 arrow.
TEST_F(DemoAssets, WritesEveryPictureAsA24BitBmpOfItsSize) {
    ASSERT_TRUE(result->ok) << result->error.toStdString();
    std::vector<std::pair<QString, QSize>> expected = {
        {QStringLiteral("title.bmp"), {640, 480}},
        {QStringLiteral("end.bmp"), {640, 480}},
        {QStringLiteral("amikake.bmp"), {640, 480}},
    };
    for (int n = 1; n <= 6; ++n)
        expected.emplace_back(QStringLiteral("bg%1.bmp").arg(n), QSize(640, 480));
    for (int n = 1; n <= 4; ++n) {
        expected.emplace_back(QStringLiteral("ch%1.bmp").arg(n), QSize(300, 480));
        expected.emplace_back(QStringLiteral("ch%1s.bmp").arg(n), QSize(300, 480));
        expected.emplace_back(QStringLiteral("yazirus%1.bmp").arg(n), QSize(64, 32));
    }
    for (const auto& [name, size] : expected) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(result->written.contains(QStringLiteral("gra/") + name));
        const QByteArray bytes = dir->read(QStringLiteral("gra/") + name);
        // A BMP's bit count is the 16-bit little-endian value at byte 28, after the 14-byte file
        // header and 14 bytes of the info header, so at least 30 bytes are needed to read it.
        ASSERT_GE(bytes.size(), 30);
        EXPECT_TRUE(bytes.startsWith("BM"));
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
        EXPECT_EQ(picture(name).size(), size);
    }
    // Beyond the 21 pictures the written list holds exactly six more entries; the music test looks
    // for six music names.
    EXPECT_EQ(result->written.size(), qsizetype(expected.size()) + 6);
}

// Under SRCAND then SRCPAINT a white mask pixel keeps the page and a black one cuts a hole that
// the colour fills, so the two pictures must agree pixel by pixel.
TEST_F(DemoAssets, EachMaskIsTheExactOutlineOfItsFigure) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const QImage colour = picture(QStringLiteral("ch%1.bmp").arg(n));
        const QImage mask = picture(QStringLiteral("ch%1s.bmp").arg(n));
        // The pixel walk below reads both pictures at the same coordinates, so their sizes must
        // match first.
        ASSERT_EQ(colour.size(), mask.size());
        // figure counts black mask pixels; faults counts pixels that break the mask rule,
        // including any grey.
        qint64 figure = 0, faults = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const QRgb m = rgb(mask, x, y);
                const QRgb c = rgb(colour, x, y);
                // White mask: the page shows, the colour adds nothing. Black: the figure, never
                // black itself, so the mask's black is exactly the colour's non-black.
                if (m == 0xFFFFFF)
                    faults += c != 0;
                else if (m == 0)
                    faults += c == 0, ++figure;
                else
                    ++faults;
            }
        EXPECT_EQ(faults, 0);
        // The figure must cover a quarter to three quarters of the picture: for 300 by 480,
        // between 36000 and 108000 pixels.
        const double share = double(figure) / (mask.width() * mask.height());
        EXPECT_GT(share, 0.25);
        EXPECT_LT(share, 0.75);
        // The figure stands on the bottom edge and is clear of the top.
        EXPECT_EQ(rgb(mask, 150, 479), 0u);
        EXPECT_EQ(rgb(mask, 150, 0), 0xFFFFFFu);
    }
}

// Rows 0 to 7 and 441 to 479 must stay white; rows 8 to 440 hold only black and white, each pixel
// differing from its left neighbour and from the one above.
TEST_F(DemoAssets, OverlayDarkensOnlyTheTextWindowWithACheckerboard) {
    const QImage mask = picture(QStringLiteral("amikake.bmp"));
    qint64 faults = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const QRgb m = rgb(mask, x, y);
            // The upward comparison starts at y 9 because row 8 is the window's first row and its
            // upper neighbour is white outside it.
            if (y < 8 || y > 440)
                faults += m != 0xFFFFFF;
            else // neighbours always differ
                faults += (m != 0 && m != 0xFFFFFF) || (x > 0 && m == rgb(mask, x - 1, y)) ||
                          (y > 8 && m == rgb(mask, x, y - 1));
        }
    // Inside the window one of two neighbouring pixels is black, so ANDing x 8 and x 9 below gives
    // 0 there and white only outside it.
    EXPECT_EQ(faults, 0);
    // Every text line (x 8..625, y 16 + 48 i, 25 high) lies in the darkened part.
    for (int i = 0; i < 9; ++i)
        for (int y : {16 + 48 * i, 16 + 48 * i + 24})
            EXPECT_NE(rgb(mask, 8, y) & rgb(mask, 9, y), 0xFFFFFFu) << i;
}

// Measures grey over x 248 to 380 and y 312 to 395, 133 by 84 = 11172 pixels.
TEST_F(DemoAssets, TitleLeavesTheLabelsOnACalmLightGround) {
    const QImage title = picture(QStringLiteral("title.bmp"));
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = 312; y <= 395; ++y)
        for (int x = 248; x <= 380; ++x) {
            const double grey = qGray(title.pixel(x, y));
            sum += grey;
            squares += grey * grey;
            ++count;
        }
    // The standard deviation comes from the mean of the squares minus the squared mean; below 12
    // grey levels the ground reads as even.
    const double mean = sum / count;
    EXPECT_GT(mean, 180); // dark label text stays readable
    EXPECT_LT(std::sqrt(squares / count - mean * mean), 12.0);
}

// yazirus1 and yazirus3 are the forward and back arrows; yazirus2 and yazirus4 are their pressed
// pictures and must differ from them.
TEST_F(DemoAssets, ArrowsPointBothWaysAndShowWhenPressed) {
    const QImage forward = picture(QStringLiteral("yazirus1.bmp"));
    const QImage forwardPressed = picture(QStringLiteral("yazirus2.bmp"));
    const QImage back = picture(QStringLiteral("yazirus3.bmp"));
    EXPECT_NE(forward, forwardPressed);
    EXPECT_NE(back, picture(QStringLiteral("yazirus4.bmp")));
    // The arrow head holds most of the white: on the right going forward, on the left going back.
    auto whiteIn = [](const QImage& arrow, int from, int to) {
        // Counts near-white pixels, grey above 230, in columns from up to but not including to,
        // over all 32 rows.
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = from; x < to; ++x)
                n += qGray(arrow.pixel(x, y)) > 230;
        return n;
    };
    // Each arrow is 64 wide, so columns 0 to 31 and 32 to 63 are its left and right halves.
    EXPECT_GT(whiteIn(forward, 32, 64), whiteIn(forward, 0, 32));
    EXPECT_GT(whiteIn(back, 0, 32), whiteIn(back, 32, 64));
}

// Checks bgm1 to bgm5, then renders each and measures its length and loudness.
TEST_F(DemoAssets, MusicIsTypeOneWithATempoAndPlaysAudibly) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const QString name = QStringLiteral("bgm/bgm%1.mid").arg(n);
        ASSERT_TRUE(result->written.contains(name));
        const QByteArray smf = dir->read(name);
        // 14 bytes is the MThd chunk: four-byte tag, four-byte length, then format, track count
        // and division as 16-bit big-endian values at bytes 8, 10 and 12.
        ASSERT_GE(smf.size(), 14);
        EXPECT_TRUE(smf.startsWith("MThd"));
        EXPECT_EQ(qFromBigEndian<quint16>(smf.constData() + 8), 1);  // type 1
        EXPECT_EQ(qFromBigEndian<quint16>(smf.constData() + 10), 4); // conductor and 3 parts
        // FF 51 03 starts a set-tempo meta event with its three-byte tempo.
        EXPECT_TRUE(smf.contains(QByteArray("\xFF\x51\x03", 3)));
        // Status byte C0 is a program change on the first channel, counted from 1.
        EXPECT_GE(smf.count(QByteArray(1, '\xC0')), 1); // a program change on channel 1

        const std::vector<float> sound =
            kest::renderMidiOffline(dir->file(name), kSoundfont, 22050);
        // The sample count is halved as two samples per frame, then divided by the rate: 882000
        // samples at 22050 Hz make 20 seconds.
        const double seconds = double(sound.size()) / 2 / 22050;
        EXPECT_GT(seconds, 10);
        EXPECT_LT(seconds, 40);
        double energy = 0;
        for (float s : sound)
            energy += double(s) * s;
        // Root mean square over every sample must pass 0.003 for the music to count as audible.
        EXPECT_GT(std::sqrt(energy / double(sound.size())), 0.003);
    }
    EXPECT_TRUE(result->written.contains(QStringLiteral("bgm/short.mid")));
}

// A regular file stands where the asset folder should go, so the write must fail, name that path
// in its error and list nothing as written.
TEST(AssetFolder, ReportsAFolderItCannotWrite) {
    TempDir dir;
    dir.write(QStringLiteral("story"), "a file where the folder should be");
    const assets::AssetWriteResult result =
        assets::writeDemoAssets(dir.file(QStringLiteral("story")));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(dir.file(QStringLiteral("story"))))
        << result.error.toStdString();
    EXPECT_TRUE(result.written.isEmpty());
}

// Each byte carries seven bits, most significant group first, with the high bit set on every byte
// but the last: 0x80 is 1 then 0, giving 81 00, and 0x4000 is 1, 0, 0, giving 81 80 00.
TEST(MidiWriter, EncodesVariableLengthQuantities) {
    const std::pair<quint32, const char*> cases[] = {
        {0, "00"},
        {0x40, "40"},
        {0x7F, "7f"},
        {0x80, "8100"},
        {0x2000, "c000"},
        {0x3FFF, "ff7f"},
        {0x4000, "818000"},
        {0x1FFFFF, "ffff7f"},
        {0x200000, "81808000"},
        {0x0FFFFFFF, "ffffff7f"},
    };
    for (const auto& [value, hex] : cases)
        EXPECT_EQ(assets::variableLength(value).toHex(), QByteArray(hex)) << value;
}

// Two tracks at 96 ticks per quarter: the header reads MThd, length 6, format 1, two tracks,
// division 0x60.
TEST(MidiWriter, OrdersEventsAndEndsEveryTrackTogether) {
    assets::MidiTrack a, b;
    a.note(0, 100, 0, 60, 90);
    a.note(100, 100, 0, 60, 90); // the same key again: released before it sounds
    b.programChange(0, 1, 40);
    b.note(50, 350, 1, 67, 80);
    // Every track's end-of-track event falls at the latest end of any track, 400 here, set by b's
    // note off.
    const QByteArray smf = assets::standardMidiFile({a, b}, 96);
    EXPECT_EQ(smf.left(14).toHex(), QByteArray("4d546864000000060001000200"
                                               "60"));
    // Track a: on at 0, off at 100, on at 100, off at 200, end of track 200 later (at 400).
    const QByteArray trackA = QByteArray::fromHex("00903c5a"
                                                  "64803c40"
                                                  "00903c5a"
                                                  "64803c40"
                                                  "8148ff2f00");
    // Track a's length 0x15 is 21 bytes: two note-ons and two note-offs of four bytes each, then
    // the end with the two-byte delta 81 48, that is 1 * 128 + 72 = 200.
    EXPECT_EQ(smf.mid(14, 8 + trackA.size()),
              QByteArray("MTrk") + QByteArray::fromHex("00000015") + trackA);
    // Track b ends at 400 as well: program, on at 50, off at 400, end at once.
    const QByteArray trackB = QByteArray::fromHex("00c128"
                                                  "32914350"
                                                  "825e814340"
                                                  "00ff2f00");
    // In track b the delta 32 is 50 ticks and 82 5E is 2 * 128 + 94 = 350, so the note off lands
    // at 400 and the end follows with delta 0; the length 0x10 is 16 bytes.
    EXPECT_EQ(smf.mid(14 + 8 + trackA.size()),
              QByteArray("MTrk") + QByteArray::fromHex("00000010") + trackB);
}

} // namespace
