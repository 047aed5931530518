// Opens the three faces of the lettering.
#include "make-data/Typefaces.h"

#include <utility>

namespace make_data {

// Opens a folder's faces one after another and hands back either the full set or the first error,
// so a caller never gets a partly filled one.
std::string Typefaces::DefaultFolder() { return MAKE_DATA_FONT_DIR; }

Result<Typefaces> Typefaces::Load(const std::string& folder) {
  Result<TextRenderer> heavy =
      TextRenderer::Open(folder + "/DejaVuSans-Bold.ttf");
  if (!heavy.ok()) return Status::Failure(heavy.error());
  Result<TextRenderer> light =
      TextRenderer::Open(folder + "/DejaVuSans-ExtraLight.ttf");
  if (!light.ok()) return Status::Failure(light.error());
  Result<TextRenderer> serif =
      TextRenderer::Open(folder + "/DejaVuSerif-Italic.ttf");
  if (!serif.ok()) return Status::Failure(serif.error());
  // The values are matched to the members by position. All have the same type, so the compiler
  // would not notice a swap.
  return Typefaces{std::move(heavy.value()), std::move(light.value()),
                   std::move(serif.value())};
}

}  // namespace make_data
