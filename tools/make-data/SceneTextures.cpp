// The scene textures and the file format each is stored in. The formats
// vary on purpose: the texture cache reads 1-, 4-, 8- and 24-bit BMP, 16-
// and 32-bit TGA and JPEG, and pictures with an ".a" alpha mask beside
// them.
#include "make-data/SceneTextures.h"

#include <functional>
#include <string_view>
#include <vector>

#include "make-data/BmpWriter.h"
#include "make-data/FileWriter.h"
#include "make-data/JpegWriter.h"
#include "make-data/TexturePictures.h"
#include "make-data/TgaWriter.h"

namespace make_data {
namespace {

// Paints the textures in a table and writes each in the format its recipe names.
// WriteSceneTextures walks the table in order, calls the paint function for a canvas and has
// Encode turn it into file bytes; a masked entry also gets a second file holding the alpha of that
// same canvas. The first failed write ends the run, and files written before it stay in the
// folder.
constexpr int kJpegQuality = 90;

enum class Format { kJpeg, kBmp24, kBmp8, kBmp4, kBmp1, kTga16, kTga32 };

// Rows in Recipes() fill these fields by position, so their order matters. A row with a palette
// must also spell out `mask`, as granite.bmp does with false.
struct TextureRecipe {
  // Must end in a three-letter extension if `mask` is set, because the mask's path is made by
  // cutting three characters.
  std::string_view name;
  Format format;
  // Called once per texture, so picture and mask come from one painting and match pixel for pixel.
  std::function<Canvas()> paint;
  // Also write the picture's alpha as "<name without extension>.a".
  bool mask = false;
  // The palette of the 1-, 4- and 8-bit formats.
  std::function<std::vector<Color>()> palette = {};
};

std::vector<std::uint8_t> Encode(const TextureRecipe& recipe,
                                 const Canvas& canvas) {
  // There is no default case, which lets a compiler warn when a new Format has no encoder here.
  switch (recipe.format) {
    case Format::kJpeg:
      return EncodeJpeg(canvas.ToRgb(), kJpegQuality);
    case Format::kBmp24:
      return EncodeBmp24(canvas.ToRgb());
    case Format::kBmp8:
      // The indexed formats need a palette in their row: calling an empty std::function throws
      // std::bad_function_call. The palette must also fit the index size, at most 256 colours for
      // 8 bits, 16 for 4 and 2 for 1.
      return EncodeIndexedBmp(Quantize(canvas, recipe.palette()), 8);
    case Format::kBmp4:
      return EncodeIndexedBmp(Quantize(canvas, recipe.palette()), 4);
    case Format::kBmp1:
      return EncodeIndexedBmp(Quantize(canvas, recipe.palette()), 1);
    case Format::kTga16:
      return EncodeTga16(canvas.ToRgb());
    case Format::kTga32:
      return EncodeTga(canvas.ToRgba(canvas.pixel(0, 0)));
  }
  // Each enumerator returns inside the switch, so only a value outside the enum gets here; it
  // would give an empty file.
  return {};
}

const std::vector<TextureRecipe>& Recipes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<TextureRecipe> recipes{
      {"dusk.jpg", Format::kJpeg, DuskSky},
      {"sand.jpg", Format::kJpeg, Sand},
      {"wall.bmp", Format::kBmp24, Sandstone},
      {"gold.jpg", Format::kJpeg, GoldSphere},
      {"curtain.jpg", Format::kJpeg, Curtain},
      {"boards.tga", Format::kTga16, Boards},
      {"brass.tga", Format::kTga32, Brass},
      {"studio.jpg", Format::kJpeg, StudioSurroundings},
      {"chrome.jpg", Format::kJpeg, ChromeSphere},
      {"night.jpg", Format::kJpeg, NightSky},
      {"paving.jpg", Format::kJpeg, Paving},
      {"granite.bmp", Format::kBmp8, Granite, false, GranitePalette},
      {"bronze.jpg", Format::kJpeg, BronzeSphere},
      {"marble.jpg", Format::kJpeg, Marble},
      {"checker.bmp", Format::kBmp1, Checker, false, CheckerPalette},
      {"gloss.tga", Format::kTga32, Gloss},
      {"haze.jpg", Format::kJpeg, Haze},
      {"grid.jpg", Format::kJpeg, Grid},
      {"bands.bmp", Format::kBmp4, Bands, false, BandsPalette},
      {"grass.jpg", Format::kJpeg, Grass},
      {"brick.tga", Format::kTga16, Brick},
      {"banner.jpg", Format::kJpeg, Banner},
      {"web.jpg", Format::kJpeg, Web, true},
      {"chitin.bmp", Format::kBmp24, Chitin},
      {"day.jpg", Format::kJpeg, DaySky},
      {"tunnel.jpg", Format::kJpeg, TunnelLights},
      {"gilt.jpg", Format::kJpeg, Gilt},
      {"orb.tga", Format::kTga32, OrbSkin},
      {"pane.bmp", Format::kBmp24, Pane, true},
      {"windows.jpg", Format::kJpeg, Windows},
      {"iris.jpg", Format::kJpeg, IrisSphere},
      {"furskin.jpg", Format::kJpeg, FurSkin},
      {"fur.jpg", Format::kJpeg, FurSpecks, true},
      {"storm.jpg", Format::kJpeg, StormSky},
      {"funnel.tga", Format::kTga32, FunnelDust},
      {"terrain.jpg", Format::kJpeg, ValleyTerrain},
      {"camo.bmp", Format::kBmp8, Camouflage, false, CamouflagePalette},
  };
  return recipes;
}

}  // namespace

Status WriteSceneTextures(const std::string& folder) {
  for (const TextureRecipe& recipe : Recipes()) {
    const Canvas canvas = recipe.paint();
    const std::string path = folder + "/" + std::string(recipe.name);
    if (Status status = WriteFile(path, Encode(recipe, canvas)); !status.ok()) {
      return status;
    }
    // The masked rows are JPEG or 24-bit BMP, both encoded from ToRgb(), so their alpha is stored
    // only in the mask file.
    if (!recipe.mask) continue;
    // Cutting three characters leaves the dot in place: "out/web.jpg" becomes "out/web." and then
    // "out/web.a".
    const std::string maskPath = path.substr(0, path.size() - 3) + "a";
    if (Status status = WriteFile(maskPath, EncodeAlphaMask(canvas));
        !status.ok()) {
      return status;
    }
  }
  return Status::Ok();
}

}  // namespace make_data
