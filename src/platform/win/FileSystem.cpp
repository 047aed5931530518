// Show names to host paths: separators, the data folder, letter case.
#include "platform/win/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/win/PlatformSettings.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Turns the show's file names into host paths and reads files through them. A name goes through
// Normalise, then MapDataFolder; ResolvePath returns the result if it exists and otherwise walks
// it through ResolveIgnoringCase. OpenFile and ReadWholeFile both start from ResolvePath, while
// ReadFileAtPath takes its path as given. Nothing is cached, so each call consults the disk again.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// "a\b/c" -> "a/b/c"; an absolute name under the current directory becomes
// relative to it, so "<cwd>\data\x" and "data\x" mean the same file.
fs::path Normalise(std::string_view showName) {
  std::string name(showName);
  std::replace(name.begin(), name.end(), '\\', '/');
  fs::path path(name);
  if (path.is_absolute()) {
    std::error_code error;
    const fs::path cwd = fs::current_path(error);
    if (!error) {
      const fs::path relative = path.lexically_relative(cwd);
      // An empty result means no relative form exists, and a leading ".." means the file lies
      // outside the current directory; both keep the absolute path. With /show current,
      // /show/data/x becomes data/x, but /other/x stays.
      if (!relative.empty() && *relative.begin() != "..") path = relative;
    }
  }
  return path.lexically_normal();
}

// Replaces a leading "data" component by the settings' data folder.
fs::path MapDataFolder(const fs::path& path) {
  if (path.is_absolute() || path.empty()) return path;
  auto part = path.begin();
  // The whole component must match: "Data/x" is mapped, "database/x" is not. Normalise has already
  // dropped a leading "./" that would hide it.
  if (!EqualIgnoringCase(part->string(), "data")) return path;
  fs::path mapped(CurrentSettings().dataDirectory);
  for (++part; part != path.end(); ++part) mapped /= *part;
  return mapped;
}

// The entry of `folder` whose name matches `component` without regard to
// letter case, if there is one.
std::optional<fs::path> FindIgnoringCase(const fs::path& folder,
                                         const fs::path& component) {
  std::error_code error;
  // An empty folder is the start of a relative path, which the iterator can only open as ".".
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder,
                                 error);
  if (error) return std::nullopt;
  for (const auto& entry : entries) {
    if (EqualIgnoringCase(entry.path().filename().string(),
                          component.string())) {
      return folder / entry.path().filename();
    }
  }
  return std::nullopt;
}

fs::path ResolveIgnoringCase(const fs::path& path) {
  fs::path resolved = path.root_path();
  for (const auto& component : path.relative_path()) {
    const fs::path exact = resolved / component;
    std::error_code error;
    // An exact spelling wins over a match by case. Directory listings leave out "." and "..", so
    // these are taken as they are.
    if (fs::exists(exact, error) || component == "." || component == "..") {
      resolved = exact;
      continue;
    }
    auto match = FindIgnoringCase(resolved, component);
    // One unmatched component gives back the path unchanged, without the folders matched so far.
    if (!match) return path;
    resolved = *match;
  }
  return resolved;
}

}  // namespace

std::string ResolvePath(std::string_view showName) {
  const fs::path path = MapDataFolder(Normalise(showName));
  std::error_code error;
  if (fs::exists(path, error)) return path.string();
  return ResolveIgnoringCase(path).string();
}

std::FILE* OpenFile(std::string_view showName, const char* mode) {
  return std::fopen(ResolvePath(showName).c_str(), mode);
}

FileContents ReadWholeFile(std::string_view showName) {
  return ReadFileAtPath(ResolvePath(showName));
}

FileContents ReadFileAtPath(const std::string& path) {
  FileContents contents;
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    contents.error = std::strerror(errno);
    return contents;
  }
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  // Checked before the size is used, since some hosts let a directory be opened as a stream.
  if (size < 0 || fs::is_directory(path)) {
    contents.error = "not a readable file";
    return contents;
  }
  stream.seekg(0, std::ios::beg);
  contents.bytes.resize(static_cast<std::size_t>(size));
  // A short read fails too, so the caller gets all the bytes or none; an empty file succeeds with
  // none.
  if (!stream.read(reinterpret_cast<char*>(contents.bytes.data()), size)) {
    contents.bytes.clear();
    contents.error = "read error";
  }
  return contents;
}

}  // namespace platform
