// Choosing the data folder.
#include "host/DataFolder.h"

#include <system_error>

namespace {

// Tries the candidate folders in a fixed order and keeps, beside the path, the rule that picked
// it, which Description turns into the help line. The working-directory and installed candidates
// must exist on disk to win. When neither does, the plain relative name still comes back, marked
// Missing, so callers have a path to use in every case.
constexpr char kWorkingData[] = "data";

bool IsFolder(const std::filesystem::path& path) {
  // The error_code overload does not throw, so a path that cannot be examined simply counts as no
  // folder.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

DataFolder DataFolder::Choose(const std::optional<std::string>& given,
                              const std::filesystem::path& workingDirectory,
                              const std::filesystem::path& programFolder) {
  // Taken without a look at the disk: a mistyped folder is kept and does not fall through to
  // another data set.
  if (given) return {*given, Origin::CommandLine};
  if (IsFolder(workingDirectory / kWorkingData)) {
    return {kWorkingData, Origin::WorkingDirectory};
  }
  if (!programFolder.empty()) {
    const std::filesystem::path installed = Installed(programFolder);
    if (IsFolder(installed)) return {installed.string(), Origin::Installed};
  }
  return {kWorkingData, Origin::Missing};
}

std::filesystem::path DataFolder::Installed(
    const std::filesystem::path& programFolder) {
  // SHOW_INSTALLED_DATA: the install rules' data folder relative to their
  // program folder.
  return (programFolder / SHOW_INSTALLED_DATA).lexically_normal();
}

std::string DataFolder::Description() const {
  switch (origin_) {
    case Origin::CommandLine:
      return "Data folder: " + path_ + " (given by --data)";
    case Origin::WorkingDirectory:
      return "Data folder: data in the working directory";
    case Origin::Installed:
      return "Data folder: " + path_ + " (installed with the program)";
    case Origin::Missing:
      break;
  }
  return "Data folder: data in the working directory, but there is none, "
         "and none installed with the program";
}
