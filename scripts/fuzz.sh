#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) and runs each for the
# given number of seconds (default 30) from its seed corpus in fuzz/corpus,
# all at once. New inputs go to build/fuzz/corpus/<target>; a finding makes
# the run exit non-zero and leaves its input in build/fuzz/findings.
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
# The targets run side by side, each on one core, so the run takes about
# SECONDS whatever their number; their reports are printed in order after.
fuzz_one() {
  local target=$1 corpus=build/fuzz/corpus/$1 log=build/fuzz/$1.log
  mkdir -p "$corpus"
  # The readers report every bad input on stderr: closed (mask 2) so the
  # run's own report stays readable; crashes are still reported.
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -close_fd_mask=2 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1
}
pids=()
for target in "${targets[@]}"; do
  echo "fuzzing $target for $seconds s"
  fuzz_one "$target" &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  echo "$target:"
  grep -E "^stat::number_of_executed_units|^SUMMARY|^artifact_prefix|ERROR" \
    "build/fuzz/$target.log" || true
  if [ "$status" -ne 0 ]; then
    echo "$target: finding (exit $status), see build/fuzz/$target.log and $findings" >&2
    failed=1
  fi
done
exit "$failed"
