// Writes chosen frames of the show as PNG pictures named by their show clock
// ("000123.png"), for tests and for looking at one moment of the show.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/d3d/Device.h"

// Writes the last presented frame as a PNG picture at `path`; false, with
// the reason in `error`, when it cannot.
bool WritePresentedFrame(IDirect3DDevice8& device, const std::string& path,
                         std::string& error);

class FrameCapture {
 public:
  FrameCapture(std::set<unsigned> clocks, std::string directory)
      : clocks_(std::move(clocks)), directory_(std::move(directory)) {}

  // Called after each presented frame; writes it when its clock is wanted.
  // False after a write failed (reported once on stderr).
  bool AfterFrame(std::uint32_t showClock, IDirect3DDevice8& device);

  // The file a clock's frame goes to.
  std::string PathFor(std::uint32_t showClock) const;
  // The wanted clocks not written yet, as --frames lists them
  // ("1501, 2000-2010"); empty when there are none.
  std::string UnwrittenClocks() const;

 private:
  std::set<unsigned> clocks_;
  std::string directory_;
  bool failed_ = false;
};
