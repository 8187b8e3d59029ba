#pragma once

#include "core/reading/Layout.h"

namespace kest {

// Runs the player of the given build in the folder that holds the program.
int runPlayer(int argc, char** argv, const PlayerBuild& build);

} // namespace kest
