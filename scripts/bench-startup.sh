#!/usr/bin/env bash
# Times the player's start-up to its first painted title frame against a bare Qt window that
# paints one BMP, both on the demo game folder, and prints the ratio.
# bash scripts/bench-startup.sh [BUILD_DIR]   (needs hyperfine and xvfb; build the default preset first)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
game=$build/game
[ -d "$game" ] || { echo "bench-startup: no game folder at $game" >&2; exit 1; }
json=$(mktemp)
xvfb-run -a -s "-screen 0 1024x768x24" hyperfine -N --warmup 3 --runs 30 --export-json "$json" \
  -n bare "$build/benchmarks/bare_picture_probe $game" \
  -n player "$build/benchmarks/player_startup_probe $game"
python3 - "$json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"player / bare = {r['player'] / r['bare']:.2f} (goal under 1.5)")
PY
rm -f "$json"
