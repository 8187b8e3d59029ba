#pragma once

#include <QString>
#include <vector>

namespace kest {

// Renders a whole standard MIDI file through the synthesiser as fast as the machine allows:
// interleaved stereo samples (left, right, ...) at sampleRate, from the first tick until the
// last track ends. Empty when the file cannot be read or is no standard MIDI file; all zeros
// when the soundfont is missing.
std::vector<float> renderMidiOffline(const QString& midiPath, const QString& soundfont,
                                     int sampleRate);

} // namespace kest
