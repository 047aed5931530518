#!/usr/bin/env bash
# Plays the show: installs what is missing, builds, generates the data and
# starts the demo with the default data set. Options go to the demo
# (try --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" release >&2
cd "$root/build/release"
exec ./demo "$@"
