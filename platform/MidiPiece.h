#pragma once

#include "platform/MidiEngine.h"

#include <QByteArray>

namespace kest {

// One open standard MIDI file on the engine: played from its start on request, stopped on
// request, and done once its last track has ended.
class MidiPiece {
public:
    MidiPiece(MidiEngine& engine, QByteArray smf);
    ~MidiPiece();
    MidiPiece(const MidiPiece&) = delete;
    MidiPiece& operator=(const MidiPiece&) = delete;

    bool playFromStart();
    void stop();
    bool playing();

private:
    void dropPlayer(fluid_synth_t* synth);

    MidiEngine& engine_;
    const QByteArray smf_;
    fluid_player_t* player_ = nullptr;
};

} // namespace kest
