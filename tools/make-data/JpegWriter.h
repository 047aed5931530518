// Baseline JPEG pictures through libjpeg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make-data/Canvas.h"
#include "make-data/Status.h"

namespace make_data {

// Baseline, no chroma subsampling (4:4:4), so flat colours decode exactly.
// Empty when the encoder fails. The picture must have three channels.
std::vector<std::uint8_t> EncodeJpeg(const PixelBytes& rgb, int quality);
Status WriteJpeg(const std::string& path, const PixelBytes& rgb, int quality);

}  // namespace make_data
