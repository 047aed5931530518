// The file layer: the show names files Windows-style ("data\niebo.jpg").
// Backslashes become slashes, a leading "data" component goes to the data
// folder of the settings, and a name that does not exist as written is
// looked up component by component without regard to letter case, so data
// made on Windows plays unchanged.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path to open for a show name; the name as mapped when nothing matches.
std::string ResolvePath(std::string_view showName);

// Opens a show name with fopen's mode; null when it cannot be opened.
std::FILE* OpenFile(std::string_view showName, const char* mode);

struct FileContents {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success, else what went wrong (no file name)
  bool ok() const { return error.empty(); }
};

// Reads a whole file by show name.
FileContents ReadWholeFile(std::string_view showName);
// Reads a whole file at a path already resolved (ResolvePath).
FileContents ReadFileAtPath(const std::string& path);

}  // namespace platform
