// Scan scripts that make the test encoders write progressive JPEG files of a
// chosen number of scans, for the decoders' scan limit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

// libjpeg needs size_t and FILE declared before its header.
#include <jpeglib.h>

namespace test_support {

// Makes the encoder `info`, after jpeg_set_defaults, write a progressive file
// of `count` scans (at most 1 + 693 a component; none leaves it baseline):
// the DC of every component in one scan, then one AC coefficient of one
// component a scan, sent a bit at a time from bit 10 (the highest the
// encoder takes) down to bit 0. `scans` keeps the script until the file is
// written.
inline void SetProgressiveScans(jpeg_compress_struct& info, int count,
                                std::vector<jpeg_scan_info>& scans) {
  if (count <= 0) return;
  constexpr int kTopBit = 10;
  jpeg_scan_info dc{};
  dc.comps_in_scan = info.num_components;
  for (int c = 0; c < info.num_components; ++c) dc.component_index[c] = c;
  scans = {dc};
  for (int c = 0; c < info.num_components; ++c) {
    for (int k = 1; k < 64; ++k) {
      for (int bit = kTopBit; bit >= 0; --bit) {
        scans.push_back({.comps_in_scan = 1,
                         .component_index = {c},
                         .Ss = k,
                         .Se = k,
                         .Ah = bit == kTopBit ? 0 : bit + 1,
                         .Al = bit});
      }
    }
  }
  scans.resize(std::min(scans.size(), static_cast<std::size_t>(count)));
  info.scan_info = scans.data();
  info.num_scans = static_cast<int>(scans.size());
}

}  // namespace test_support
