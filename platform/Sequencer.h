#pragma once

#include "platform/Mci.h"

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
// files through FluidSynth; a piece that reaches its end reports "stopped" to the mode query.
std::unique_ptr<Mci> createSequencer(const SequencerOptions& options = {});

} // namespace kest
