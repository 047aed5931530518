#!/usr/bin/env bash
# Installs the Debian packages that are missing, if any; does nothing when all
# are present.
#   scripts/setup.sh            everything the test command needs: the show,
#                               its tests, benchmarks, fuzzers and the page
#   scripts/setup.sh play       only what building and playing the show needs
#   scripts/setup.sh capture    that, and the encoder behind --capture
#   scripts/setup.sh web        that, and the WebAssembly toolchain and the
#                               browser of scripts/web.sh and its tests
#   scripts/setup.sh package    that of play, and the Debian tools of
#                               scripts/package.sh
set -euo pipefail

# Building the program and generating its data (pictures need the fonts,
# among them the extra faces; the music is encoded with LAME). The build
# configures the scene tools too: scene-import reads models with assimp.
play=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libjpeg62-turbo-dev libpng-dev libstb-dev libfreetype-dev
  fonts-dejavu-core fonts-dejavu-extra libmp3lame-dev
  libgl1-mesa-dri libegl-mesa0 libegl1
  libassimp-dev
)
capture=(ffmpeg)
# The page: emscripten builds it (its tools run on node); the tests play it
# in chromium's headless mode, driven from python3.
web=(emscripten chromium python3)
# The Debian package: dpkg-shlibdeps computes its dependencies, lintian
# checks it.
package=(dpkg-dev lintian)
# Tests, benchmarks, formatting, the libFuzzer and sanitizer runtimes that
# clang links the fuzz targets with, the public sample models the importer's
# tests read, and a static web server other than python's that the page's
# tests serve it with (nginx: its types name .wasm).
test=(
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  assimp-testmodels nginx
)

case "${1:-all}" in
  play) packages=("${play[@]}") ;;
  capture) packages=("${play[@]}" "${capture[@]}") ;;
  web) packages=("${play[@]}" "${web[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  all) packages=("${play[@]}" "${capture[@]}" "${test[@]}" "${web[@]}"
                 "${package[@]}") ;;
  *) echo "usage: $0 [play|capture|web|package]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
