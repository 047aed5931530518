// FreeType layout: pen positions in 26.6 fixed point with kerning, each
// glyph rendered unhinted at its fractional position, so that large
// display lettering keeps the designed shapes and spacing.
#include "make-data/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace make_data {
namespace {

struct GlyphBitmap {
  int left = 0;  // pixel position of the bitmap's top-left corner
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> coverage;
};

// The slot is reused by the next FT_Load_Glyph, so the pixels must be copied out here; bitmap_top
// counts up from the baseline and is negated because rows run down.
GlyphBitmap CopyBitmap(const FT_GlyphSlot slot, int originX) {
  const FT_Bitmap& bitmap = slot->bitmap;
  GlyphBitmap glyph{originX + slot->bitmap_left,
                    -slot->bitmap_top,
                    static_cast<int>(bitmap.width),
                    static_cast<int>(bitmap.rows),
                    {}};
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  for (int y = 0; y < glyph.height; ++y) {
    // A row may be padded, so the source steps by pitch while the copy packs rows at width.
    const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
    std::copy(
        row, row + glyph.width,
        glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
  }
  return glyph;
}

}  // namespace

void TextRenderer::LibraryDeleter::operator()(FT_LibraryRec_* library) const {
  FT_Done_FreeType(library);
}

void TextRenderer::FaceDeleter::operator()(FT_FaceRec_* face) const {
  FT_Done_Face(face);
}

Result<TextRenderer> TextRenderer::Open(const std::string& fontFile) {
  TextRenderer renderer;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    return Status::Failure(fontFile + ": cannot start the font renderer");
  }
  // Ownership passes before the font is opened, so the failure return below still frees the
  // library.
  renderer.library_.reset(library);
  FT_Face face = nullptr;
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    return Status::Failure(fontFile + ": cannot open the font");
  }
  renderer.face_.reset(face);
  return renderer;
}

// Although const, it changes the shared face's size and transform, so calls on one renderer must
// not overlap.
Mask TextRenderer::Render(std::string_view text, float pixelSize,
                          float tracking, int margin) const {
  FT_Face face = face_.get();
  // At 72 dpi one point is one pixel, so a size of 48 goes in as 3072 in 26.6.
  FT_Set_Char_Size(
      face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72);
  std::vector<GlyphBitmap> glyphs;
  FT_Pos pen = 0;  // 26.6
  FT_UInt previous = 0;
  for (const char ch : text) {
    const FT_UInt index =
        FT_Get_Char_Index(face, static_cast<unsigned char>(ch));
    if (previous != 0 && index != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kerning;
      FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kerning);
      pen += kerning.x;
    }
    // The pen is split in two: at 100, the outline shifts by 36/64 pixel and the bitmap by 1 whole
    // pixel.
    FT_Vector offset{pen & 63, 0};
    FT_Set_Transform(face, nullptr, &offset);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
      glyphs.push_back(CopyBitmap(face->glyph, static_cast<int>(pen >> 6)));
      pen += face->glyph->advance.x +
             static_cast<FT_Pos>(std::lround(tracking * 64.0f));
    }
    previous = index;
  }
  // The shift would otherwise stay on the face after the last glyph.
  FT_Set_Transform(face, nullptr, nullptr);

  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const GlyphBitmap& g : glyphs) {
    // Blank glyphs such as a space only move the pen and must not widen the ink box.
    if (g.width == 0 || g.height == 0) continue;
    left = std::min(left, g.left);
    top = std::min(top, g.top);
    right = std::max(right, g.left + g.width);
    bottom = std::max(bottom, g.top + g.height);
  }
  // No ink leaves left at INT_MAX and right at INT_MIN, so the mask is margins alone.
  if (left > right) return Mask(2 * margin, 2 * margin);

  Mask mask(right - left + 2 * margin, bottom - top + 2 * margin);
  for (const GlyphBitmap& g : glyphs) {
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        float& cell =
            mask.at(g.left - left + margin + x, g.top - top + margin + y);
        // Neighbouring glyphs can overlap, so coverage adds up and is capped at full.
        cell = std::min(1.0f, cell + g.coverage[y * g.width + x] / 255.0f);
      }
    }
  }
  return mask;
}

}  // namespace make_data
