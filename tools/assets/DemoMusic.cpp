/*
 * Builds the demo's music as standard MIDI files from the text tables in kPieces. demoMusic writes
 * a conductor track with the piece's name and tempo, then a melody on channel 0, chords on channel
 * 1 and bass on channel 2, each set up with a program, volume and reverb at tick 0, and hands the
 * four tracks to standardMidiFile at 480 ticks a quarter note. shortTestMusic is a two-note file
 * ending at tick 384. Out-of-range numbers give an empty array.
 */
#include "tools/assets/DemoMusic.h"

#include "tools/assets/MidiWriter.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <array>

namespace kest::assets {

namespace {

// A quarter note is 480 ticks, so an eighth is 240 and a bar of eight eighths is 1920.
constexpr int kDivision = 480;
constexpr int kEighth = kDivision / 2;
constexpr int kBar = 8 * kEighth;

enum class Accompaniment { Arpeggio, Held, Broken };

struct Piece {
    const char* name;
    int bpm;
    int melodyProgram;
    int chordProgram;
    int bassProgram;
    Accompaniment style;
    const char* chords; // one chord a bar
    const char* melody; // note/length-in-eighths, r for a rest
};

// Original tunes, eight bars each; every bar of a melody holds eight eighths.
const std::array<Piece, kDemoMusicCount> kPieces = {{
    {"morning", 104, 0, 48, 32, Accompaniment::Arpeggio, "C G Am Em F C Dm G",
     "E5/2 G5/2 C6/3 B5/1  D6/2 B5/2 G5/4  A5/2 C6/2 E6/2 D6/2  B5/4 G5/4 "
     "A5/2 F5/2 C6/3 A5/1  G5/2 E5/2 C5/4  F5/2 A5/2 D6/2 C6/2  D6/4 B5/4"},
    {"room", 84, 10, 89, 33, Accompaniment::Held, "F Dm Bb C F Am Bb C",
     "A5/3 G5/1 F5/4  D5/2 F5/2 A5/4  Bb5/3 A5/1 G5/2 F5/2  E5/4 G5/4 "
     "C6/3 A5/1 F5/4  E5/2 A5/2 C6/4  D6/2 Bb5/2 G5/2 Bb5/2  A5/4 G5/4"},
    {"dusk", 92, 73, 24, 32, Accompaniment::Arpeggio, "Am F C G Am Dm E Am",
     "E5/3 D5/1 C5/2 B4/2  A4/4 C5/4  G5/3 E5/1 C5/4  D5/2 B4/2 G4/4 "
     "A4/2 C5/2 E5/2 A5/2  F5/3 E5/1 D5/4  B4/2 D5/2 G#5/4  A5/8"},
    {"forest", 112, 71, 46, 45, Accompaniment::Broken, "G C G D Em C D G",
     "D5/1 G5/1 B5/2 A5/2 G5/2  E5/2 G5/2 C6/4  B5/1 A5/1 G5/2 D5/4  F#5/2 A5/2 D6/4 "
     "E6/2 D6/2 B5/2 G5/2  C6/2 B5/2 A5/2 G5/2  F#5/2 G5/2 A5/4  G5/8"},
    {"night", 72, 11, 49, 32, Accompaniment::Held, "Dm Bb F C Dm Gm A Dm",
     "A4/4 D5/2 F5/2  F5/3 E5/1 D5/4  C5/2 F5/2 A5/4  G5/4 E5/4 "
     "F5/2 E5/2 D5/2 A4/2  Bb4/2 D5/2 G5/4  E5/2 C#5/2 A4/4  D5/8"},
}};

// "C#5" -> 73; the letter, an optional sharp or flat, an optional octave (4 when absent).
int pitch(const QString& name, int* consumed = nullptr) {
    // Semitones above C for A through G, indexed by the letter, which must be an upper-case A to
    // G.
    static const int kLetter[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    int value = kLetter[name[0].toLatin1() - 'A'];
    int at = 1;
    if (at < name.size() && name[at] == u'#') {
        ++value;
        ++at;
    } else if (at < name.size() && name[at] == u'b') {
        --value;
        ++at;
    }
    int octave = 4;
    if (at < name.size() && name[at].isDigit())
        octave = name[at++].digitValue();
    if (consumed != nullptr)
        *consumed = at;
    // Octave 4 starts at 60, so "C#5" gives 0 + 1 + 12 × 6 = 73 and "A4" gives 9 + 60 = 69.
    return value + 12 * (octave + 1);
}

// Root in octave 3 and the chord's third and fifth above it.
std::array<int, 3> chord(const QString& symbol) {
    int consumed = 0;
    // For "Am", pitch reads "A" with consumed 1, so the root is 69 − 12 = 57 and the "m" makes it
    // {57, 60, 64}; for "Bb" the b is read as a flat and nothing is left, so it stays major.
    const int root = pitch(symbol, &consumed) - 12; // octave 3
    const bool minor = symbol.mid(consumed).startsWith(u'm');
    return {root, root + (minor ? 3 : 4), root + 7};
}

void addAccompaniment(MidiTrack& chords, MidiTrack& bass, const Piece& piece) {
    const QStringList symbols = QString::fromLatin1(piece.chords).split(u' ', Qt::SkipEmptyParts);
    for (int bar = 0; bar < symbols.size(); ++bar) {
        const auto [root, third, fifth] = chord(symbols[bar]);
        const int start = bar * kBar;
        switch (piece.style) {
        case Accompaniment::Arpeggio: {
            const int pattern[8] = {root,      fifth, third + 12, fifth,
                                    root + 12, fifth, third + 12, fifth};
            for (int i = 0; i < 8; ++i)
                // Held into the next eighth, but never past the bar: the piece ends on its beat.
                chords.note(start + i * kEighth, std::min(2, 8 - i) * kEighth, 1, pattern[i],
                            i % 4 == 0 ? 70 : 56);
            break;
        }
        case Accompaniment::Held:
            for (int key : {third + 12, fifth + 12, root + 24})
                chords.note(start, kBar - 20, 1, key, 52);
            break;
        case Accompaniment::Broken:
            for (int half = 0; half < 2; ++half)
                for (int i = 0; i < 3; ++i)
                    chords.note(start + half * 4 * kEighth + i * kEighth, 4 * kEighth - i * kEighth,
                                1, std::array{root + 12, third + 12, fifth + 12}[size_t(i)], 60);
            break;
        }
        // The root an octave down at the bar's start and the fifth two octaves down at its middle,
        // each 930 ticks long; for "C" that is 36 and 31.
        bass.note(start, 4 * kEighth - 30, 2, root - 12, 78);
        bass.note(start + 4 * kEighth, 4 * kEighth - 30, 2, fifth - 24, 70);
    }
}

void addMelody(MidiTrack& melody, const Piece& piece) {
    int tick = 0;
    for (const QString& token : QString::fromLatin1(piece.melody).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(u'/');
        // "C6/3" gives 720 ticks; a token without a slash gives 0 and leaves tick where it was.
        const int length = parts.value(1).toInt() * kEighth;
        if (parts[0] != u"r")
            melody.note(tick, length * 9 / 10, 0, pitch(parts[0]), 92);
        tick += length;
    }
}

void setUpChannel(MidiTrack& track, int channel, int program, int volume) {
    track.programChange(0, channel, program);
    track.controller(0, channel, 7, volume); // volume
    track.controller(0, channel, 91, 40);    // reverb
}

} // namespace

QByteArray demoMusic(int number) {
    if (number < 1 || number > kDemoMusicCount)
        return {};
    const Piece& piece = kPieces[size_t(number - 1)];
    MidiTrack conductor, melody, chords, bass;
    conductor.trackName(0, piece.name);
    // Microseconds per quarter note: 104 beats a minute gives 60,000,000 / 104 = 576,923.
    conductor.tempo(0, 60'000'000 / piece.bpm);
    setUpChannel(melody, 0, piece.melodyProgram, 110);
    setUpChannel(chords, 1, piece.chordProgram, 80);
    setUpChannel(bass, 2, piece.bassProgram, 96);
    addMelody(melody, piece);
    addAccompaniment(chords, bass, piece);
    return standardMidiFile({conductor, melody, chords, bass}, kDivision);
}

QByteArray shortTestMusic() {
    MidiTrack conductor, notes;
    conductor.tempo(0, 500'000); // 120 beats a minute: 960 ticks a second
    notes.programChange(0, 0, 0);
    notes.note(0, 192, 0, 72, 100);
    notes.note(192, 192, 0, 76, 100); // ends at tick 384, 0.4 seconds
    return standardMidiFile({conductor, notes}, kDivision);
}

} // namespace kest::assets
