#!/usr/bin/env bash
# The engine's time per frame in every 3D step, natively and as wasm in
# node (without and with asyncify, as the page's module has it), side by
# side with the ratios to native. Needs the release and the web builds'
# engine_frame_bench (scripts/test.sh builds both); NATIVE and WEB name
# other build folders, FRAMES the frames per round.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
native=${NATIVE:-$root/build/release}
web=${WEB:-$root/build/web}
frames=${FRAMES:-30000}
data=$native/data
run_wasm() {
  NODE_PATH=/usr/share/nodejs node --no-experimental-fetch "$1" "$data" "$frames"
}
# One after the other, so that they do not share the processor.
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
"$native/bench/web/engine_frame_bench" "$data" "$frames" >"$results/native"
run_wasm "$web/bench/web/engine_frame_bench.js" >"$results/wasm"
run_wasm "$web/bench/web/engine_frame_bench_asyncify.js" >"$results/asyncify"
paste -d ' ' "$results/native" <(awk '{print $NF}' "$results/wasm") \
  <(awk '{print $NF}' "$results/asyncify") |
  awk 'BEGIN { printf "%-6s %-20s %10s %10s %6s %10s %6s\n", "step", "scene",
               "native ms", "wasm ms", "x", "async ms", "x" }
       { label = $1 == "mean" ? "mean" : $1
         scene = $1 == "mean" ? "" : $2
         n = $(NF - 2); w = $(NF - 1); a = $NF
         printf "%-6s %-20s %10.4f %10.4f %6.2f %10.4f %6.2f\n", label, scene,
                n, w, w / n, a, a / n }'
