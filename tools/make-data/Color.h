// Colours with straight (not premultiplied) alpha, components 0..1.
#pragma once

#include <cstdint>

namespace make_data {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// 0xRRGGBB as an opaque colour (or with the given alpha).
constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr Color WithAlpha(Color c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

// Linear blend of every component, t = 0 gives a, t = 1 gives b.
constexpr Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Brightness scaled by k; alpha unchanged.
constexpr Color Scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Sum of two colours' light, weighted by their alphas; opaque result.
constexpr Color AddLight(Color base, Color light, float amount) {
  const float k = light.a * amount;
  return {base.r + light.r * k, base.g + light.g * k, base.b + light.b * k,
          base.a};
}

}  // namespace make_data
