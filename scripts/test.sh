#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test twice: once in the normal
# build and once under AddressSanitizer + UndefinedBehaviorSanitizer (the long soak runs only
# there); then builds the core with emscripten and runs its tests under Node, and runs every fuzz
# target for 30 seconds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset default
cmake --build --preset default
ctest --preset default -LE soak
cmake --preset asan
cmake --build --preset asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan
cmake --preset web
cmake --build --preset web
ctest --preset web
bash scripts/fuzz.sh 30
