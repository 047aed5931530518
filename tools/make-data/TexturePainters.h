// Painters for scene textures. Lighting is off while the show draws its
// scenes, so light is painted in: lit-sphere pictures for sphere mapping,
// surroundings for reflection mapping, and shaded surface patterns.
//
// Sphere and reflection maps are looked up with u = (x + 1) / 2 and
// v = (y + 1) / 2 of the camera-space normal or reflection vector: the
// picture's left is the view's left, and its bottom row faces up.
#pragma once

#include <cstdint>

#include "make-data/Canvas.h"
#include "make-data/Color.h"

namespace make_data {

struct LitSphere {
  Color shadow;     // facing away from the light
  Color body;       // facing the light
  Color highlight;  // the light's glint
  Color rim;        // where the surface turns away from the view
  float shininess = 40.0f;
};

// A sphere lit from the upper left front, as the sphere map shows it.
Canvas LitSpherePicture(int size, const LitSphere& look);

// Surroundings for reflections: `sky` above the horizon, `ground` below,
// a bright band at the horizon and a sun high on the left.
Canvas Surroundings(int size, Color zenith, Color horizon, Color ground);

// Camera-space direction (y up) of a map texel.
struct MapDirection {
  float x;
  float y;
};
MapDirection MapTexel(float x, float y, int size);

// Fractal noise in 0..1 over a square tile that repeats seamlessly;
// `cells` lattice cells across the tile.
float TileNoise(float x, float y, int size, int cells, std::uint32_t seed);

}  // namespace make_data
