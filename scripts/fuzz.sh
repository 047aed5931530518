#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) and runs each for the
# given number of seconds (default 30) from its seed corpus in fuzz/corpus.
# New inputs go to build/fuzz/corpus/<target>; a finding stops the run with
# a non-zero exit and leaves its input in build/fuzz/findings.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzzers -j "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi
findings=build/fuzz/findings
mkdir -p "$findings"
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  echo "fuzzing $target for $seconds s"
  # The readers report every bad input on stderr: closed (mask 2) so the
  # run's own report stays readable; crashes are still reported.
  log=build/fuzz/$target.log
  status=0
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -close_fd_mask=2 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E "^stat::number_of_executed_units|^SUMMARY|^artifact_prefix|ERROR" \
    "$log" || true
  if [ "$status" -ne 0 ]; then
    echo "$target: finding (exit $status), see $log and $findings" >&2
    exit 1
  fi
done
