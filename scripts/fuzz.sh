#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang + libFuzzer + ASan/UBSan) and runs each of them for
# SECONDS (default 30) on a copy of its seed corpus plus its kept regression inputs. Fails when a
# target finds a crash, a leak or undefined behaviour; the input is kept under build-fuzz/crashes.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(plain_text protected_text plain_tables protected_tables slot_file comfort_files
           story_json picture mci_command midi_file)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
crashes="build-fuzz/crashes"
failed=()
printf '%-18s %10s %12s %8s\n' target exec/s executions result >"$work/table"
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  # The committed corpus stays as it is: new inputs go to the copy.
  cp -r "tests/fuzz/corpus/$t/." "$work/$t/corpus/"
  inputs=("$work/$t/corpus")
  [ -d "tests/fuzz/regressions/$t" ] && inputs+=("tests/fuzz/regressions/$t")
  echo "== fuzz_$t for ${seconds}s"
  set +e
  "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$work/$t/artifacts/" "${inputs[@]}" >"$work/$t/log" 2>&1
  rc=$?
  set -e
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$t/log")
  result=ok
  if [ $rc -ne 0 ]; then
    result=FAILED
    failed+=("$t")
    tail -n 60 "$work/$t/log"
    mkdir -p "$crashes/$t"
    cp "$work/$t/artifacts/"* "$crashes/$t/" 2>/dev/null || true
    echo "fuzz_$t: inputs kept in $crashes/$t (add them to tests/fuzz/regressions/$t once fixed)"
  fi
  printf '%-18s %10s %12s %8s\n' "$t" "${rate:-?}" "${execs:-?}" "$result" >>"$work/table"
done
cat "$work/table"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failures in ${failed[*]}" >&2
  exit 1
fi
