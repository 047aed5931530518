// The working directory, with the bounded-buffer contract of the classic call.
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/win/Win.h"

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
  std::error_code error;
  const std::string path = std::filesystem::current_path(error).string();
  if (error) return 0;
  const auto needed = static_cast<DWORD>(path.size() + 1);
  if (!buffer || size < needed) return needed;
  std::memcpy(buffer, path.c_str(), needed);
  return needed - 1;
}
