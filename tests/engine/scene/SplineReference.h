// The ease of time as a plain double-precision evaluation of its
// definition, for checking the engine's single-precision code.
#pragma once

#include <cmath>

inline double ReferenceEase(double u, double a, double b) {
  if (std::fabs(a + b) <= 0.001) return u;
  if (a + b > 1) {
    const double sum = a + b;
    a /= sum;
    b /= sum;
  }
  const double k = 1 / (2 - a - b);
  if (u < a) return k / a * u * u;
  if (u < 1 - b) return k * (2 * u - b);
  if (u >= 1) return 1;  // the end point, also when b is 0
  return 1 - k / b * (1 - u) * (1 - u);
}
