// Look-ahead limiting. With r the gain each frame needs on its own
// (ceiling / peak, at most 1), h the minimum of r over the next W frames
// and a the mean of h over the last W frames, a never exceeds r at any
// frame (every h it averages already accounts for that frame), and it
// moves by ramps of W frames instead of steps. The release then lets the
// gain rise back slowly.
#include "make-data/Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "make-data/Dsp.h"

namespace make_data {
namespace {

std::vector<float> NeededGain(const std::vector<float>& left,
                              const std::vector<float>& right, float ceiling) {
  std::vector<float> gain(left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    const float peak = std::max(std::abs(left[i]), std::abs(right[i]));
    gain[i] = peak > ceiling ? ceiling / peak : 1.0f;
  }
  return gain;
}

// Minimum of values[i .. i + window - 1] for every i (monotonic queue).
std::vector<float> MinimumAhead(const std::vector<float>& values, long window) {
  const long n = static_cast<long>(values.size());
  std::vector<float> result(n);
  std::deque<long> candidates;
  for (long i = n - 1; i >= 0; --i) {
    while (!candidates.empty() && values[candidates.back()] >= values[i]) {
      candidates.pop_back();
    }
    candidates.push_back(i);
    if (candidates.front() >= i + window) candidates.pop_front();
    result[i] = values[candidates.front()];
  }
  return result;
}

// Mean of values[i - window + 1 .. i], counting frames before 0 as 1.
std::vector<float> MeanBehind(const std::vector<float>& values, long window) {
  const long n = static_cast<long>(values.size());
  std::vector<float> result(n);
  double sum = static_cast<double>(window);
  for (long i = 0; i < n; ++i) {
    sum += values[i] - (i >= window ? values[i - window] : 1.0f);
    result[i] = static_cast<float>(sum / static_cast<double>(window));
  }
  return result;
}

}  // namespace

void Limit(std::vector<float>& left, std::vector<float>& right, float ceiling) {
  const long window = SecondsToFrames(0.005);
  const std::vector<float> target = MeanBehind(
      MinimumAhead(NeededGain(left, right, ceiling), window), window);
  const float release = 1.0f - std::exp(-1.0f / (0.1f * kSampleRate));
  float gain = 1.0f;
  for (std::size_t i = 0; i < left.size(); ++i) {
    gain = target[i] < gain ? target[i] : gain + (target[i] - gain) * release;
    // Rounding in the running mean can leave it a hair above the need.
    left[i] = std::clamp(left[i] * gain, -ceiling, ceiling);
    right[i] = std::clamp(right[i] * gain, -ceiling, ceiling);
  }
}

}  // namespace make_data
