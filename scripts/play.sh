#!/usr/bin/env bash
# Plays the show: installs what is missing, builds the program and the
# default data set (nothing else: the tests and benchmarks are built by
# scripts/test.sh), then starts the demo. Options go to the demo (try
# --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
needs=play
for argument in "$@"; do
  [ "$argument" = --capture ] && needs=capture
done
"$root/scripts/setup.sh" "$needs"
cd "$root"
cmake --preset release -DSHOW_TESTS=OFF -DSHOW_BENCH=OFF >/dev/null
cmake --build --preset release --target demo data -j "$(nproc)" >&2
cd "$root/build/release"
exec ./demo "$@"
