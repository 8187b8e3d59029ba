#!/usr/bin/env bash
# Installs what is missing, builds the kit, lays out the game folder build/game with the demo
# story, and starts the player in it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default --target game
exec build/game/kestrun "$@"
