// Colour times picture, encoded for the texture cache.
#include "scene-import/PicturePainter.h"

#include <algorithm>
#include <cmath>

#include "make-data/BmpWriter.h"
#include "make-data/JpegWriter.h"

namespace scene_import {
namespace {

// Multiplies a picture, or plain white where there is none, by a paint and encodes the result. The
// colour arithmetic runs once for each of the 256 stored values of a channel, and the pixels then
// only look their bytes up in those tables. Alpha goes through the paint's alpha rule pixel by
// pixel and is gathered apart from the colour, since the JPEG file has no place for it. The mask
// file is added only if some pixel ends below full alpha.
constexpr int kJpegQuality = 90;
// The side of the picture of a plain colour.
constexpr unsigned kPlainSide = 8;

// sRGB encoding, the stored values of pictures.
float Decode(float stored) {
  return stored <= 0.04045f ? stored / 12.92f
                            : std::pow((stored + 0.055f) / 1.055f, 2.4f);
}

float Encode(float linear) {
  // Paint factors may lie outside 0 to 1; the clamp also keeps a negative base away from the
  // power.
  linear = std::clamp(linear, 0.0f, 1.0f);
  return linear <= 0.0031308f ? linear * 12.92f
                              : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

std::uint8_t Byte(float value) {
  // Adding a half rounds to the nearest byte. The clamp comes before the cast because 1.0 gives
  // 255.5 and larger products would not fit a byte.
  return static_cast<std::uint8_t>(
      std::clamp(value * 255.0f + 0.5f, 0.0f, 255.0f));
}

// Stored channel values times the paint's colour, as a table per channel.
std::array<std::array<std::uint8_t, 256>, 3> ColorTables(const Paint& paint) {
  std::array<std::array<std::uint8_t, 256>, 3> tables{};
  for (int channel = 0; channel < 3; ++channel) {
    const float factor = paint.color[channel];
    for (int value = 0; value < 256; ++value) {
      const float stored = static_cast<float>(value) / 255.0f;
      // With a factor of 0.5, stored 128 becomes 64 when scaled directly, but 92 when the product
      // is taken in linear light.
      tables[channel][value] =
          Byte(paint.linearColor ? Encode(Decode(stored) * factor)
                                 : stored * factor);
    }
  }
  return tables;
}

std::uint8_t Alpha(std::uint8_t stored, const Paint& paint) {
  // The cutoff is compared with the product: stored 200 under a paint alpha of 0.5 gives about
  // 0.39, which a cutoff of 0.5 turns into 0.
  const float alpha = static_cast<float>(stored) / 255.0f * paint.color[3];
  switch (paint.alpha) {
    case AlphaUse::kIgnore:
      return 255;
    case AlphaUse::kCutoff:
      return alpha >= paint.cutoff ? 255 : 0;
    case AlphaUse::kBlend:
      break;
  }
  return Byte(alpha);
}

// An 8-bit bitmap whose pixel bytes are the alpha (its palette a grey ramp).
std::vector<std::uint8_t> EncodeMask(unsigned width, unsigned height,
                                     std::vector<std::uint8_t> alpha) {
  make_data::IndexedPicture mask{
      static_cast<int>(width), static_cast<int>(height), {}, std::move(alpha)};
  for (int i = 0; i < 256; ++i) {
    const float grey = static_cast<float>(i) / 255.0f;
    mask.palette.push_back({grey, grey, grey, 1.0f});
  }
  return make_data::EncodeIndexedBmp(mask, 8);
}

}  // namespace

std::array<float, 3> StoredColor(const Paint& paint) {
  std::array<float, 3> stored{};
  for (int channel = 0; channel < 3; ++channel) {
    const float factor = std::clamp(paint.color[channel], 0.0f, 1.0f);
    stored[channel] = paint.linearColor ? Encode(factor) : factor;
  }
  return stored;
}

std::vector<PictureFile> PaintPicture(const d3dx::Picture* picture,
                                      const Paint& paint,
                                      const std::string& name) {
  // Opaque white leaves the paint's own colour and alpha as the product.
  const d3dx::Picture plain{
      kPlainSide, kPlainSide,
      std::vector<std::uint32_t>(kPlainSide * kPlainSide, 0xFFFFFFFF), false};
  const d3dx::Picture& source = picture != nullptr ? *picture : plain;
  const auto tables = ColorTables(paint);
  make_data::PixelBytes rgb{
      static_cast<int>(source.width), static_cast<int>(source.height), 3, {}};
  rgb.bytes.reserve(source.pixels.size() * 3);
  std::vector<std::uint8_t> alpha;
  alpha.reserve(source.pixels.size());
  bool seeThrough = false;
  for (const std::uint32_t pixel : source.pixels) {
    // A pixel holds alpha in its top byte, then red, green and blue downwards.
    rgb.bytes.push_back(tables[0][(pixel >> 16) & 0xFF]);
    rgb.bytes.push_back(tables[1][(pixel >> 8) & 0xFF]);
    rgb.bytes.push_back(tables[2][pixel & 0xFF]);
    alpha.push_back(Alpha(static_cast<std::uint8_t>(pixel >> 24), paint));
    seeThrough = seeThrough || alpha.back() < 255;
  }
  std::vector<PictureFile> files{
      {name, make_data::EncodeJpeg(rgb, kJpegQuality)}};
  if (seeThrough) {
    // Dropping three characters keeps the dot: "wall-1.jpg" gives "wall-1.a".
    files.push_back(
        {name.substr(0, name.size() - 3) + "a",
         EncodeMask(source.width, source.height, std::move(alpha))});
  }
  return files;
}

}  // namespace scene_import
