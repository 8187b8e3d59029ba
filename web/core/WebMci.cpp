/*
 * Carries out the player's MCI command strings on the page's music: each command is decoded from
 * CP932, parsed and dispatched by verb to the MusicOutput under an integer handle. open reads and
 * checks a MIDI file, then binds its alias key to a new handle. Every other verb needs that alias
 * already open and otherwise returns an error code. Handles count up from 1 and are not reused
 * after close.
 */
#include "web/core/WebMci.h"

#include "core/reading/MciCommand.h"
#include "core/text/Cp932.h"

#include <string>

namespace kest::web {

bool looksLikeStandardMidi(std::string_view bytes) {
    // The 14 bytes are the 8-byte chunk header, the "MThd" tag and a big-endian length of 6, plus
    // that 6-byte body.
    return bytes.size() >= 14 && bytes.substr(0, 4) == "MThd" &&
           bytes.substr(4, 4) == std::string_view("\0\0\0\6", 4);
}

int WebMci::mciSend(const Bytes& command, char* reply, int replyLength) {
    const MciCommand c = parseMciCommand(cp932::decode(command));
    if (c.verb == MciCommand::Verb::Invalid)
        return kMciUnknownCommand;
    // Aliases are looked up by aliasKey's result rather than as the command spells them.
    const Text key = aliasKey(c.alias);
    // Open is handled before the lookup, since its alias must not exist yet.
    if (c.verb == MciCommand::Verb::Open)
        return open(key, c.path);

    const auto found = pieces_.find(key);
    if (found == pieces_.end())
        return kMciUnknownAlias;
    const int handle = found->second;
    switch (c.verb) {
    case MciCommand::Verb::Play:
        output_.play(handle);
        return kMciOk;
    case MciCommand::Verb::Stop:
        output_.stop(handle);
        return kMciOk;
    case MciCommand::Verb::Close:
        output_.close(handle);
        pieces_.erase(found);
        return kMciOk;
    case MciCommand::Verb::Status:
        writeMciReply(reply, replyLength, output_.playing(handle) ? "playing" : "stopped");
        return kMciOk;
    // The volume is set on the whole output, not the aliased piece, though the alias must still be
    // open.
    case MciCommand::Verb::SetVolume:
        output_.setVolume(c.volume);
        return kMciOk;
    case MciCommand::Verb::StatusVolume:
        writeMciReply(reply, replyLength, std::to_string(output_.volume()));
        return kMciOk;
    default:
        return kMciUnknownCommand;
    }
}

int WebMci::open(const Text& key, const Text& path) {
    if (pieces_.count(key) != 0)
        return kMciAliasInUse;
    // Asking for one byte past the limit lets a file over the limit be told apart from one exactly
    // at it.
    const FileRead file = files_.read(path, kLargestMidiFile + 1);
    if (!file.ok || file.size > kLargestMidiFile || !looksLikeStandardMidi(file.bytes))
        return kMciCannotOpen;
    // The handle is taken only after every check passes, so failed opens use up no numbers.
    const int handle = nextHandle_++;
    output_.open(handle, file.bytes);
    pieces_.emplace(key, handle);
    return kMciOk;
}

} // namespace kest::web
