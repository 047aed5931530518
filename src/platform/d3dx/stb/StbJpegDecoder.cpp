// The JPEG decoder of the web build, on stb_image. stb_image reads on
// through data that ends too soon and does not count scans, so the file's
// structure is walked first, as libjpeg reads it: the markers up to the
// first scan (the frame header there goes to the caller's check), then every
// scan's coded data to the end marker. What libjpeg refuses is refused, in
// its words.
#include <climits>
#include <cstdio>
#include <memory>

#include "platform/d3dx/JpegDecoder.h"
#include "platform/d3dx/stb/StbImage.h"

namespace d3dx {
namespace {

constexpr const char* kCutShort = "Premature end of JPEG file";

bool IsFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
         marker != 0xCC;
}

// What the walk found: the frame header and whether the markers up to the
// first scan are sound (`headerError`), then whether the rest is
// (`bodyError`); empty strings when they are.
struct Structure {
  JpegHeader header{};
  std::string headerError;
  std::string bodyError;
};

class Walk {
 public:
  Walk(const std::uint8_t* bytes, std::size_t size)
      : bytes_(bytes), size_(size) {}

  Structure Run() {
    Structure found;
    if (size_ < 2 || bytes_[0] != 0xFF || bytes_[1] != 0xD8) {
      char text[64];
      std::snprintf(text, sizeof text,
                    "Not a JPEG file: starts with 0x%02x 0x%02x",
                    size_ > 0 ? bytes_[0] : 0, size_ > 1 ? bytes_[1] : 0);
      found.headerError = text;
      return found;
    }
    at_ = 2;
    bool frame = false;
    int scans = 0;
    while (true) {
      const int marker = NextMarker();
      if (marker < 0) return Fail(found, scans, kCutShort);
      if (marker == 0xD9) break;  // the end
      if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
      if (at_ + 2 > size_) return Fail(found, scans, kCutShort);
      const std::size_t length = bytes_[at_] << 8 | bytes_[at_ + 1];
      if (length < 2 || at_ + length > size_) {
        return Fail(found, scans, kCutShort);
      }
      if (IsFrameHeader(static_cast<std::uint8_t>(marker))) {
        if (length < 8) return Fail(found, scans, "Bogus marker length");
        found.header = JpegHeader{
            static_cast<unsigned>(bytes_[at_ + 5] << 8 | bytes_[at_ + 6]),
            static_cast<unsigned>(bytes_[at_ + 3] << 8 | bytes_[at_ + 4]),
            bytes_[at_ + 7]};
        frame = true;
      }
      at_ += length;
      if (marker == 0xDA) {
        if (!frame) {
          return Fail(found, scans,
                      "Invalid JPEG file structure: SOS before SOF");
        }
        if (++scans > kMaxJpegScans) {
          return Fail(found, scans,
                      "more than " + std::to_string(kMaxJpegScans) + " scans");
        }
        if (!SkipCodedData()) return Fail(found, scans, kCutShort);
      }
    }
    if (scans == 0) found.headerError = "Invalid JPEG file structure: no scans";
    return found;
  }

 private:
  // A fault before the first scan belongs to the header, after it to the
  // body.
  static Structure& Fail(Structure& found, int scans, std::string reason) {
    (scans == 0 ? found.headerError : found.bodyError) = std::move(reason);
    return found;
  }

  // The next marker's code, past any bytes before it (which libjpeg only
  // warns about) and fill bytes; -1 at the end of the data.
  int NextMarker() {
    while (at_ < size_ && bytes_[at_] != 0xFF) ++at_;
    while (at_ < size_ && bytes_[at_] == 0xFF) ++at_;
    if (at_ >= size_) return -1;
    return bytes_[at_++];
  }

  // Moves to the marker that ends a scan's coded data; false when the data
  // ends first. Stuffed zeros and restart markers belong to the data.
  bool SkipCodedData() {
    for (; at_ + 1 < size_; ++at_) {
      if (bytes_[at_] != 0xFF) continue;
      const std::uint8_t next = bytes_[at_ + 1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        ++at_;
        continue;
      }
      if (next != 0xFF) return true;
    }
    return false;
  }

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

std::string DecodeJpegPixels(const std::uint8_t* bytes, std::size_t size,
                             const JpegHeaderCheck& check, JpegPixels& out) {
  out = JpegPixels{};
  if (size > INT_MAX) return "file too large";
  const Structure structure = Walk(bytes, size).Run();
  if (!structure.headerError.empty()) return structure.headerError;
  if (std::string refusal = check(structure.header); !refusal.empty()) {
    return refusal;
  }
  if (!structure.bodyError.empty()) return structure.bodyError;
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load_from_memory(
      bytes, static_cast<int>(size), &width, &height, &channels, 4));
  if (!rgba)
    return std::string("damaged JPEG file (") + stbi_failure_reason() + ")";
  out.width = static_cast<unsigned>(width);
  out.height = static_cast<unsigned>(height);
  out.pixels.resize(std::size_t{out.width} * out.height);
  const stbi_uc* in = rgba.get();
  for (std::uint32_t& pixel : out.pixels) {
    pixel = 0xFF000000u | std::uint32_t{in[0]} << 16 |
            std::uint32_t{in[1]} << 8 | in[2];
    in += 4;
  }
  return {};
}

}  // namespace d3dx
