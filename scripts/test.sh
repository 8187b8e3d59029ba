#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test twice: once in the normal
# build and once under AddressSanitizer + UndefinedBehaviorSanitizer (the long soak runs only
# there); then runs every fuzz target for 30 seconds.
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
bash scripts/fuzz.sh 30
