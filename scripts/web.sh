#!/usr/bin/env bash
# Plays the show in a web browser: installs what is missing, builds the
# native program and its default data set (build/release), then the page
# into build/web (the page, its script, the WebAssembly module, the packed
# data and the music), and serves that folder on 127.0.0.1 with the page's
# own static server (scripts/page_server.py, which answers the range
# requests the streamed music seeks with), printing the address to open. --build-only builds without serving; PORT
# chooses the port (default 8000).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" web
cd "$root"
cmake --preset release -DSHOW_TESTS=OFF -DSHOW_BENCH=OFF >/dev/null
cmake --build --preset release --target demo data -j "$(nproc)" >&2
# emscripten's tools run on node and need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web --target demo page_data -j "$(nproc)" >&2
[ "${1:-}" = --build-only ] && exit 0
port=${PORT:-8000}
echo "The show: http://127.0.0.1:$port/"
exec python3 scripts/page_server.py build/web "$port"
