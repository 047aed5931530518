// Distinct names.
#include "scene-import/UniqueNames.h"

#include <algorithm>

#include "engine/resources/NamesEqual.h"

namespace scene_import {
namespace {

// Hands out names that differ even without regard to ASCII case, by keeping lower-case copies of
// reserved and issued names in taken_. For each base name, next_ keeps the last number tried, so a
// repeated request goes on from there.
std::string Lower(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  return lower;
}

}  // namespace

void UniqueNames::Reserve(std::string_view name) { taken_.insert(Lower(name)); }

std::string UniqueNames::Take(std::string_view wanted,
                              std::string_view fallback) {
  const std::string_view base = wanted.empty() ? fallback : wanted;
  unsigned& count = next_[Lower(base)];
  for (;;) {
    ++count;
    const std::string suffix =
        count == 1 ? std::string() : "-" + std::to_string(count);
    // Only the base is cut: with "-2" it keeps at most 253 bytes, so the number survives.
    const std::string name =
        std::string(base.substr(0, kMaxLength - suffix.size())) + suffix;
    if (taken_.insert(Lower(name)).second) return name;
  }
}

}  // namespace scene_import
