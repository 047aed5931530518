// Files renamed into place when complete.
#include "host/PendingFile.h"

#include <system_error>

#include "platform/win/ThisProcess.h"

// Puts the temporary name in the target's own folder, so Commit only has to rename: in process 42,
// out/a.png waits as out/.a.partial-42.png.
PendingFile::PendingFile(std::filesystem::path target)
    : target_(std::move(target)) {
  const std::string name = "." + target_.stem().string() + ".partial-" +
                           std::to_string(platform::ProcessId()) +
                           target_.extension().string();
  temporary_ = target_.parent_path() / name;
}

PendingFile::~PendingFile() {
  if (committed_) return;
  // With an error code remove does not throw, which a destructor must not do; a file never written
  // is no error either.
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

bool PendingFile::Commit(std::string& error) {
  std::error_code failure;
  std::filesystem::rename(temporary_, target_, failure);
  if (failure) {
    error = failure.message();
    return false;
  }
  committed_ = true;
  return true;
}
