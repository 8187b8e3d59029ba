#pragma once

#include <QByteArray>

namespace kest::assets {

// How many pieces of background music the demo story has: bgm1.mid .. bgm<count>.mid.
constexpr int kDemoMusicCount = 5;

// Piece number 1 .. kDemoMusicCount as a standard MIDI file (type 1, a conductor track with the
// tempo, then melody, chords and bass, each on its own channel and instrument). Empty for any
// other number.
QByteArray demoMusic(int number);

// A piece of 0.4 seconds (two short piano notes) for tests that wait for music to end.
QByteArray shortTestMusic();

} // namespace kest::assets
