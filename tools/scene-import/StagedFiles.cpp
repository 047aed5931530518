// Temporary files and their renaming.
#include "scene-import/StagedFiles.h"

#include <unistd.h>

#include "make-data/FileWriter.h"

namespace scene_import {

StagedFiles::~StagedFiles() {
  for (const Staged& file : staged_) {
    std::error_code ignored;
    std::filesystem::remove(file.temporary, ignored);
  }
}

make_data::Status StagedFiles::Stage(const std::filesystem::path& path,
                                     const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  temporary.replace_filename("." + path.filename().string() + "." +
                             std::to_string(::getpid()) + ".part");
  staged_.push_back({temporary, path});
  const make_data::Status written = make_data::WriteFile(temporary, bytes);
  if (written.ok()) return written;
  return make_data::Status::Failure(path.string() + ": cannot be written (" +
                                    written.error() + ")");
}

make_data::Status StagedFiles::Commit() {
  while (!staged_.empty()) {
    const Staged file = staged_.front();
    std::error_code error;
    std::filesystem::rename(file.temporary, file.final, error);
    if (error) {
      return make_data::Status::Failure(file.final.string() +
                                        ": cannot be written (" +
                                        error.message() + ")");
    }
    staged_.erase(staged_.begin());
  }
  return make_data::Status::Ok();
}

}  // namespace scene_import
