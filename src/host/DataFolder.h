// The data folder the show plays: the one --data names; else `data` in the
// working directory when there is one (so a data folder beside the program,
// Windows-made or not, plays as ever); else the data set installed with the
// program, found from the executable's folder, so that an install under any
// prefix plays without a setting.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

class DataFolder {
 public:
  enum class Origin { CommandLine, WorkingDirectory, Installed, Missing };

  // `given`: --data's folder, if any; `programFolder`: the executable's
  // folder, empty when unknown. With none found, `data` in the working
  // directory all the same (the show then says what it misses).
  static DataFolder Choose(const std::optional<std::string>& given,
                           const std::filesystem::path& workingDirectory,
                           const std::filesystem::path& programFolder);

  // Where an install puts the data set for a program in `programFolder`.
  static std::filesystem::path Installed(
      const std::filesystem::path& programFolder);

  const std::string& path() const { return path_; }
  Origin origin() const { return origin_; }
  // One line for --help: the folder and why it is the one.
  std::string Description() const;

 private:
  DataFolder(std::string path, Origin origin)
      : path_(std::move(path)), origin_(origin) {}

  std::string path_;
  Origin origin_;
};
