// The files a material's look is drawn from, in formats the show's texture
// cache reads: its colour as a JPEG picture and, when it lets light
// through, its alpha as the engine's mask file (an 8-bit bitmap whose bytes
// are the alpha), named as the cache looks it up: the picture's name with
// its three-letter extension replaced by "a".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3dx/Picture.h"

namespace scene_import {

struct PictureFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

enum class AlphaUse {
  kIgnore,  // opaque
  kBlend,   // alpha as it is
  kCutoff,  // fully through below the cutoff, opaque from it on
};

// A material's colour and what its alpha means.
struct Paint {
  std::array<float, 4> color{1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue,
                                                       // alpha, 0 to 1
  // The colour is in linear light (glTF) and multiplies linear-light texels
  // before the picture is encoded again; otherwise it scales the stored
  // values.
  bool linearColor = false;
  AlphaUse alpha = AlphaUse::kBlend;
  float cutoff = 0.5f;
};

// The colour as a picture would store it (0 to 1).
std::array<float, 3> StoredColor(const Paint& paint);

// The files for `picture` times the paint, or for the paint's colour alone
// when `picture` is null. `name` ends in ".jpg"; the mask, when there is
// one, comes second.
std::vector<PictureFile> PaintPicture(const d3dx::Picture* picture,
                                      const Paint& paint,
                                      const std::string& name);

}  // namespace scene_import
