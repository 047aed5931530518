// Resident memory from /proc: statm for sizes, the tasks' children lists for
// the processes this one started.
#include "MemorySampler.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Resident bytes of process `pid` ("self" for this one); 0 once it is gone.
std::size_t ResidentBytes(const std::string& pid) {
  std::ifstream statm("/proc/" + pid + "/statm");
  std::size_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// This process and its direct children, as they stand.
std::size_t ResidentTogether() {
  std::size_t total = ResidentBytes("self");
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream children(task.path() / "children");
    std::string child;
    while (children >> child) total += ResidentBytes(child);
  }
  return total;
}

}  // namespace

MemorySampler::MemorySampler() : thread_([this] { Sample(); }) {}

MemorySampler::~MemorySampler() {
  running_ = false;
  thread_.join();
}

void MemorySampler::Sample() {
  while (running_) {
    const std::size_t now = ResidentTogether();
    if (now > peak_) peak_ = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
