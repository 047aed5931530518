// Files written under temporary names beside their final ones and renamed
// to them only when every one is written, the scene file last: a run that
// fails leaves nothing half-written under the final names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "make-data/Status.h"

namespace scene_import {

class StagedFiles {
 public:
  StagedFiles() = default;
  // Removes what was staged and not renamed.
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Writes the bytes under a temporary name beside `path`. Failures here and
  // in Commit name the final file and say why.
  make_data::Status Stage(const std::filesystem::path& path,
                          const std::vector<std::uint8_t>& bytes);
  // Renames the staged files to their names, in the order they were staged;
  // on a failure none of them is left under its name.
  make_data::Status Commit();

 private:
  struct Staged {
    std::filesystem::path temporary;
    std::filesystem::path final;
  };
  std::vector<Staged> staged_;
};

}  // namespace scene_import
