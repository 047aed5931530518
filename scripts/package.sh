#!/usr/bin/env bash
# Makes the Debian package of the show from the release build, and checks it
# with lintian: build/release/package/NAME_VERSION_ARCH.deb (the program, its
# data set, desktop entry, icon, manual page and documentation), which
# installs with `apt-get install ./FILE.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
cmake --preset release >/dev/null
cmake --build --preset release --target install_files -j "$(nproc)" >&2
cmake -DBUILD=build/release -DOUT=build/release/package \
  -P cmake/MakePackage.cmake
