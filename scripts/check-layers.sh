#!/usr/bin/env bash
# Fails when a file of src/ or tools/ includes a header of a layer above its
# own, or a backend it is not part of. The layers are read from the block
# marked `layers` in docs/architecture.md, bottom first: a file may include
# headers of its own layer and of any layer listed before it, except layers
# marked `backend`, which only their own files reach (tests and benchmarks
# may include anything).
set -euo pipefail
cd "$(dirname "$0")/.."

layers=()
backends=()
while read -r layer mark; do
  layers+=("$layer")
  [ "${mark:-}" = backend ] && backends+=("$layer")
done < <(sed -n '/^```layers$/,/^```$/{/^```/d;/^#/d;/^$/d;p}' docs/architecture.md)
[ ${#layers[@]} -gt 0 ] || { echo "check-layers: no layer list in docs/architecture.md" >&2; exit 2; }

# The layer of a path (a file, or an included header named from src/ or
# tools/); empty when it belongs to none.
layer_of() {
  local path=$1 best="" layer
  for layer in "${layers[@]}"; do
    case "$path/" in
      "$layer"/*) [ ${#layer} -gt ${#best} ] && best=$layer ;;
    esac
  done
  echo "$best"
}

rank_of() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

is_backend() {
  local b
  for b in "${backends[@]}"; do [ "$b" = "$1" ] && return 0; done
  return 1
}

failures=0
while IFS= read -r file; do
  relative=${file#src/}
  relative=${relative#tools/}
  [[ $file == tools/* ]] && relative=tools/$relative
  own=$(layer_of "$relative")
  if [ -z "$own" ]; then
    echo "check-layers: $file: in no layer" >&2
    failures=$((failures + 1))
    continue
  fi
  own_rank=$(rank_of "$own")
  while IFS= read -r header; do
    [[ $header == */* ]] || continue  # beside the file, in its own folder
    target=$(layer_of "$header")
    [ -n "$target" ] || target=$(layer_of "tools/$header")
    [ -n "$target" ] || continue  # a library's header
    [ "$target" = "$own" ] && continue
    if is_backend "$target"; then
      echo "check-layers: $file includes $header, inside the backend $target" >&2
      failures=$((failures + 1))
    elif [ "$(rank_of "$target")" -gt "$own_rank" ]; then
      echo "check-layers: $file ($own) includes $header from $target, a layer above it" >&2
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src tools -name '*.h' -o -name '*.cpp' | sort)

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) break the layering" >&2
  exit 1
fi
echo "check-layers: every include keeps the layering" >&2
