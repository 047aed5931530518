// Small picture files built in memory for the decoder tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestPicture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint32_t> argb;  // top row first
};

using Bytes = std::vector<std::uint8_t>;

// depth 24 or 32; rows stored bottom first as most writers do.
Bytes EncodeTga(const TestPicture& picture, unsigned depth, bool runLength);
Bytes EncodeBmp24(const TestPicture& picture);
// Baseline, or progressive in `progressiveScans` scans.
Bytes EncodeJpeg(const TestPicture& picture, int quality,
                 int progressiveScans = 0);
// Through WritePng and a temporary file.
Bytes EncodePng(const TestPicture& picture);

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
// A fresh path in the test's temporary folder.
std::string TemporaryPath(const std::string& name);
