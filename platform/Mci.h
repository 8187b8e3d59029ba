#pragma once

#include <QByteArray>

namespace kest {

// The media control command interface the player speaks: command strings such as
// "open PATH type sequencer alias midifile", "play midifile from 0", "stop midifile ",
// "close midifile" and "status midifile mode". Commands are 8-bit text in code page 932.
// A reply, when asked for, is written into reply as a NUL-terminated string of at most
// replyLength - 1 characters; the bytes after the NUL are left as they were.
// Returns 0 on success and a non-zero error code otherwise; callers may ignore it.
class Mci {
public:
    virtual ~Mci() = default;
    virtual int mciSend(const QByteArray& command, char* reply, int replyLength) = 0;
};

} // namespace kest
