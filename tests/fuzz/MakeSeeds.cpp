// Writes the seed corpora of the fuzz targets with our own writers:
//   kest_fuzz_seeds <corpus folder>
// Run it again when a file format changes; the seeds are kept small on purpose.
#include "core/reading/PageHistory.h"
#include "core/reading/ReaderSettings.h"
#include "core/story/SeenPages.h"
#include "core/story/SlotFiles.h"
#include "platform/Cp932.h"
#include "platform/DesktopFiles.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"
#include "tests/support/BmpBytes.h"
#include "tools/assets/DemoMusic.h"
#include "tools/assets/MidiWriter.h"
#include "tools/kestconv/StoryJson.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace kest;

namespace {

// Creates the corpus subfolder on demand, so each target's folder appears with its first seed.
// Truncate replaces a seed left from an earlier run, and a short write returns false.
bool put(const QString& folder, const QString& name, const QByteArray& bytes) {
    if (!QDir().mkpath(folder))
        return false;
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Reads back a whole file a writer has just made; a file that cannot be opened gives an empty
// array.
QByteArray slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A few pages with text, pictures, music and choices; the rest as a new story.
Story smallStory() {
    // Starting from the editor defaults leaves pages 4 and up as in a new story, while pages 0 to
    // 3 get text, comments, music, backgrounds and characters.
    Story story = Story::editorDefaults();
    story.title = u"小さな森 ～試し～";
    for (int p = 0; p < 4; ++p) {
        for (int l = 0; l < kLinesPerPage; ++l)
            story.lines[p][l] = toText(QStringLiteral("%1頁の%2行目、森の小道。").arg(p).arg(l));
        story.comments[p] = toText(QStringLiteral("第%1章").arg(p + 1));
        story.bgm[p] = static_cast<std::uint8_t>(p + 1);
        story.background[p] = static_cast<std::uint8_t>(p + 1);
        story.characters[p] = {static_cast<std::uint8_t>(p), 0, 2};
    }
    story.branches[1] = {2, 3, 300};
    story.branches[301] = {1, 0, 0};
    story.rules[0][1][0] = 2; // minFlag
    story.rules[1][1][0] = 4; // maxFlag
    story.rules[4][1][1] = 3; // addFlag1
    story.rules[6][1][1] = 130;
    return story;
}

bool storySeeds(const QString& corpus) {
    // All writers write into this one folder, and each pass of the loop overwrites the previous
    // pass's files, so each file is copied into the corpus right after it is written.
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("date")))
        return false;
    const QString folder = dir.path();
    int n = 0;
    // The story is taken by value, so PadLines changes only this copy. n is 1 after the first name
    // is made, so story0 is the small story and story1 the defaults.
    for (Story story : {smallStory(), Story::editorDefaults()}) {
        const QString name = QStringLiteral("story%1").arg(n++);
        if (!WritePlainText(story, folder) || !WritePlainTables(story, folder))
            return false;
        // The plain files are already written and keep the unpadded lines. Only the protected text
        // and tables see the padded story, and the column table is built from it.
        PadLines(story);
        if (!WriteProtectedText(story, BuildColumnTable(story), folder) ||
            !WriteProtectedTables(story, folder))
            return false;
        if (!put(corpus + QStringLiteral("/plain_text"), name, slurp(plainTextPath(folder))) ||
            !put(corpus + QStringLiteral("/plain_tables"), name, slurp(plainTablesPath(folder))) ||
            !put(corpus + QStringLiteral("/protected_tables"), name,
                 slurp(protectedTablesPath(folder))))
            return false;
        // Every protected text is 12,643 lines, most of them blank: one seed is enough.
        if (n == 1 && !put(corpus + QStringLiteral("/protected_text"), name,
                           slurp(protectedTextPath(folder))))
            return false;
    }
    // The JSON reader gets two seeds: the full small story, and a fragment with a title and one
    // empty page object.
    const QString json = corpus + QStringLiteral("/story_json");
    // Compact, to keep the seed small; the reader does not care for the layout.
    const QByteArray compact =
        QJsonDocument::fromJson(storyjson::toJson(smallStory())).toJson(QJsonDocument::Compact);
    return put(json, QStringLiteral("small"), compact) &&
           put(json, QStringLiteral("fragment"),
               QByteArrayLiteral(R"({"title": "森", "pages": [{}]})"));
}

bool slotSeeds(const QString& corpus) {
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    // Slot 1 gets a current page, a history with 7 and then 3 pushed, and a mix of zero and
    // nonzero flags. The cleared file is written beside it with 1, and both files go into the
    // slot_file corpus.
    SlotData slot;
    slot.currentPage = 12;
    pushHistory(slot.history, 7);
    pushHistory(slot.history, 3);
    slot.flags = {0, 1, 2, 0, 0, 5, 0, 0, 0, 0, 200, 1};
    const Path folder = toText(dir.path());
    if (!writeSlotFile(desktopFiles(), folder, 1, slot) ||
        !writeClearedFile(desktopFiles(), folder, 1))
        return false;
    const QString out = corpus + QStringLiteral("/slot_file");
    return put(out, QStringLiteral("slot"), slurp(toQString(slotFilePath(folder, 1)))) &&
           put(out, QStringLiteral("cleared"), slurp(toQString(clearedFilePath(folder))));
}

bool comfortSeeds(const QString& corpus) {
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    // Pages 0 to 3 form a run, while 9 and 300 stand apart from it and from each other.
    SeenPages seen;
    for (int p : {0, 1, 2, 3, 9, 300})
        seen.set(static_cast<std::size_t>(p));
    const Path folder = toText(dir.path());
    if (!writeSeenPagesFile(desktopFiles(), folder, seen) ||
        !writeSettingsFile(desktopFiles(), folder, ReaderSettings{2, true, 7, false}))
        return false;
    const QString out = corpus + QStringLiteral("/comfort_files");
    return put(out, QStringLiteral("seen"), slurp(toQString(seenPagesFilePath(folder)))) &&
           put(out, QStringLiteral("settings"), slurp(toQString(settingsFilePath(folder))));
}

// The palette the seeds use: a few distinct colours.
std::vector<QRgb> seedPalette(int colours) {
    // Each step adds the same amount to every channel: i = 2 gives 0x204060 and i = 3 gives
    // 0x306090, so the four colours used below stay distinct.
    std::vector<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back(QRgb(0x102030 * i));
    return palette;
}

// A 40-byte-header BMP around the given pixel bytes, for the depths Qt does not write.
QByteArray bmp(int bpp, int width, int height, int colours, const QByteArray& pixels,
               quint32 compression) {
    return test::bmpFile(bpp, width, height, seedPalette(colours), pixels, compression);
}

// Qt's own BMP writer produces the header and rows for the formats it can save; the buffer appends
// into bytes.
QByteArray qtBmp(QImage image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

bool pictureSeeds(const QString& corpus) {
    const QString out = corpus + QStringLiteral("/picture");
    // A 6 by 4 gradient in which red grows by 40 per column and green by 60 per row, so pixel (5,
    // 3) is qRgb(200, 180, 200). The conversions below give the 24-bit, indexed and 1-bit files.
    QImage rgb(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            rgb.setPixel(x, y, qRgb(40 * x, 60 * y, 200));
    const QByteArray rle8 = QByteArrayLiteral("\x03\x01\x00\x03\x02\x03\x04\x00\x00\x00\x02\x01\x01"
                                              "\x00\x00\x04\x02\x00\x01");
    const QByteArray rle4 =
        QByteArrayLiteral("\x04\x12\x00\x00\x03\x21\x00\x02\x00\x01\x00\x00\x00\x01");
    // At 4 bits a 3-pixel row needs 12 bits, which is 2 bytes, padded to the 4-byte row size BMP
    // requires. Two rows therefore take the 8 bytes given.
    const QByteArray fourBit = QByteArrayLiteral("\x12\x30\x00\x00\x33\x10\x00\x00");
    // Compression 1 and 2 are the BMP RLE8 and RLE4 codes, and 0 is uncompressed. Each hand-made
    // file declares 4 palette colours.
    return put(out, QStringLiteral("rgb24"), qtBmp(rgb.convertToFormat(QImage::Format_RGB888))) &&
           put(out, QStringLiteral("rgb32"), qtBmp(rgb)) &&
           put(out, QStringLiteral("indexed8"),
               qtBmp(rgb.convertToFormat(QImage::Format_Indexed8))) &&
           put(out, QStringLiteral("mono"), qtBmp(rgb.convertToFormat(QImage::Format_Mono))) &&
           put(out, QStringLiteral("rle8"), bmp(8, 4, 3, 4, rle8, 1)) &&
           put(out, QStringLiteral("rle4"), bmp(4, 4, 2, 4, rle4, 2)) &&
           put(out, QStringLiteral("four_bit"), bmp(4, 3, 2, 4, fourBit, 0));
}

bool commandSeeds(const QString& corpus) {
    const QString out = corpus + QStringLiteral("/mci_command");
    // Covers the open, play, stop, close, status and setaudio verbs, all on the alias midifile,
    // including a quoted path with a space and non-ASCII letters, and a trailing space after stop.
    const QStringList commands = {
        QStringLiteral("open /game/bgm/bgm3.mid type sequencer alias midifile"),
        QStringLiteral("open \"/ゲーム/音 楽/bgm1.mid\" type sequencer alias midifile"),
        QStringLiteral("play midifile from 0"),
        QStringLiteral("stop midifile "),
        QStringLiteral("close midifile"),
        QStringLiteral("status midifile mode"),
        QStringLiteral("setaudio midifile volume to 700"),
    };
    // The commands are stored as CP932 bytes, the encoding the fuzz target decodes them from.
    for (int i = 0; i < commands.size(); ++i)
        if (!put(out, QStringLiteral("command%1").arg(i), cp932::encode(commands[i])))
            return false;
    return true;
}

bool musicSeeds(const QString& corpus) {
    const QString out = corpus + QStringLiteral("/midi_file");
    // Three files: the ready-made short tune; a conductor track with a tune track holding a
    // program change, a controller and two notes; and the same conductor with a track that holds
    // only its name, so no note plays.
    assets::MidiTrack conductor;
    conductor.tempo(0, 400000);
    assets::MidiTrack tune;
    tune.programChange(0, 1, 40);
    tune.controller(0, 1, 7, 100);
    tune.note(0, 48, 1, 60, 90);
    tune.note(48, 48, 1, 64, 90);
    assets::MidiTrack silent;
    silent.trackName(0, QByteArrayLiteral("silent"));
    return put(out, QStringLiteral("short"), assets::shortTestMusic()) &&
           put(out, QStringLiteral("two_tracks"),
               assets::standardMidiFile({conductor, tune}, 96)) &&
           put(out, QStringLiteral("no_notes"), assets::standardMidiFile({conductor, silent}, 96));
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 marks a wrong argument count, and 1 marks a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kest_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    // The groups run in order and stop at the first failure; seeds written before it stay in the
    // corpus.
    if (!storySeeds(corpus) || !slotSeeds(corpus) || !comfortSeeds(corpus) ||
        !pictureSeeds(corpus) || !commandSeeds(corpus) || !musicSeeds(corpus)) {
        std::fprintf(stderr, "kest_fuzz_seeds: cannot write the seeds\n");
        return 1;
    }
    return 0;
}
