// Temporary files and their renaming.
#include "scene-import/StagedFiles.h"

#include <unistd.h>

#include "make-data/FileWriter.h"

namespace scene_import {

// Writes files under temporary names and moves them into place in one pass. Stage adds an entry to
// staged_ for each file, Commit renames them in list order and empties the list on success, and
// the destructor deletes the temporaries the list still names. Stage every file first, then call
// Commit once.
StagedFiles::~StagedFiles() {
  for (const Staged& file : staged_) {
    std::error_code ignored;
    std::filesystem::remove(file.temporary, ignored);
  }
}

make_data::Status StagedFiles::Stage(const std::filesystem::path& path,
                                     const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  // The same folder keeps the rename within one directory, and the process number keeps concurrent
  // runs apart: out.3d becomes .out.3d.1234.part in process 1234.
  temporary.replace_filename("." + path.filename().string() + "." +
                             std::to_string(::getpid()) + ".part");
  // Listed before the write, so that the destructor also removes a file whose writing failed
  // halfway.
  staged_.push_back({temporary, path});
  const make_data::Status written = make_data::WriteFile(temporary, bytes);
  if (written.ok()) return written;
  // The reason, named after the final file rather than the temporary one.
  const std::string prefix = temporary.string() + ": ";
  const std::string& error = written.error();
  return make_data::Status::Failure(
      path.string() + ": " +
      (error.starts_with(prefix) ? error.substr(prefix.size()) : error));
}

// When a rename fails, the files renamed before it are removed again.
make_data::Status StagedFiles::Commit() {
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    std::error_code error;
    std::filesystem::rename(staged_[i].temporary, staged_[i].final, error);
    if (error) {
      for (std::size_t done = 0; done < i; ++done) {
        std::error_code ignored;
        std::filesystem::remove(staged_[done].final, ignored);
      }
      return make_data::Status::Failure(staged_[i].final.string() + ": " +
                                        error.message());
    }
  }
  staged_.clear();
  return make_data::Status::Ok();
}

}  // namespace scene_import
