/*
 * Starts the player with the debug build settings and returns its exit status.
 */
#include "player/PlayerMain.h"

int main(int argc, char** argv) {
    return kest::runPlayer(argc, argv, kest::PlayerBuild::debug());
}
