#pragma once

#include "core/reading/Services.h"
#include "core/story/Files.h"

#include <map>
#include <memory>

namespace kest::web {

// What plays the music in the page: pieces by handle, each a standard MIDI file's bytes.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;
    virtual void open(int handle, std::string_view smf) = 0;
    virtual void play(int handle) = 0; // from the start
    virtual void stop(int handle) = 0;
    virtual void close(int handle) = 0;
    // True while the piece plays, and while it waits for the synthesiser to start it.
    virtual bool playing(int handle) = 0;
    // Every piece's loudness, 0 silent to 1000 full, now and for pieces opened later; read back
    // from the synthesiser once there is one.
    virtual void setVolume(int volume) = 0;
    virtual int volume() = 0;
};

// The player's command strings on the page's music: the same parser, devices and answers as the
// desktop's sequencer, the music files taken from the page's folder.
class WebMci final : public Mci {
public:
    WebMci(FileSystem& files, MusicOutput& output) : files_(files), output_(output) {}
    int mciSend(const Bytes& command, char* reply, int replyLength) override;

private:
    int open(const Text& key, const Text& path);

    FileSystem& files_;
    MusicOutput& output_;
    std::map<Text, int> pieces_; // alias key -> handle
    int nextHandle_ = 1;
};

// The start of a standard MIDI file: its header chunk.
bool looksLikeStandardMidi(std::string_view bytes);

} // namespace kest::web
