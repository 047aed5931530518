// The readers by file name: the whole file is read through the file layer
// and handed to its decoder; what goes wrong is reported once, naming the
// file.
#include <cstdio>
#include <string>

#include "engine/resources/ImageReaders.h"
#include "engine/resources/NamesEqual.h"
#include "platform/win/FileSystem.h"

namespace {

// Turns a file name into a decoded picture or mask, or into nullopt. ReadImage chooses a reader by
// extension, and each reader hands its decoder to ReadFile, which probes, reads and decodes in
// that order. A failed probe returns silently, while later failures pass through Report once.
void Report(std::string_view fileName, const std::string& error) {
  std::fprintf(stderr, "demo: cannot read picture \"%.*s\": %s\n",
               static_cast<int>(fileName.size()), fileName.data(),
               error.c_str());
}

template <typename T>
std::optional<T> ReadFile(std::string_view fileName,
                          Decoded<T> (*decode)(FileBytes)) {
  if (!CanOpenFile(fileName)) return std::nullopt;
  const platform::FileContents contents = platform::ReadWholeFile(fileName);
  if (!contents.ok()) {
    Report(fileName, contents.error);
    return std::nullopt;
  }
  // The decoder works on the bytes held by contents, so contents must live until it returns; the
  // result keeps its pixels in its own vector.
  Decoded<T> decoded = decode(contents.bytes);
  if (!decoded.ok()) {
    Report(fileName, decoded.error);
    return std::nullopt;
  }
  // Moving hands the pixel vector to the optional without copying it.
  return std::move(decoded.value);
}

}  // namespace

std::optional<Image> ReadBmp(std::string_view fileName) {
  return ReadFile(fileName, DecodeBmp);
}

std::optional<AlphaMask> ReadBmpMask(std::string_view fileName) {
  return ReadFile(fileName, DecodeBmpMask);
}

std::optional<Image> ReadTga(std::string_view fileName) {
  return ReadFile(fileName, DecodeTga);
}

std::optional<Image> ReadJpeg(std::string_view fileName) {
  return ReadFile(fileName, DecodeJpeg);
}

std::optional<Image> ReadImage(std::string_view fileName) {
  const std::string_view extension = FileExtension(fileName);
  if (NamesEqual(extension, "bmp")) return ReadBmp(fileName);
  if (NamesEqual(extension, "jpg")) return ReadJpeg(fileName);
  if (NamesEqual(extension, "tga")) return ReadTga(fileName);
  // Probed only to decide whether to report, so a missing file stays quiet here too.
  if (CanOpenFile(fileName)) {
    Report(fileName, "not a .bmp, .jpg or .tga picture");
  }
  return std::nullopt;
}

std::string_view FileExtension(std::string_view name) {
  // Searching for both marks at once finds whichever comes last: "sky.old.tga" gives "tga", while
  // "maps.v2/sky" stops at the slash and gives nothing.
  const std::size_t mark = name.find_last_of("./");
  if (mark == std::string_view::npos || name[mark] == '/') return {};
  return name.substr(mark + 1);
}

bool CanOpenFile(std::string_view fileName) {
  std::FILE* file = platform::OpenFile(fileName, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}
