#!/usr/bin/env bash
# Installs what is missing, builds the kit, lays out the game folder build/game with the demo
# story, and starts the player in it. With --web, serves the demo's web folder build/game-web on
# localhost instead and prints its address.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset default
if [ "${1:-}" = "--web" ]; then
  cmake --build --preset default --target game-web
  port=${KEST_WEB_PORT:-8000}
  echo "The web reader: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/game-web
fi
cmake --build --preset default --target game
exec build/game/kestrun "$@"
