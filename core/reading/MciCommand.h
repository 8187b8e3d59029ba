#pragma once

// The command strings the player sends to the MIDI sequencer (see Mci in Services.h), taken apart
// the same way by every front end's sequencer.

#include "core/text/Text.h"

#include <cstdint>
#include <string_view>

namespace kest {

// Error codes of the sequencer's command interface; 0 is success.
enum MciError : int {
    kMciOk = 0,
    kMciUnknownCommand = 1, // a verb or form the sequencer does not know
    kMciUnknownAlias = 2,   // no device is open under the name
    kMciAliasInUse = 3,     // open under a name that is already taken
    kMciCannotOpen = 4,     // the file is missing or is no standard MIDI file
    kMciNoDevice = 5,       // the synthesiser could not be set up
};

// Standard MIDI files of background music are small; anything far larger is not one.
inline constexpr std::uint64_t kLargestMidiFile = std::uint64_t(16) * 1024 * 1024;

// The volume of "setaudio NAME volume to N": 0 silent to 1000 full.
inline constexpr int kMciFullVolume = 1000;

// One command string, taken apart. Keywords and aliases are matched without regard to case.
struct MciCommand {
    enum class Verb { Invalid, Open, Play, Stop, Close, Status, StatusVolume, SetVolume };
    Verb verb = Verb::Invalid;
    Text alias;
    Text path;      // open only
    int volume = 0; // setaudio only, 0..1000
};

// Understands "open PATH type sequencer alias NAME" (PATH may hold blanks and runs to the last
// " type sequencer alias "), "play NAME from 0", "stop NAME", "close NAME", "status NAME mode",
// "status NAME volume" and "setaudio NAME volume to N" (N in decimal, 0..1000), with any amount
// of blank space between words and around the command.
MciCommand parseMciCommand(std::u16string_view command);

// The name under which a device is kept: aliases differ only when they differ beyond letter case.
Text aliasKey(std::u16string_view alias);

// Writes text into a reply buffer as the command interface promises: at most replyLength - 1
// characters and a NUL, nothing at all when there is no buffer.
void writeMciReply(char* reply, int replyLength, std::string_view text);

} // namespace kest
