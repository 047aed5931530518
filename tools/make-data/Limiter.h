// The master stage: a look-ahead peak limiter that keeps the mix under a
// ceiling without clipping.
#pragma once

#include <vector>

namespace make_data {

// Scales both channels so that no sample exceeds `ceiling` in size. The
// gain falls smoothly over the 5 ms before a peak and recovers over about
// 100 ms after it; quiet passages pass unchanged.
void Limit(std::vector<float>& left, std::vector<float>& right, float ceiling);

}  // namespace make_data
