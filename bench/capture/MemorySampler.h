// The largest resident memory of this process and its children together,
// sampled on a thread of its own while the sampler lives: the peak of a run
// whose processes peak at different times.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

class MemorySampler {
 public:
  MemorySampler();
  ~MemorySampler();
  MemorySampler(const MemorySampler&) = delete;
  MemorySampler& operator=(const MemorySampler&) = delete;

  // Bytes, over the samples taken so far.
  std::size_t peakTogether() const { return peak_.load(); }

 private:
  void Sample();

  std::atomic<bool> running_{true};
  std::atomic<std::size_t> peak_{0};
  std::thread thread_;
};
