// The overlay's picture: its font, its box and its bar.
#include "host/PlayerOverlayPicture.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Draws the overlay's text and progress bar into an RGBA picture in memory. The picture is first
// sized from the longest line, the number of lines and the bar, then painted back to front: box,
// glyphs, bar track, bar fill. All painting ends in one rectangle fill that replaces pixels, so
// the order of the calls decides what is seen. The overlay's opacity stays out of the pixels and
// is handed on beside the picture.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kDot = 2;  // picture pixels per glyph pixel
// One blank glyph column parts the characters: (5 + 1) * 2 = 12 picture pixels from one to the
// next.
constexpr int kAdvance = (kGlyphWidth + 1) * kDot;
// Three blank glyph rows part the lines: (7 + 3) * 2 = 20 picture pixels, 6 of them gap.
constexpr int kLineHeight = (kGlyphHeight + 3) * kDot;
constexpr int kPadding = 8;
constexpr int kBarGap = 6;
constexpr int kBarHeight = 6;
constexpr int kBarWidth = 200;  // at least
constexpr platform::OverlayPlace kPlace{.margin = 16, .rowsPerPixel = 500};

struct Rgba {
  std::uint8_t r, g, b, a;
};
constexpr Rgba kBox{0, 0, 0, 170};
constexpr Rgba kInk{255, 255, 255, 255};
constexpr Rgba kBarTrack{255, 255, 255, 70};
constexpr Rgba kBarFill{255, 255, 255, 230};

// Rows top first; bit 4 is the leftmost pixel.
struct Glyph {
  char character;
  std::array<std::uint8_t, kGlyphHeight> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'/', {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}},
    {'%', {0x19, 0x1A, 0x02, 0x04, 0x08, 0x0B, 0x13}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

// The glyph of a character; null for a blank.
const Glyph* GlyphOf(char character) {
  // The match is exact, so a lower-case letter finds no glyph and is left blank; new overlay text
  // needs its characters in the table.
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.character == character) return &glyph;
  }
  return nullptr;
}

class PictureWriter {
 public:
  explicit PictureWriter(platform::RgbaPicture& picture) : picture_(picture) {}

  // Replaces the pixels, alpha included, instead of blending. Nothing is clipped, so the caller
  // must keep the rectangle inside the picture; a width of 0 paints nothing.
  void Fill(int x, int y, int width, int height, Rgba color) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        std::uint8_t* pixel =
            &picture_.rgba[(static_cast<std::size_t>(row) * picture_.width +
                            column) *
                           4];
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
        pixel[3] = color.a;
      }
    }
  }

  // The position moves on for a character without a glyph too, so a space takes the same 12 pixels
  // as a letter.
  void Text(int x, int y, const std::string& text) {
    for (char character : text) {
      if (const Glyph* glyph = GlyphOf(character)) DrawGlyph(x, y, *glyph);
      x += kAdvance;
    }
  }

 private:
  void DrawGlyph(int x, int y, const Glyph& glyph) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        // Column 0 tests bit 4 and column 4 tests bit 0; each set bit becomes a square of kDot by
        // kDot pixels.
        if (glyph.rows[row] >> (kGlyphWidth - 1 - column) & 1) {
          Fill(x + column * kDot, y + row * kDot, kDot, kDot, kInk);
        }
      }
    }
  }

  platform::RgbaPicture& picture_;
};

}  // namespace

platform::RgbaPicture DrawOverlayPicture(const std::vector<std::string>& lines,
                                         std::optional<float> progress) {
  std::size_t longest = 0;
  for (const std::string& line : lines)
    longest = std::max(longest, line.size());
  // The last character needs no gap after it, so one kDot is taken off: 6 characters take 6 * 12 -
  // 2 = 70 pixels.
  const int textWidth =
      longest == 0 ? 0 : static_cast<int>(longest) * kAdvance - kDot;
  const int lineCount = static_cast<int>(lines.size());
  platform::RgbaPicture picture;
  picture.width = 2 * kPadding + std::max(textWidth, progress ? kBarWidth : 0);
  // The gap under the last line is taken off: one line without a bar gives 16 + 20 - 6 = 30 rows,
  // and with a bar 42.
  picture.height = 2 * kPadding + lineCount * kLineHeight - 3 * kDot +
                   (progress ? kBarGap + kBarHeight : 0);
  picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height *
                      4);
  PictureWriter writer(picture);
  // The box must come first, as it covers the whole picture and would wipe out text drawn before
  // it.
  writer.Fill(0, 0, picture.width, picture.height, kBox);
  for (int line = 0; line < lineCount; ++line) {
    writer.Text(kPadding, kPadding + line * kLineHeight, lines[line]);
  }
  if (progress) {
    // The bar spans the full inner width, so it grows beyond kBarWidth when the text is wider.
    const int barWidth = picture.width - 2 * kPadding;
    const int top = picture.height - kPadding - kBarHeight;
    // Clamped so that the fill cannot run past the track: 0.5 of a 200 pixel bar fills 100.
    const int filled = static_cast<int>(std::clamp(*progress, 0.0f, 1.0f) *
                                        static_cast<float>(barWidth));
    writer.Fill(kPadding, top, barWidth, kBarHeight, kBarTrack);
    writer.Fill(kPadding, top, filled, kBarHeight, kBarFill);
  }
  return picture;
}

platform::ScreenOverlay ScreenOverlayOf(const PlayerOverlay& overlay) {
  return platform::ScreenOverlay{
      .picture = DrawOverlayPicture(overlay.lines, overlay.progress),
      .place = kPlace,
      .opacity = overlay.opacity};
}
