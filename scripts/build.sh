#!/usr/bin/env bash
# Configures and builds one preset (default: release); the build also
# generates the default data set into build/<preset>/data.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
