#pragma once

// What the reading engine asks of the front end besides files (core/story/Files.h): pictures
// decoded to pixels, the MIDI sequencer and the pauses of a page change.

#include "core/reading/Image.h"
#include "core/text/Text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kest {

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // The pixels of a BMP file whose data lies whole inside its bytes (bmpComplete): 32-bit RGB,
    // or a null image when the bytes hold no picture the decoder can read.
    virtual Image decode(std::string_view bytes) = 0;
};

// The media control command interface the player speaks: command strings such as
// "open PATH type sequencer alias midifile", "play midifile from 0", "stop midifile ",
// "close midifile" and "status midifile mode". Commands are 8-bit text in code page 932.
// A reply, when asked for, is written into reply as a NUL-terminated string of at most
// replyLength - 1 characters; the bytes after the NUL are left as they were.
// Returns 0 on success and a non-zero error code otherwise; callers may ignore it.
class Mci {
public:
    virtual ~Mci() = default;
    virtual int mciSend(const Bytes& command, char* reply, int replyLength) = 0;
};

// The pauses between the frames of a page change, as the front end waits them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleep(int milliseconds) = 0;
};

// Records the pauses asked of it and returns at once.
class RecordingClock final : public Clock {
public:
    void sleep(int milliseconds) override { pauses.push_back(milliseconds); }
    std::int64_t total() const {
        std::int64_t sum = 0;
        for (int p : pauses)
            sum += p;
        return sum;
    }
    std::vector<int> pauses;
};

} // namespace kest
