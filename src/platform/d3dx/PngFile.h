// PNG files of 0xAARRGGBB pixels, top row first, alpha included: the host
// writes captured frames with it and tests read pictures back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height pixels to `path`. On failure returns false and, when
// `error` is given, says what went wrong (without the path).
bool WritePng(const std::string& path, unsigned width, unsigned height,
              const std::uint32_t* argbPixels, std::string* error);

// Reads any PNG, converted to 8-bit channels with alpha.
bool ReadPng(const std::string& path, unsigned* width, unsigned* height,
             std::vector<std::uint32_t>* argb, std::string* error);
