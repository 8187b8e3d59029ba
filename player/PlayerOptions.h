#pragma once

#include "core/story/ReaderState.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kest {

// The player's command line. Without arguments the player is what it always was: the folder it
// lies in, the title screen, the cleared-game file's flag 11. Every option is off unless given.
struct PlayerOptions {
    QString folder;                 // empty: the program's own folder
    std::optional<PageNo> page;     // start at this page instead of the title screen
    std::optional<FlagTable> flags; // the flags of that start (flags 1..11)
    bool printLines = false;        // print the nine lines once the start is shown, then quit
};

struct ParsedOptions {
    enum class Outcome { Run, Help, Error } outcome = Outcome::Run;
    PlayerOptions options;
    QString text; // the help text, or the error message naming the option and what was wrong
};

// Parses the arguments after the program's name (Qt's own options already taken out).
ParsedOptions parsePlayerOptions(const QStringList& arguments);

} // namespace kest
