#include "platform/MidiEngine.h"

#include "platform/FluidSynth.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <system_error>
#include <vector>

namespace kest {

bool isStandardMidiFile(const QByteArray& bytes) {
    const qint64 size = bytes.size();
    if (size < 14 || !bytes.startsWith("MThd"))
        return false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 headerLength = qFromBigEndian<quint32>(data + 4);
    if (headerLength < 6 || 8 + headerLength > size)
        return false;
    const quint16 format = qFromBigEndian<quint16>(data + 8);
    const quint16 tracks = qFromBigEndian<quint16>(data + 10);
    const quint16 division = qFromBigEndian<quint16>(data + 12);
    if (format > 2 || tracks == 0 || division == 0)
        return false;
    int trackChunks = 0;
    for (qint64 at = 8 + headerLength; at < size;) {
        // A few stray bytes after the last chunk, as some writers leave, are no chunk.
        if (at + 8 > size)
            break;
        const qint64 length = qFromBigEndian<quint32>(data + at + 4);
        if (bytes.mid(at, 4) == "MTrk")
            ++trackChunks;
        at += 8 + length;
        if (at > size)
            return false;
    }
    return trackChunks > 0;
}

bool pieceStillPlaying(fluid_player_t* player) {
    const FluidSynthLibrary* fluid = fluidSynth();
    if (fluid == nullptr || player == nullptr ||
        fluid->fluid_player_get_status(player) != FLUID_PLAYER_PLAYING)
        return false;
    // The piece is loaded on the first tick; until then the total is 0. A piece without events
    // keeps a total of 0 while its clock runs on: it has ended.
    const int total = fluid->fluid_player_get_total_ticks(player);
    const int tick = fluid->fluid_player_get_current_tick(player);
    return total <= 0 ? tick == 0 : tick < total;
}

fluid_settings_t* newSynthSettings(double sampleRate) {
    const FluidSynthLibrary* fluid = fluidSynth();
    fluid_settings_t* settings = fluid != nullptr ? fluid->new_fluid_settings() : nullptr;
    if (settings == nullptr)
        return nullptr;
    fluid->fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid->fluid_settings_setnum(settings, "synth.gain", kFullGain);
    // Players advance with the samples rendered, so time runs exactly as fast as the output.
    fluid->fluid_settings_setstr(settings, "player.timing-source", "sample");
    return settings;
}

fluid_synth_t* newSynth(fluid_settings_t* settings, const QString& soundfont) {
    const FluidSynthLibrary* fluid = fluidSynth();
    fluid_synth_t* synth = fluid != nullptr ? fluid->new_fluid_synth(settings) : nullptr;
    if (synth != nullptr && !soundfont.isEmpty() && QFileInfo(soundfont).isFile())
        fluid->fluid_synth_sfload(synth, QFile::encodeName(soundfont).constData(), 1);
    return synth;
}

MidiEngine::MidiEngine(const QString& soundfont, bool audio) : fluid_(fluidSynth()) {
    sampleRate_ = audio ? 44100.0 : 22050.0;
    settings_ = newSynthSettings(sampleRate_);
    if (settings_ == nullptr)
        return;
    synth_ = newSynth(settings_, soundfont);
    if (synth_ == nullptr)
        return;
    if (audio) {
        for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
            if (fluid_->fluid_settings_setstr(settings_, "audio.driver", name) != FLUID_OK)
                continue;
            driver_ =
                fluid_->new_fluid_audio_driver2(settings_, &MidiEngine::renderForDevice, this);
            if (driver_ != nullptr)
                break;
        }
    }
    // Without a device the music still has to end on time, so the synthesiser is advanced by
    // the clock into a buffer that nobody hears.
    if (driver_ == nullptr) {
        try {
            clock_ = std::thread([this] { runSilentClock(); });
        } catch (const std::system_error&) {
            // Without a clock no piece would ever end; better no music at all.
            fluid_->delete_fluid_synth(synth_);
            synth_ = nullptr;
        }
    }
}

MidiEngine::~MidiEngine() {
    // The output goes first: nothing may render while the synthesiser is taken down.
    if (driver_ != nullptr)
        fluid_->delete_fluid_audio_driver(driver_);
    if (clock_.joinable()) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        clock_.join();
    }
    if (synth_ != nullptr)
        fluid_->delete_fluid_synth(synth_);
    if (settings_ != nullptr)
        fluid_->delete_fluid_settings(settings_);
}

void MidiEngine::setVolume(int volume) {
    withSynth([&](fluid_synth_t* synth) {
        fluid_->fluid_synth_set_gain(synth, static_cast<float>(kFullGain * volume / 1000.0));
    });
}

int MidiEngine::volume() {
    return withSynth([&](fluid_synth_t* synth) {
        return static_cast<int>(
            std::lround(fluid_->fluid_synth_get_gain(synth) / kFullGain * 1000.0));
    });
}

int MidiEngine::renderForDevice(void* self, int len, int nfx, float* fx[], int nout, float* out[]) {
    auto* engine = static_cast<MidiEngine*>(self);
    std::lock_guard<std::mutex> guard(engine->mutex_);
    return engine->fluid_->fluid_synth_process(engine->synth_, len, nfx, fx, nout, out);
}

void MidiEngine::runSilentClock() {
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 512;
    std::vector<float> left(kBlock), right(kBlock);
    const auto start = Clock::now();
    qint64 rendered = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const auto due = qint64(seconds * sampleRate_);
        // After a long stall (a suspended machine) the lost time is skipped, not raced through.
        if (due - rendered > qint64(sampleRate_))
            rendered = due - kBlock;
        while (rendered < due && !quit_) {
            const int n = int(std::min<qint64>(kBlock, due - rendered));
            fluid_->fluid_synth_write_float(synth_, n, left.data(), 0, 1, right.data(), 0, 1);
            rendered += n;
            // Let commands in between blocks.
            lock.unlock();
            lock.lock();
        }
        wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return quit_; });
    }
}

} // namespace kest
