// Positions in a music stream as the streaming-audio calls count them: bytes
// of 16-bit stereo sample frames at the output's frequency. Shared by the
// audio backends, which know positions in seconds.
#pragma once

#include <cmath>

#include "platform/win/Bass.h"

namespace platform {

// What position calls answer when the position is unknown.
constexpr QWORD kNoStreamPosition = ~QWORD{0};
constexpr QWORD kBytesPerSampleFrame = 4;

// 0 for a negative or not-a-number time.
inline QWORD SecondsToStreamBytes(double seconds, int frequency) {
  if (!(seconds >= 0)) return 0;
  return static_cast<QWORD>(std::llround(seconds * frequency)) *
         kBytesPerSampleFrame;
}

inline double StreamBytesToSeconds(QWORD bytes, int frequency) {
  return static_cast<double>(bytes / kBytesPerSampleFrame) / frequency;
}

// A position the backend knows in seconds (negative: unknown) in bytes.
inline QWORD StreamPosition(double seconds, int frequency) {
  return seconds < 0 ? kNoStreamPosition
                     : SecondsToStreamBytes(seconds, frequency);
}

}  // namespace platform
