// What an import could not carry into the scene, one line a thing, each
// naming the object; the tool prints them after the model's file name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scene_import {

class ImportReport {
 public:
  // `what` names the object, such as "mesh" or "camera"; `name` is quoted.
  void Add(std::string_view what, std::string_view name,
           std::string_view problem);

  const std::vector<std::string>& lines() const { return lines_; }

  // "1 vertex", "2 vertices".
  static std::string Count(std::size_t count, std::string_view one,
                           std::string_view many);

 private:
  std::vector<std::string> lines_;
};

}  // namespace scene_import
