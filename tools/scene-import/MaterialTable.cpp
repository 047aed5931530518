// Materials and their pictures.
#include "scene-import/MaterialTable.h"

#include <assimp/GltfMaterial.h>
#include <assimp/material.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/Material.h"
#include "engine/scene/Scene3D.h"
#include "engine/scene/SceneStream.h"

namespace scene_import {
namespace {

// A colour value from the model as a paint takes it: 0 to 1, and 1 where the
// model's value is not a number.
float Unit(float value) {
  // The finite test comes first because a clamp lets a NaN through. 1.7 becomes 1 and -0.2 becomes
  // 0, while an infinity of either sign becomes 1.
  return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
}

// The model's texture that carries the base colour, and its type.
bool BaseTexture(const aiMaterial& material, aiString& path,
                 aiTextureType& type) {
  // Base colour is tried before diffuse, so a material that has both uses the first. The type
  // found is handed back because Make needs it to look up that texture's coordinate channel.
  for (const aiTextureType candidate :
       {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE}) {
    if (material.GetTexture(candidate, 0, &path) == AI_SUCCESS) {
      type = candidate;
      return true;
    }
  }
  return false;
}

// The different pictures the material names, over every kind of texture.
std::size_t TextureCount(const aiMaterial& material) {
  // A set, so that one picture listed under two types, say as base colour and as diffuse, counts
  // once and Make does not report a lost texture.
  std::set<std::string> names;
  for (int type = aiTextureType_NONE + 1; type <= AI_TEXTURE_TYPE_MAX; ++type) {
    const auto kind = static_cast<aiTextureType>(type);
    for (unsigned i = 0; i < material.GetTextureCount(kind); ++i) {
      aiString path;
      if (material.GetTexture(kind, i, &path) == AI_SUCCESS) {
        names.insert(path.C_Str());
      }
    }
  }
  return names.size();
}

bool White(const Paint& paint) {
  // Half an 8-bit step below 1, about 0.998: a channel that would round to 255 already counts as
  // white.
  constexpr float kWhite = 1.0f - 0.5f / 255.0f;
  return paint.color[0] >= kWhite && paint.color[1] >= kWhite &&
         paint.color[2] >= kWhite &&
         (paint.alpha == AlphaUse::kIgnore || paint.color[3] >= kWhite);
}

}  // namespace

MaterialTable::MaterialTable(const aiScene& scene,
                             const SourcePictures& pictures,
                             std::string pictureStem, bool gltf,
                             ImportReport& report)
    : scene_(scene),
      sources_(pictures),
      pictureStem_(std::move(pictureStem)),
      gltf_(gltf),
      report_(report) {
  // Held back before the first Take, so that a model material of the same name cannot be mistaken
  // for the default that Use hands out.
  names_.Reserve(Scene3D::kDefaultMaterialName);
}

MaterialChoice MaterialTable::Use(unsigned index) {
  if (index >= scene_.mNumMaterials || scene_.mMaterials[index] == nullptr) {
    return {std::string(Scene3D::kDefaultMaterialName), 0};
  }
  // Meshes that share a material get the same choice back. Calling Make again would add a second
  // record and picture under another name and repeat its report lines.
  const auto made = made_.find(index);
  if (made != made_.end()) return made->second;
  return made_[index] = Make(*scene_.mMaterials[index]);
}

MaterialChoice MaterialTable::Make(const aiMaterial& material) {
  aiString sourceName;
  material.Get(AI_MATKEY_NAME, sourceName);
  MaterialChoice choice{names_.Take(sourceName.C_Str(), "Material"), 0};
  const Paint paint = PaintOf(material);
  const std::array<float, 3> stored = StoredColor(paint);
  scenefile::MaterialRecord record{.name = choice.name,
                                   .opacity = paint.color[3],
                                   .red = stored[0],
                                   .green = stored[1],
                                   .blue = stored[2]};
  if (const std::size_t count = TextureCount(material); count > 1) {
    report_.Add("material", choice.name,
                "has " + ImportReport::Count(count, "texture", "textures") +
                    "; the format draws one: only the base colour "
                    "texture is kept");
  }
  aiString path;
  aiTextureType type = aiTextureType_NONE;
  // Starts out as failed, so a material without a texture and one whose texture cannot be loaded
  // take the same path below: both are drawn from their colour alone.
  d3dx::DecodedPicture picture{.picture = {}, .error = "no texture"};
  if (BaseTexture(material, path, type)) {
    int channel = 0;
    material.Get(AI_MATKEY_UVWSRC(type, 0), channel);
    // The channel stays 0 when the model gives none. A negative one is raised to 0, since as an
    // unsigned number it would become a huge channel that no mesh has.
    choice.uvChannel = static_cast<unsigned>(std::max(channel, 0));
    picture = sources_.Load(path.C_Str());
    if (!picture.ok()) {
      report_.Add("material", choice.name,
                  "cannot use its texture " +
                      SceneStream::Quoted(path.C_Str()) + " (" + picture.error +
                      "); it draws in its colour");
    }
  }
  // A loaded picture is painted with the colour, and a colour other than white without a picture
  // gets a picture of its own, asked for with null. Plain white needs no file. Zero files, whether
  // for that reason or because encoding failed, marks the record untextured.
  const std::size_t files =
      picture.ok() || !White(paint)
          ? AddPicture(picture.ok() ? &picture.picture : nullptr, paint, record)
          : 0;
  if (files == 0) record.flags = Material::kUntextured;
  int twoSided = 0;
  material.Get(AI_MATKEY_TWOSIDED, twoSided);
  // A second file is the mask, and a masked material already draws both sides of its faces, so
  // only materials without one lose their back faces.
  if (twoSided != 0 && files < 2) {
    report_.Add("material", choice.name,
                "is double-sided; the scene draws the front of its faces "
                "only");
  }
  // Added only after AddPicture has run, which numbers the picture by the count of records so far.
  records_.push_back(record);
  return choice;
}

Paint MaterialTable::PaintOf(const aiMaterial& material) const {
  aiColor4D color(1.0f, 1.0f, 1.0f, 1.0f);
  // A model without a base colour gives its diffuse colour and its opacity apart. Each keeps its
  // starting value of 1 when it is missing too, which makes the material opaque white.
  if (material.Get(AI_MATKEY_BASE_COLOR, color) != AI_SUCCESS) {
    material.Get(AI_MATKEY_COLOR_DIFFUSE, color);
    float opacity = 1.0f;
    material.Get(AI_MATKEY_OPACITY, opacity);
    color.a = opacity;
  }
  Paint paint{
      .color = {Unit(color.r), Unit(color.g), Unit(color.b), Unit(color.a)},
      .linearColor = gltf_};
  if (!gltf_) return paint;
  aiString mode;
  material.Get(AI_MATKEY_GLTF_ALPHAMODE, mode);
  const std::string_view alphaMode = mode.C_Str();
  if (alphaMode == "MASK") {
    paint.alpha = AlphaUse::kCutoff;
    material.Get(AI_MATKEY_GLTF_ALPHACUTOFF, paint.cutoff);
    if (!std::isfinite(paint.cutoff)) paint.cutoff = 0.5f;
  } else if (alphaMode != "BLEND") {
    // Any other mode, including none at all, counts as opaque, so an alpha below 1 has no effect
    // on White either.
    paint.alpha = AlphaUse::kIgnore;
  }
  return paint;
}

std::size_t MaterialTable::AddPicture(const d3dx::Picture* picture,
                                      const Paint& paint,
                                      scenefile::MaterialRecord& record) {
  // The number is that of the material's record, not of the picture: if the first two materials
  // are untextured, the third still gets -3, so numbers can be skipped but do not repeat.
  const std::string name =
      pictureStem_ + "-" + std::to_string(records_.size() + 1) + ".jpg";
  std::vector<PictureFile> files = PaintPicture(picture, paint, name);
  // The first file is the picture itself. When it is empty nothing is stored and the record keeps
  // no texture name; the 0 returned makes Make set the untextured flag.
  if (files.front().bytes.empty()) {
    report_.Add("material", record.name,
                "has a picture that cannot be encoded; it draws untextured");
    return 0;
  }
  record.textureName = name;
  for (PictureFile& file : files) pictures_.push_back(std::move(file));
  return files.size();
}

}  // namespace scene_import
