#pragma once

// FluidSynth behind a lock: one synthesiser whose output goes to the machine's audio device, or,
// when there is none, to a silent sink that a clock thread advances in real time. Internal to the
// platform layer; nothing outside it sees FluidSynth.

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;
typedef struct _fluid_player_t fluid_player_t;

namespace kest {
struct FluidSynthLibrary;
}

namespace kest {

// True when bytes have the chunk structure of a standard MIDI file: a header chunk, at least one
// track chunk, every chunk inside the data.
bool isStandardMidiFile(const QByteArray& bytes);

// True while a player has not yet reached the last tick of its piece. The synthesiser's own
// player status stays "playing" until the notes have died away and some time after; music that
// loops must restart at the piece's real end.
bool pieceStillPlaying(fluid_player_t* player);

// The synthesiser's gain at full volume. The default gain leaves General MIDI pieces very quiet;
// this keeps a full arrangement well below clipping.
inline constexpr double kFullGain = 0.6;

// Settings and synthesiser for one purpose; the soundfont is loaded when it exists.
fluid_settings_t* newSynthSettings(double sampleRate);
fluid_synth_t* newSynth(fluid_settings_t* settings, const QString& soundfont);

class MidiEngine {
public:
    MidiEngine(const QString& soundfont, bool audio);
    ~MidiEngine();
    MidiEngine(const MidiEngine&) = delete;
    MidiEngine& operator=(const MidiEngine&) = delete;

    bool valid() const { return synth_ != nullptr; }
    bool usesAudioDevice() const { return driver_ != nullptr; }

    // Every piece's loudness, 0 silent to 1000 the full gain; read back from the synthesiser.
    void setVolume(int volume);
    int volume();

    // Runs f(synth) while the output is held still; players attached to the synth are only ever
    // touched inside this.
    template <class F> auto withSynth(F&& f) {
        std::lock_guard<std::mutex> guard(mutex_);
        return f(synth_);
    }

private:
    static int renderForDevice(void* self, int len, int nfx, float* fx[], int nout, float* out[]);
    void runSilentClock();

    const FluidSynthLibrary* fluid_ = nullptr;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    double sampleRate_ = 0;
    std::thread clock_;
};

} // namespace kest
