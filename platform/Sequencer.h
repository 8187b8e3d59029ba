#pragma once

#include "core/reading/Services.h"

#include <QString>
#include <memory>

namespace kest {

struct SequencerOptions {
    // General MIDI soundfont; when it is missing the sequencer still keeps time, silently.
    QString soundfont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
    // Play through the machine's audio device when there is one; false keeps a silent clock only.
    bool audio = true;
};

// The MIDI sequencer the player drives with command strings (see Mci). It plays standard MIDI
// files through FluidSynth. The mode query replies "playing" while a piece plays and "stopped"
// once it is open but not started, stopped, or played to its last tick. Without an audio device
// (or with audio off) a silent clock advances the music in real time, so pieces still end.
// Errors (see MciError in core/reading/MciCommand.h) leave everything as it was.
std::unique_ptr<Mci> createSequencer(const SequencerOptions& options = {});

} // namespace kest
