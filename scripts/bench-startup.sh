#!/usr/bin/env bash
# Times the real kestrun from its start to its first painted title frame, seen from outside on a
# virtual display, against a bare Qt window that paints the same title picture. The two are taken
# in turns, RUNS times each (10 by default), and the medians and their ratio are printed.
# bash scripts/bench-startup.sh [BUILD_DIR] [RUNS]   (needs xvfb; build the default preset first)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=$(realpath "${1:-build}")
runs=${2:-10}
game=$build/game
probe=$build/benchmarks/first_frame_probe
bare=$build/benchmarks/bare_picture_probe
for f in "$game/kestrun" "$probe" "$bare"; do
  [ -x "$f" ] || { echo "bench-startup: $f is missing (build the default preset)" >&2; exit 1; }
done
# A point of the title picture that is not black; a black root window, so that a window not yet
# painted reads as black; no reset between clients, which would refuse the next probe a moment.
x=320 y=100
xvfb-run -a -s "-screen 0 1024x768x24 -br -noreset" bash -c '
  set -euo pipefail
  probe=$1 bare=$2 game=$3 runs=$4 x=$5 y=$6
  export XDG_RUNTIME_DIR=$(mktemp -d)
  work=$(mktemp -d)
  trap "rm -rf $work $XDG_RUNTIME_DIR" EXIT
  cp -r "$game/." "$work/"
  # A first start of each, not counted, so that both find their files in the page cache.
  "$probe" "$x" "$y" "$bare" "$work" >/dev/null
  "$probe" "$x" "$y" "$work/kestrun" >/dev/null
  for i in $(seq "$runs"); do
    echo "bare $("$probe" "$x" "$y" "$bare" "$work")"
    echo "kestrun $("$probe" "$x" "$y" "$work/kestrun")"
  done
' _ "$probe" "$bare" "$game" "$runs" "$x" "$y" | python3 -c '
import statistics, sys
times = {}
for line in sys.stdin:
    name, ms = line.split()
    times.setdefault(name, []).append(float(ms))
for name in ("bare", "kestrun"):
    t = times[name]
    print("%-8s median %6.1f ms  (%d runs, %.1f to %.1f)" % (name, statistics.median(t), len(t), min(t), max(t)))
ratio = statistics.median(times["kestrun"]) / statistics.median(times["bare"])
print("kestrun / bare = %.2f (goal under 1.3)" % ratio)
'
