// Report lines.
#include "scene-import/ImportReport.h"

#include "engine/scene/SceneStream.h"

namespace scene_import {

// Builds each report line from the kind of object, its quoted name and the problem, parted by
// single spaces, and words counts so that exactly 1 takes the singular.
void ImportReport::Add(std::string_view what, std::string_view name,
                       std::string_view problem) {
  lines_.push_back(std::string(what) + " " + SceneStream::Quoted(name) + " " +
                   std::string(problem));
}

std::string ImportReport::Count(std::size_t count, std::string_view one,
                                std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace scene_import
