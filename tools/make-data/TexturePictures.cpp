// Texture pictures.
#include "make-data/TexturePictures.h"

#include <cmath>
#include <numbers>

#include "make-data/Gradient.h"
#include "make-data/Noise.h"
#include "make-data/Palette.h"
#include "make-data/Random.h"
#include "make-data/Shape.h"
#include "make-data/TexturePainters.h"
#include "make-data/VectorMath.h"

namespace make_data {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Distance from (x, y) to the nearest edge of the w x h cell it lies in.
float EdgeDistance(float x, float y, float w, float h) {
  // x and y must not be negative, since fmod keeps the sign. With w = 48, x = 50 gives cx = 2 and
  // so a distance of 2 from the left edge.
  const float cx = std::fmod(x, w);
  const float cy = std::fmod(y, h);
  return std::min(std::min(cx, w - cx), std::min(cy, h - cy));
}

// 0..1 of a periodic function of period `period` pixels.
float Wave(float x, float period) {
  // Starts at 0.5, peaks a quarter period in and reaches 0 at three quarters: with period 64, 1 at
  // x = 16 and 0 at x = 48.
  return 0.5f + 0.5f * std::sin(x * kTwoPi / period);
}

}  // namespace

// Rows run from ground to zenith: v = 0.5 is the horizon, with dark land below it and the sunset
// colours turning to night above.
Canvas DuskSky() {
  using namespace palette;
  constexpr int kWidth = 512;
  constexpr int kHeight = 256;
  const Gradient sky{{0.0f, Hex(0x1a1420)}, {0.47f, Hex(0x3a2430)},
                     {0.5f, kAmber},        {0.53f, kCoral},
                     {0.62f, kRose},        {0.75f, kViolet},
                     {0.88f, kIndigo},      {1.0f, kNight}};
  Canvas canvas(kWidth, kHeight);
  canvas.Shade([&](float x, float y) {
    const float v = y / kHeight;
    Color c = sky.At(v);
    const float cloud = TileNoise(x, y * 4.0f, kWidth, 8, 31);
    // One step in and one step out confine the clouds to v between 0.52 and 0.8, the lit part of
    // the sky.
    const float band =
        SmoothStep(0.52f, 0.56f, v) * (1 - SmoothStep(0.7f, 0.8f, v));
    c = Mix(c, Mix(kRose, kGold, 0.4f),
            0.35f * band * SmoothStep(0.5f, 0.8f, cloud));
    const float star = ValueNoise(x * 0.9f, y * 0.9f, 7);
    // Only noise peaks become stars, and they fade in with height: a peak of 0.98 adds 0.5 at v =
    // 1 but 0.25 at v = 0.875.
    if (v > 0.75f && star > 0.93f)
      c = AddLight(c, kCream, (star - 0.93f) * 10.0f * (v - 0.75f) * 4.0f);
    return c;
  });
  return canvas;
}

Canvas Sand() {
  constexpr int kSize = 256;
  const Gradient tone{
      {0.0f, Hex(0x5a3422)}, {0.5f, Hex(0x9a6440)}, {1.0f, Hex(0xd49a68)}};
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float grain = TileNoise(x, y, kSize, 32, 3);
    const float dunes = TileNoise(x, y, kSize, 4, 4);
    // The dune noise pushes the ripples along y by up to 48 pixels, three of their periods, so
    // they bend round the dunes; 16 whole periods fit the tile, so the edges still meet.
    const float ripple = Wave(y + 12.0f * dunes * kSize / 64.0f, 16.0f);
    // The weights add up to 1, so the value stays within the gradient.
    return tone.At(0.25f + 0.35f * dunes + 0.25f * ripple + 0.15f * grain);
  });
  return canvas;
}

Canvas Sandstone() {
  constexpr int kSize = 256;
  const Gradient stone{
      {0.0f, Hex(0x7a5238)}, {0.5f, Hex(0xc89a6a)}, {1.0f, Hex(0xf0d2a0)}};
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const int course = static_cast<int>(y / 32.0f);
    // Odd courses slide by half a block: in course 1 a joint falls at x = 24, where x + shift
    // reaches 48.
    const float shift = (course % 2) * 24.0f;
    const float joint = EdgeDistance(x + shift, y, 48.0f, 32.0f);
    const float mortar = 1.0f - SmoothStep(0.5f, 2.0f, joint);
    const float grain = TileNoise(x, y, kSize, 16, 9);
    // Hashing the course and the block index gives one tone per block; using the same shift as the
    // joints keeps the change of tone hidden in the mortar.
    Color c = stone.At(
        0.35f + 0.4f * grain +
        0.1f * UnitFloat(Hash(course, static_cast<int>((x + shift) / 48.0f))));
    // A turquoise frieze with a diamond pattern across the upper courses.
    if (y >= 64.0f && y < 96.0f) {
      // Diamonds sit at x = 16, 48 and so on along y = 80; the sum of the two distances makes
      // their edges slant, teal within 9 and blue beyond 11.
      const float diamond =
          std::abs(std::fmod(x, 32.0f) - 16.0f) + std::abs(y - 80.0f);
      c = Mix(palette::kTeal, Hex(0x1d4f7a), SmoothStep(9.0f, 11.0f, diamond));
    }
    return Mix(c, Hex(0x4a3426), 0.7f * mortar);
  });
  return canvas;
}

Canvas GoldSphere() {
  return LitSpherePicture(256, {.shadow = Hex(0x3a1c08),
                                .body = Hex(0xd89a30),
                                .highlight = Hex(0xfff0c0),
                                .rim = Hex(0xffd27a),
                                .shininess = 30.0f});
}

Canvas Curtain() {
  constexpr int kSize = 256;
  const Gradient velvet{
      {0.0f, Hex(0x12030a)}, {0.6f, Hex(0x6a0f22)}, {1.0f, Hex(0xd0405a)}};
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float v = y / kSize;
    // Eight folds of 32 pixels fit the tile exactly; the power of 1.5 narrows the lit crests and
    // widens the shadows.
    const float fold = std::pow(Wave(x, 32.0f), 1.5f);
    const float height =
        SmoothStep(0.3f, 0.55f, v) * (1 - SmoothStep(0.8f, 1.0f, v));
    // Height damps the folds rather than the base: a crest reads 0.8 where the light is full but
    // 0.345 where height is 0.
    return velvet.At(0.15f + 0.65f * fold * (0.3f + 0.7f * height));
  });
  return canvas;
}

Canvas Boards() {
  constexpr int kSize = 256;
  const Gradient wood{
      {0.0f, Hex(0x2a160c)}, {0.5f, Hex(0x6b3b1e)}, {1.0f, Hex(0xa86a38)}};
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const int plank = static_cast<int>(x / 32.0f);
    const float inPlank = std::fmod(x, 32.0f);
    const float gap =
        1.0f - SmoothStep(0.5f, 1.5f, std::min(inPlank, 32.0f - inPlank));
    // The plank number goes into the seed, so the grain breaks at each gap instead of running
    // across boards.
    const float grain = TileNoise(x * 4.0f, y * 0.25f, kSize, 64, 5 + plank);
    const float tone = UnitFloat(Hash(static_cast<std::uint32_t>(plank)));
    return Scaled(wood.At(0.3f + 0.3f * tone + 0.35f * grain),
                  1.0f - 0.8f * gap);
  });
  return canvas;
}

Canvas Brass() {
  constexpr int kSize = 128;
  const Gradient metal{
      {0.0f, Hex(0x5a3a10)}, {0.5f, Hex(0xc8962e)}, {1.0f, Hex(0xffe08a)}};
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float brushed = TileNoise(x * 0.1f, y * 3.0f, kSize, 16, 12);
    return metal.At(0.55f + 0.3f * Wave(y, 64.0f) * brushed + 0.1f * brushed);
  });
  return canvas;
}

Canvas StudioSurroundings() {
  Canvas canvas =
      Surroundings(256, Hex(0x000000), Hex(0x3a1810), Hex(0x100804));
  for (const float x : {60.0f, 128.0f, 196.0f}) {
    canvas.Glow(Shape::Circle(x, 200.0f, 8.0f), Hex(0xfff0d0), 14.0f);
  }
  return canvas;
}

Canvas ChromeSphere() {
  // Polished steel: a lit sphere with the studio's bright horizon and two
  // softbox windows mirrored in it.
  constexpr int kSize = 256;
  Canvas canvas = LitSpherePicture(kSize, {.shadow = Hex(0x080a0e),
                                           .body = Hex(0x6a7684),
                                           .highlight = Hex(0xffffff),
                                           .rim = Hex(0xc8d4e0),
                                           .shininess = 60.0f});
  Canvas chrome(kSize, kSize);
  chrome.Shade([&](float x, float y) {
    const MapDirection d = MapTexel(x, y, kSize);
    Color c = canvas.pixel(static_cast<int>(x), static_cast<int>(y));
    if (d.y < -0.05f) c = Scaled(c, 0.35f);  // the dark floor below
    // The glow is centred on d.y = -0.05, the very edge where the floor darkens, and so softens
    // that hard step; it is added after the darkening, or its lower side would be dimmed.
    const float horizon = std::exp(-std::pow((d.y + 0.05f) / 0.06f, 2.0f));
    // The abs of d.x mirrors one window into two, at 0.55 left and right; the steps limit both to
    // d.y between 0.1 and 0.9.
    const float windows =
        std::exp(-std::pow((std::abs(d.x) - 0.55f) / 0.07f, 2.0f)) *
        SmoothStep(0.1f, 0.3f, d.y) * (1 - SmoothStep(0.7f, 0.9f, d.y));
    return AddLight(c, Hex(0xf0f6ff), 0.9f * horizon + 0.8f * windows);
  });
  return chrome;
}

Canvas NightSky() {
  using namespace palette;
  constexpr int kWidth = 1024;
  constexpr int kHeight = 512;
  const Gradient sky{{0.0f, Hex(0x05060c)},
                     {0.49f, Hex(0x0b0d1a)},
                     {0.5f, Hex(0x40304a)},
                     {0.56f, kNavy},
                     {1.0f, kNight}};
  Canvas canvas(kWidth, kHeight);
  canvas.Shade([&](float x, float y) {
    const float v = y / kHeight;
    Color c = sky.At(v);
    const float star = ValueNoise(x, y, 21);
    if (v > 0.55f && star > 0.95f) {
      // The threshold is subtracted first, so stars rise from nothing instead of popping in: noise
      // of 0.975 adds 0.5, and 1 adds the full light.
      c = AddLight(c, kCream, (star - 0.95f) * 20.0f);
    }
    return c;
  });
  return canvas;
}

Canvas Paving() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float joint = EdgeDistance(x, y, 64.0f, 64.0f);
    const float grain = TileNoise(x, y, kSize, 16, 41);
    const float tone = UnitFloat(Hash(static_cast<std::uint32_t>(x / 64.0f),
                                      static_cast<std::uint32_t>(y / 64.0f)));
    const Color stone =
        Mix(Hex(0x2a2c38), Hex(0x5a5a66), 0.3f * tone + 0.5f * grain);
    return Mix(Hex(0x101014), stone, SmoothStep(1.0f, 3.0f, joint));
  });
  return canvas;
}

std::vector<Color> GranitePalette() {
  const Gradient grey{
      {0.0f, Hex(0x1a1c24)}, {0.6f, Hex(0x7a7e8a)}, {1.0f, Hex(0xe0e2ea)}};
  std::vector<Color> palette;
  // Dividing by 255 puts the last of the 256 entries exactly on the final stop. Granite does not
  // read this table but computes its own near-greys.
  for (int i = 0; i < 256; ++i) palette.push_back(grey.At(i / 255.0f));
  return palette;
}

Canvas Granite() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float speckle = UnitFloat(Hash(static_cast<std::uint32_t>(x),
                                         static_cast<std::uint32_t>(y) + 999));
    const float cloud = TileNoise(x, y, kSize, 8, 77);
    const float light = 1.0f - 0.5f * y / kSize;  // lit from above
    // The sum is at most 0.9 before shading, so even the blue channel, raised by 1.04, stays below
    // 1.
    const float value = (0.25f + 0.4f * cloud + 0.25f * speckle) * light;
    return Color{value, value, value * 1.04f, 1.0f};
  });
  return canvas;
}

Canvas BronzeSphere() {
  return LitSpherePicture(256, {.shadow = Hex(0x0c0804),
                                .body = Hex(0x7a4a22),
                                .highlight = Hex(0xffd8a0),
                                .rim = Hex(0x3a8a70),
                                .shininess = 20.0f});
}

Canvas Marble() {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float warp = TileNoise(x, y, kSize, 6, 55);
    // Veins follow the zero crossings of a slanted sine, which the noise bends by up to 9 radians.
    const float vein = std::abs(std::sin((x + y * 0.4f) * 0.05f + warp * 9.0f));
    // Only values near zero darken: 0 gives 1, 0.04 gives 0.5 and 0.08 or more gives nothing,
    // hence thin lines.
    const float dark = 1.0f - SmoothStep(0.0f, 0.08f, vein);
    const Color stone = Mix(Hex(0xe8e2d4), Hex(0xb4aa98), 0.5f * warp);
    return Scaled(Mix(stone, Hex(0x6a6058), 0.6f * dark),
                  0.55f + 0.45f * (1.0f - y / kSize));
  });
  return canvas;
}

// The same two colours that Checker writes as literals; change them together.
std::vector<Color> CheckerPalette() { return {Hex(0x14161e), Hex(0xd8d0c0)}; }

Canvas Checker() {
  constexpr int kSize = 64;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const bool light =
        (static_cast<int>(x / 32.0f) + static_cast<int>(y / 32.0f)) % 2 == 0;
    return light ? Hex(0xd8d0c0) : Hex(0x14161e);
  });
  return canvas;
}

Canvas Gloss() {
  Canvas canvas =
      Surroundings(128, Hex(0x101830), Hex(0x8a7060), Hex(0x000000));
  // The lambda holds its own copy of the picture, so it reads finished colours while Shade
  // overwrites canvas.
  canvas.Shade([&, sky = canvas](float x, float y) {
    return WithAlpha(sky.pixel(static_cast<int>(x), static_cast<int>(y)), 0.7f);
  });
  return canvas;
}

Canvas Haze() {
  using namespace palette;
  const Gradient haze{
      {0.0f, kNight}, {0.5f, kViolet}, {0.56f, kIndigo}, {1.0f, Hex(0x020308)}};
  Canvas canvas(256, 256);
  canvas.Shade([&](float x, float y) {
    const float cloud = TileNoise(x, y * 2.0f, 256, 6, 91);
    return Scaled(haze.At(y / 256.0f), 0.7f + 0.5f * cloud);
  });
  return canvas;
}

Canvas Grid() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    // The cell is the whole picture, so the line runs round the border and a grid appears only
    // once the texture is tiled.
    const float line = EdgeDistance(x, y, kSize, kSize);
    const float glow =
        std::exp(-line / 3.0f) + 0.6f * (1.0f - SmoothStep(1.0f, 2.0f, line));
    return AddLight(Hex(0x04040c), palette::kTeal, glow);
  });
  return canvas;
}

std::vector<Color> BandsPalette() {
  using namespace palette;
  std::vector<Color> colours;
  for (const Color c :
       {kNight, kIndigo, kViolet, kRose, kCoral, kAmber, kGold, kCream}) {
    colours.push_back(c);
    // Each colour goes in full and then dimmed, so even indices are the full tones; Bands relies
    // on that order.
    colours.push_back(Scaled(c, 0.6f));
  }
  return colours;
}

Canvas Bands() {
  const std::vector<Color> colours = BandsPalette();
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    // The fold at every 16 pixels of x shifts the stripes by 0 to 32, which makes the V shape;
    // both periods divide 128, so the chevrons meet across the edges.
    const float chevron =
        std::fmod(y + 2.0f * std::abs(std::fmod(x, 32.0f) - 16.0f), 32.0f);
    const int stripe =
        static_cast<int>(chevron / 8.0f) + 2 * static_cast<int>(y / 64.0f);
    // stripe is 0 to 5, so the index is even and runs from 2 to 12: full tones only, from kIndigo
    // to kGold.
    const Color c = colours[(stripe * 2 + 2) % colours.size()];
    // Shaded as a cylinder lit from one side: darker across u.
    return Scaled(c,
                  0.55f + 0.45f * Wave(x - 32.0f, static_cast<float>(kSize)));
  });
  return canvas;
}

Canvas Grass() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float blades = TileNoise(x * 3.0f, y * 0.5f, kSize, 48, 61);
    const float patches = TileNoise(x, y, kSize, 4, 62);
    return Mix(Hex(0x16300c), Hex(0x6a8a2a), 0.3f * blades + 0.6f * patches);
  });
  return canvas;
}

Canvas Brick() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const int course = static_cast<int>(y / 16.0f);
    // Odd courses slide by 16, half a brick. The tone below uses the same shift, so it changes at
    // the joints.
    const float joint = EdgeDistance(x + (course % 2) * 16.0f, y, 32.0f, 16.0f);
    const float tone = UnitFloat(
        Hash(static_cast<std::uint32_t>(course),
             static_cast<std::uint32_t>((x + (course % 2) * 16.0f) / 32.0f)));
    const float grain = TileNoise(x, y, kSize, 32, 63);
    const Color brick =
        Mix(Hex(0x6a2414), Hex(0xb8543a), 0.5f * tone + 0.4f * grain);
    return Mix(Hex(0x3a3430), brick, SmoothStep(0.5f, 1.5f, joint));
  });
  return canvas;
}

Canvas Banner() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float sun = std::hypot(x - 64.0f, y - 56.0f);
    // The abs of a sine at eight times the angle has 16 peaks, hence 16 rays; the jump of atan2
    // from pi to -pi becomes whole turns here and leaves no seam.
    const float ray =
        std::abs(std::sin(std::atan2(y - 56.0f, x - 64.0f) * 8.0f));
    Color c = Hex(0x8a0c1c);
    if (sun < 18.0f || (sun < 34.0f && ray > 0.8f)) c = palette::kGold;
    return Scaled(c, 0.6f + 0.4f * Wave(x, 42.0f));
  });
  return canvas;
}

Canvas Web() {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    // u around (24 spokes), v outwards; the spiral winds once per ring.
    const float spoke = std::abs(std::fmod(x, kSize / 24.0f) - kSize / 48.0f);
    const float ring = std::abs(std::fmod(y + x / 24.0f, 12.0f) - 6.0f);
    // The larger of the two is taken, so crossings are no brighter than the threads; the step over
    // y keeps the ring threads away from the hub.
    const float thread = std::max(
        1.0f - SmoothStep(0.2f, 0.7f, spoke),
        (1.0f - SmoothStep(0.2f, 0.6f, ring)) * SmoothStep(12.0f, 30.0f, y));
    const float fade = 1.0f - SmoothStep(0.85f, 1.0f, y / kSize);
    return WithAlpha(Hex(0xd8e4ff), thread * fade * 0.9f);
  });
  return canvas;
}

Canvas Chitin() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float grain = TileNoise(x, y, kSize, 16, 71);
    // The sixth power leaves one narrow streak around y = 32, where the wave peaks; at a wave of
    // 0.5 it is already below 0.02.
    const float sheen = std::pow(Wave(y, static_cast<float>(kSize)), 6.0f);
    return AddLight(Mix(Hex(0x0a0604), Hex(0x3a1a10), grain), Hex(0xc03020),
                    0.8f * sheen);
  });
  return canvas;
}

Canvas DaySky() {
  const Gradient sky{{0.0f, Hex(0x4a5a40)},
                     {0.49f, Hex(0x8a9a80)},
                     {0.5f, Hex(0xdce8f0)},
                     {0.6f, Hex(0x9cc4e8)},
                     {1.0f, Hex(0x2a5aa8)}};
  Canvas canvas(512, 256);
  canvas.Shade([&](float x, float y) {
    const float v = y / 256.0f;
    const float cloud = TileNoise(x, y * 3.0f, 512, 10, 81);
    // The second step keeps clouds off the land and lets them thicken from the horizon to v = 0.6.
    const float cover =
        SmoothStep(0.55f, 0.75f, cloud) * SmoothStep(0.5f, 0.6f, v);
    return Mix(sky.At(v), Hex(0xf4f6fa), 0.8f * cover);
  });
  return canvas;
}

Canvas ValleyTerrain() {
  constexpr int kSize = 1024;
  // Stops are heights over 1400; the first is negative because the ground is coloured down to
  // -300.
  const Gradient ground{{-300.0f / 1400.0f, Hex(0x2a4a1c)},
                        {0.15f, Hex(0x4a6a2a)},
                        {0.45f, Hex(0x8a7a4a)},
                        {0.75f, Hex(0xb0a080)},
                        {0.95f, Hex(0xf0f0f4)}};
  const Vector3 sun = Normalized({-0.6f, 0.7f, 0.4f});
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float wx = (x / kSize - 0.5f) * ValleyLandSize;
    // v runs along +z; picture rows run with v.
    const float wz = (y / kSize - 0.5f) * ValleyLandSize;
    constexpr float kStep = 40.0f;
    const float h = ValleyGround(wx, wz);
    // Central differences over 80 units give the slope: ground that rises 40 per 40 along x yields
    // (-80, 80, 0), which leans back towards -x. On flat ground the normal is straight up.
    const Vector3 normal = Normalized(
        {ValleyGround(wx - kStep, wz) - ValleyGround(wx + kStep, wz), 2 * kStep,
         ValleyGround(wx, wz - kStep) - ValleyGround(wx, wz + kStep)});
    const float light = 0.35f + 0.75f * std::max(0.0f, Dot(normal, sun));
    const float grain = FractalNoise(x / 4.0f, y / 4.0f, 2, 83);
    // The grain moves the height lookup by up to 112 units, which frays the borders between the
    // colour bands.
    return Scaled(ground.At(h / 1400.0f + 0.08f * grain), light);
  });
  return canvas;
}

std::vector<Color> CamouflagePalette() {
  return {Hex(0x2a3018), Hex(0x5a5a30), Hex(0x7a6a44), Hex(0x1a1c12)};
}

Canvas Camouflage() {
  const std::vector<Color> colours = CamouflagePalette();
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float blotch = TileNoise(x, y, kSize, 6, 85);
    // Four equal bins: 0.6 gives 2.4 and so index 2. The min catches noise of exactly 1, which
    // would give 4, one past the end.
    const std::size_t index =
        std::min<std::size_t>(3, static_cast<std::size_t>(blotch * 4.0f));
    return colours[index];
  });
  return canvas;
}

Canvas TunnelLights() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float band =
        std::exp(-std::pow((std::fmod(y, 64.0f) - 32.0f) / 5.0f, 2.0f));
    // The eighth power shortens each 16-pixel wave to a narrow dash; the y wave peaks at 16 and
    // 80, beside the bands at 32 and 96.
    const float dash = std::pow(Wave(x, 16.0f), 8.0f) * Wave(y, 64.0f);
    const float haze = 0.25f * TileNoise(x, y, kSize, 8, 93);
    Color c = AddLight(Hex(0x000000), palette::kCoral, band);
    c = AddLight(c, palette::kTeal, 0.8f * dash);
    return AddLight(c, palette::kViolet, haze);
  });
  return canvas;
}

Canvas Gilt() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    // Engraved lines follow the zeros of the outer sine; the inner one sways them by up to 3
    // radians.
    const float scroll =
        std::abs(std::sin(x * 0.2f + 3.0f * std::sin(y * 0.1f)));
    const float engraved = 1.0f - SmoothStep(0.0f, 0.15f, scroll);
    const Color gold = Mix(Hex(0xb07820), Hex(0xffe8a0), Wave(y, 64.0f));
    return Mix(gold, Hex(0x3a2008), 0.7f * engraved);
  });
  return canvas;
}

Canvas OrbSkin() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float swirl =
        TileNoise(x + 20.0f * std::sin(y * 0.1f), y, kSize, 6, 97);
    // One value drives both colour and opacity, so pale swirls are solid while violet ones drop to
    // alpha 0.3.
    const float light = SmoothStep(0.3f, 0.9f, swirl);
    return WithAlpha(Mix(palette::kViolet, palette::kCream, light),
                     0.3f + 0.7f * light);
  });
  return canvas;
}

Canvas Pane() {
  using namespace palette;
  constexpr int kSize = 128;
  const Color cells[] = {kTeal, kRose, kAmber, kViolet};
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const float lead = EdgeDistance(x, y, 32.0f, 32.0f);
    const float frame = EdgeDistance(x, y, kSize, kSize);
    // Column plus row, 0 to 6, wraps over the four tints, so each tint runs along a diagonal.
    const int cell = static_cast<int>(x / 32.0f) + static_cast<int>(y / 32.0f);
    // Halving the frame distance makes the border twice as wide as the inner leads: it fades over
    // 3 to 6 pixels against 1.5 to 3.
    const float onLead =
        1.0f - SmoothStep(1.5f, 3.0f, std::min(lead, frame * 0.5f));
    const Color glass = Mix(cells[cell % 4], kCream, 0.3f * Wave(x + y, 64.0f));
    return WithAlpha(Mix(glass, Hex(0xe8f0ff), onLead), 0.45f + 0.55f * onLead);
  });
  return canvas;
}

Canvas Windows() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const int column = static_cast<int>(x / 32.0f);
    const int row = static_cast<int>(y / 64.0f);
    const float wx = std::fmod(x, 32.0f), wy = std::fmod(y, 64.0f);
    const bool inWindow = wx > 6 && wx < 26 && wy > 14 && wy < 50;
    const Color wall =
        Mix(Hex(0x0c0e16), Hex(0x24262e), TileNoise(x, y, kSize, 16, 111));
    if (!inWindow) return wall;
    // One hash per window, so a whole window is lit or dark. Above 0.45 it is lit, and the excess
    // moves the colour from kAmber up to 0.55 of the way to kCream.
    const float lit = UnitFloat(Hash(static_cast<std::uint32_t>(column),
                                     static_cast<std::uint32_t>(row) + 77));
    const Color glass = lit > 0.45f
                            ? Mix(palette::kAmber, palette::kCream, lit - 0.45f)
                            : Hex(0x1a2238);
    return Scaled(glass, 0.75f + 0.25f * wy / 64.0f);
  });
  return canvas;
}

Canvas IrisSphere() {
  using namespace palette;
  constexpr int kSize = 256;
  // The first and last stops match, so the colour does not jump where the phase wraps.
  const Gradient film{{0.0f, kTeal},
                      {0.25f, kViolet},
                      {0.5f, kRose},
                      {0.75f, kGold},
                      {1.0f, kTeal}};
  Canvas lit = LitSpherePicture(kSize, {.shadow = Hex(0x202020),
                                        .body = Hex(0xffffff),
                                        .highlight = Hex(0xffffff),
                                        .rim = Hex(0xffffff),
                                        .shininess = 40.0f});
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const MapDirection d = MapTexel(x, y, kSize);
    // The phase runs through two cycles from centre to rim; the d.x term skews the rings sideways.
    const float angle =
        std::fmod(2.0f * std::hypot(d.x, d.y) + 0.3f * d.x + 1.0f, 1.0f);
    const Color shade = lit.pixel(static_cast<int>(x), static_cast<int>(y));
    // The white sphere serves as a mask: its shading multiplies the film colour.
    return Color{film.At(angle).r * shade.r, film.At(angle).g * shade.g,
                 film.At(angle).b * shade.b, 1.0f};
  });
  return canvas;
}

Canvas FurSkin() {
  constexpr int kSize = 64;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    return Mix(Hex(0x1a0a20), Hex(0x4a1a40), TileNoise(x, y, kSize, 4, 121));
  });
  return canvas;
}

Canvas FurSpecks() {
  using namespace palette;
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(x),
                                 static_cast<std::uint32_t>(y) + 5000);
    // A hard threshold on one hash per texel keeps about two texels in five; the rest get alpha 0.
    const float speck = UnitFloat(h) > 0.6f ? 1.0f : 0.0f;
    const Color tint = Mix(kRose, kGold, TileNoise(x, y, kSize, 4, 123));
    return WithAlpha(tint, 0.8f * speck);
  });
  return canvas;
}

Canvas StormSky() {
  const Gradient sky{{0.0f, Hex(0x6a5a40)},
                     {0.49f, Hex(0xb3a483)},
                     {0.52f, Hex(0xd8c8a0)},
                     {0.6f, Hex(0x7a7060)},
                     {1.0f, Hex(0x2a2830)}};
  Canvas canvas(512, 256);
  canvas.Shade([&](float x, float y) {
    const float cloud = TileNoise(x, y * 2.0f, 512, 12, 131);
    return Scaled(sky.At(y / 256.0f), 0.75f + 0.4f * cloud);
  });
  return canvas;
}

Canvas FunnelDust() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  canvas.Shade([&](float x, float y) {
    // Adding half of y slants the streaks. fmod brings the sum back into 0..128, where TileNoise
    // matches at both ends, so the wrap shows no seam.
    const float streak =
        TileNoise(std::fmod(x + y * 0.5f, static_cast<float>(kSize)), y * 0.2f,
                  kSize, 24, 133);
    const float thick = SmoothStep(0.35f, 0.8f, streak);
    // Even the thinnest dust keeps alpha 0.08; the thickest reaches 0.48.
    return WithAlpha(Mix(Hex(0x4a3a24), Hex(0xb8a888), streak),
                     0.08f + 0.4f * thick);
  });
  return canvas;
}

}  // namespace make_data
