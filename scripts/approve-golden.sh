#!/bin/sh
# Approves golden pictures: copies the frames a test run kept under
# build/<preset>/golden-out into tests/golden. Look at them first.
#   scripts/approve-golden.sh NAME...        (from build/release)
#   PRESET=asan scripts/approve-golden.sh NAME...
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
pending="$root/build/${PRESET:-release}/golden-out"
if [ "$#" -eq 0 ]; then
  echo "usage: $0 NAME... (pending: $(ls "$pending" 2>/dev/null | tr '\n' ' '))" >&2
  exit 2
fi
mkdir -p "$root/tests/golden"
for name in "$@"; do
  case "$name" in
    */* | .* | "") echo "not a picture name: $name" >&2; exit 2 ;;
  esac
  name=${name%.png}
  if [ ! -f "$pending/$name.png" ]; then
    echo "no pending frame $pending/$name.png" >&2
    exit 1
  fi
  cp "$pending/$name.png" "$root/tests/golden/$name.png"
  echo "approved $name"
done
