// Names for one of a scene's name lists (materials, objects or nodes). The
// scene finds items by name without regard to ASCII letter case and keeps
// the first item of a name, and a name holds at most 255 bytes: every name
// handed out here is distinct from the others in that sense and fits.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace scene_import {

class UniqueNames {
 public:
  // Names the scene uses already (such as its default material).
  void Reserve(std::string_view name);
  // `wanted` (`fallback` when it is empty), shortened to fit, with "-2",
  // "-3", ... added when an earlier name took it.
  std::string Take(std::string_view wanted, std::string_view fallback);

 private:
  static constexpr std::size_t kMaxLength = 255;

  std::set<std::string> taken_;  // in lower case
  // For each wanted name (in lower case), the count to try next.
  std::map<std::string, unsigned> next_;
};

}  // namespace scene_import
