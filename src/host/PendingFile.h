// A file written under a temporary name beside its final one and renamed
// into place only once complete, so that the final name never holds a
// partial file. The temporary name keeps the extension (programs choose a
// format by it) and starts with a dot.
#pragma once

#include <filesystem>
#include <string>

class PendingFile {
 public:
  explicit PendingFile(std::filesystem::path target);
  // Removes the temporary file unless it was committed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporary() const { return temporary_; }

  // Renames the temporary file to the target (replacing it). On failure
  // returns false with the reason in `error`; the temporary file is removed.
  bool Commit(std::string& error);

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};
