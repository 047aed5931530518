// Painted light.
#include "make-data/TexturePainters.h"

#include <algorithm>
#include <cmath>

#include "make-data/Gradient.h"
#include "make-data/Noise.h"
#include "make-data/VectorMath.h"

namespace make_data {

// With size 256, x = 128 maps to 0 and y = 0 to -1, so later rows face further up.
MapDirection MapTexel(float x, float y, int size) {
  const float s = static_cast<float>(size);
  return {2.0f * x / s - 1.0f, 2.0f * y / s - 1.0f};
}

Canvas LitSpherePicture(int size, const LitSphere& look) {
  // Towards the light and towards the viewer, in camera space (the view
  // looks along +z).
  const Vector3 light = Normalized({-0.5f, 0.6f, -0.65f});
  const Vector3 viewer{0.0f, 0.0f, -1.0f};
  const Vector3 halfway = Normalized(light + viewer);
  Canvas canvas(size, size);
  canvas.Shade([&](float x, float y) {
    MapDirection d = MapTexel(x, y, size);
    const float r = std::hypot(d.x, d.y);
    // Corners outside the unit disc take the direction of the nearest rim point, so filtering at
    // the edge blends matching colours; the max() below stops rounding from putting a negative
    // under the root.
    if (r > 1.0f) d = {d.x / r, d.y / r};
    const Vector3 n{d.x, d.y,
                    -std::sqrt(std::max(0.0f, 1.0f - d.x * d.x - d.y * d.y))};
    const float diffuse = std::max(0.0f, Dot(n, light));
    const float glint =
        std::pow(std::max(0.0f, Dot(n, halfway)), look.shininess);
    const float rim = SmoothStep(0.6f, 1.0f, std::min(r, 1.0f));
    Color c = Mix(look.shadow, look.body, diffuse);
    c = Mix(c, look.rim, 0.6f * rim);
    return AddLight(c, look.highlight, glint);
  });
  return canvas;
}

Canvas Surroundings(int size, Color zenith, Color horizon, Color ground) {
  Canvas canvas(size, size);
  const Gradient sky{{0.0f, horizon}, {1.0f, zenith}};
  canvas.Shade([&](float x, float y) {
    const MapDirection d = MapTexel(x, y, size);
    // The band peaks at d.y = 0, the middle of the picture, and drops to 1/e at 0.08 on either
    // side.
    const float band = std::exp(-std::pow(d.y / 0.08f, 2.0f));
    Color c = d.y >= 0.0f ? sky.At(d.y)
                          : Mix(horizon, ground, SmoothStep(0.0f, 0.5f, -d.y));
    c = Mix(c, horizon, 0.6f * band);
    const float sun = std::hypot(d.x + 0.45f, d.y - 0.5f);
    c = AddLight(c, Hex(0xfff6e0), std::exp(-std::pow(sun / 0.12f, 2.0f)));
    const float cloud = FractalNoise(x / 24.0f, y / 6.0f, 3, 17);
    if (d.y > 0.05f)
      c = Mix(c, horizon, 0.25f * SmoothStep(0.55f, 0.8f, cloud));
    return c;
  });
  return canvas;
}

float TileNoise(float x, float y, int size, int cells, std::uint32_t seed) {
  // Four samples a period apart, blended across the tile, so opposite edges
  // match.
  const float s = static_cast<float>(size);
  const float k = static_cast<float>(cells) / s;
  const float u = x / s;
  const float v = y / s;
  const auto at = [&](float px, float py) {
    return FractalNoise(px * k, py * k, 3, seed);
  };
  // The weights sum to one, so the noise keeps its range. At x = 0 only the samples at x count; at
  // x = size, u is 1 and only those at x - s = 0 do, so both edges agree, and likewise for y. This
  // needs x and y within 0..size, as weights turn negative beyond it.
  return at(x, y) * (1 - u) * (1 - v) + at(x - s, y) * u * (1 - v) +
         at(x, y - s) * (1 - u) * v + at(x - s, y - s) * u * v;
}

}  // namespace make_data
