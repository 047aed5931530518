// Scratch folders for tests and benchmarks, and whole-file reads and writes
// of what they put there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

// A fresh empty folder in the system's temporary folder, its name made of
// `name`, the process and a count, so no two ever meet; removed with all it
// holds when the object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

// The whole file; empty when it cannot be read.
Bytes ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
// Replaces the file with the bytes.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace test_support
