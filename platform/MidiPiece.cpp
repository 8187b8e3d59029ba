/*
 * Keeps one standard MIDI file's bytes and at most one FluidSynth player for them on the shared
 * engine's synthesiser. Every player change or query runs inside the engine's withSynth, so
 * rendering never meets a half-built or deleted player. Each play builds a new player from the
 * stored bytes, and stop, failure and destruction all go through dropPlayer.
 */
#include "platform/MidiPiece.h"

#include "platform/FluidSynth.h"

namespace kest {

MidiPiece::MidiPiece(MidiEngine& engine, QByteArray smf) : engine_(engine), smf_(std::move(smf)) {}

MidiPiece::~MidiPiece() {
    engine_.withSynth([this](fluid_synth_t* synth) { dropPlayer(synth); });
}

// Deletes the player and turns off sound on every channel (-1), so notes it left sounding stop at
// once; with no player it does nothing.
void MidiPiece::dropPlayer(fluid_synth_t* synth) {
    if (player_ == nullptr)
        return;
    const FluidSynthLibrary* fluid = fluidSynth();
    fluid->delete_fluid_player(player_);
    player_ = nullptr;
    fluid->fluid_synth_all_sounds_off(synth, -1);
}

bool MidiPiece::playFromStart() {
    return engine_.withSynth([this](fluid_synth_t* synth) {
        // A fresh player each time: it starts at tick 0 whatever state the last one ended in.
        dropPlayer(synth);
        const FluidSynthLibrary* fluid = fluidSynth();
        // Resets the whole synthesiser before the new player starts, so settings left by earlier
        // playing do not carry over.
        fluid->fluid_synth_system_reset(synth);
        player_ = fluid->new_fluid_player(synth);
        if (player_ == nullptr)
            return false;
        if (fluid->fluid_player_add_mem(player_, smf_.constData(), size_t(smf_.size())) !=
                FLUID_OK ||
            fluid->fluid_player_play(player_) != FLUID_OK) {
            // A player that could not load or start is dropped, which leaves player_ null so
            // playing() reports false.
            dropPlayer(synth);
            return false;
        }
        return true;
    });
}

void MidiPiece::stop() {
    engine_.withSynth([this](fluid_synth_t* synth) { dropPlayer(synth); });
}

bool MidiPiece::playing() {
    // The lock is taken only so the player is read while nothing renders; pieceStillPlaying gives
    // false for a null player.
    return engine_.withSynth([this](fluid_synth_t*) { return pieceStillPlaying(player_); });
}

} // namespace kest
