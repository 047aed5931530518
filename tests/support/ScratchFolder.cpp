// Scratch folders and whole files.
#include "ScratchFolder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

namespace test_support {

// Makes uniquely named temporary folders and moves whole files between disk and memory. The atomic
// counter tells apart folders made by one process, and the process id tells apart processes
// running together.
ScratchFolder::ScratchFolder(const std::string& name) {
  static std::atomic<unsigned> made{0};
  path_ = std::filesystem::temp_directory_path() /
          ("show-test-" + name + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(made++));
  // A process that died may have left a folder under a reused id; its files must not show up here.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The overload taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that failed to open yields the end iterator at once, hence the empty result.
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_support
