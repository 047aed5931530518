// Lettering from a TrueType font, rendered anti-aliased into coverage masks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "make-data/Mask.h"
#include "make-data/Status.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace make_data {

class TextRenderer {
 public:
  // Fails (naming the file) when the font cannot be opened.
  static Result<TextRenderer> Open(const std::string& fontFile);

  // The text on one line at the given em size in pixels, `tracking` extra
  // pixels between letters; the mask is cropped to the ink with `margin`
  // empty pixels around it. Bytes are taken as Latin-1 characters.
  Mask Render(std::string_view text, float pixelSize, float tracking = 0.0f,
              int margin = 0) const;

 private:
  struct LibraryDeleter {
    void operator()(FT_LibraryRec_* library) const;
  };
  struct FaceDeleter {
    void operator()(FT_FaceRec_* face) const;
  };

  TextRenderer() = default;

  // Declared in this order so the face is closed before its library.
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;
};

}  // namespace make_data
