#!/usr/bin/env bash
# Builds and runs every test, the layer check of the build among them, for
# each preset named (default: release, asan, fuzz and web, where fuzz runs
# each libFuzzer target for 30 seconds and web builds the page with
# scripts/web.sh, runs the unit tests in node and plays the page in headless
# chromium against the release build's frames). Works with no display and
# no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(release asan fuzz web)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for preset in "${presets[@]}"; do
  if [ "$preset" = fuzz ]; then
    scripts/fuzz.sh 30
    continue
  fi
  if [ "$preset" = web ]; then
    scripts/web.sh --build-only
    export NODE_PATH=/usr/share/nodejs
  fi
  scripts/build.sh "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
