/*
 * Renders a MIDI file to interleaved stereo floats offline, using settings, a synthesiser and a
 * player that exist only for this call. The file is read whole and checked as a standard MIDI
 * file, then the synthesiser is pulled block by block while pieceStillPlaying holds. Whatever was
 * created is deleted in reverse order, however far setup got.
 */
#include "platform/MidiRender.h"

#include "platform/FluidSynth.h"
#include "platform/MidiEngine.h"

#include <QFile>

namespace kest {

std::vector<float> renderMidiOffline(const QString& midiPath, const QString& soundfont,
                                     int sampleRate) {
    const FluidSynthLibrary* fluid = fluidSynth();
    QFile file(midiPath);
    if (fluid == nullptr || sampleRate <= 0 || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray smf = file.readAll();
    if (!isStandardMidiFile(smf))
        return {};

    std::vector<float> samples;
    fluid_settings_t* settings = newSynthSettings(sampleRate);
    fluid_synth_t* synth = settings != nullptr ? newSynth(settings, soundfont) : nullptr;
    fluid_player_t* player = synth != nullptr ? fluid->new_fluid_player(synth) : nullptr;
    if (player != nullptr &&
        fluid->fluid_player_add_mem(player, smf.constData(), size_t(smf.size())) == FLUID_OK &&
        fluid->fluid_player_play(player) == FLUID_OK) {
        // Ten minutes at most, so that a file with absurd timing still comes back.
        const qint64 limit = qint64(sampleRate) * 600;
        constexpr int kBlock = 512;
        // Each frame is two floats, so size/2 counts frames against the limit; at 44100 Hz the
        // limit is 26460000 frames.
        while (pieceStillPlaying(player) && qint64(samples.size()) / 2 < limit) {
            const size_t at = samples.size();
            samples.resize(at + 2 * kBlock);
            // Both channels write into the same new block, left at offset 0 and right at offset 1,
            // each with a stride of 2, giving left, right, left, right.
            fluid->fluid_synth_write_float(synth, kBlock, samples.data() + at, 0, 2,
                                           samples.data() + at, 1, 2);
        }
    }
    if (player != nullptr)
        fluid->delete_fluid_player(player);
    if (synth != nullptr)
        fluid->delete_fluid_synth(synth);
    if (settings != nullptr)
        fluid->delete_fluid_settings(settings);
    return samples;
}

} // namespace kest
