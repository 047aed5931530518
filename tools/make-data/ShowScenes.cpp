// Writing the show's scenes: pictures first (the flare computation loads
// each scene and its flare picture back), then scene by scene.
#include "make-data/ShowScenes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "make-data/FileWriter.h"
#include "make-data/JpegWriter.h"
#include "make-data/Pictures.h"
#include "make-data/SceneRecipes.h"
#include "make-data/SceneTextures.h"
#include "make-data/TgaWriter.h"
#include "scenefile/SceneFileWriter.h"

namespace make_data {
namespace {

// Writes the pictures the scenes depend on, then builds each scheduled scene from its recipe and
// writes its file twice. The first write carries a single default flare frame so that ComputeFlare
// has a file to work from; the second replaces it with the computed frames. kShowScenes sets the
// order and the time spans, and Recipes supplies the builder by name. The first failure stops the
// run and leaves earlier files in place.
constexpr int kJpegQuality = 90;

using Recipe = SceneDraft (*)(int lastTime);

// Keys must equal the names in kShowScenes exactly; a scheduled name missing here makes
// WriteShowScenes fail. The order of entries has no effect.
const std::map<std::string_view, Recipe>& Recipes() {
  static const std::map<std::string_view, Recipe> recipes{
      {"meczet", MosqueScene},          {"tuba", TubaScene},
      {"pomnik", MonumentScene},        {"kolumny", ColumnsScene},
      {"walec", CylinderScene},         {"wieza", TowerScene},
      {"spider", SpiderScene},          {"hind", HelicopterScene},
      {"tunel", TunnelScene},           {"ring", RingScene},
      {"abstr01", FirstAbstractScene},  {"miasto", CityScene},
      {"abstr03", ThirdAbstractScene},  {"fur", FurScene},
      {"furball", FurballScene},        {"tornado", TornadoScene},
      {"abstr02", SecondAbstractScene},
  };
  return recipes;
}

Status WritePicturesOfScenes(const std::string& folder) {
  if (Status status = WriteTga(folder + "/flarka.tga",
                               FlarePicture().ToRgba(Hex(0xfbf3e4)));
      !status.ok()) {
    return status;
  }
  // Each name both selects the backdrop in SceneBackdrop and names the file written.
  for (const char* name :
       {"tunelb.jpg", "ring.jpg", "back.jpg", "abstr02b.jpg", "furball.jpg"}) {
    if (Status status = WriteJpeg(folder + "/" + name,
                                  SceneBackdrop(name).ToRgb(), kJpegQuality);
        !status.ok()) {
      return status;
    }
  }
  return WriteSceneTextures(folder);
}

}  // namespace

Status WriteScene(const std::string& folder, const ScheduledScene& scene,
                  SceneDraft draft) {
  const std::string path = folder + "/" + std::string(scene.name) + ".3d";
  // The inner braces make one default frame, not an empty list, and replace whatever frames the
  // draft held.
  draft.record.flareFrames = {{}};
  if (Status status = WriteFile(path, scenefile::SceneBytes(draft.record));
      !status.ok()) {
    return status;
  }
  Result<std::vector<scenefile::FlareFrameRecord>> flare =
      ComputeFlare(path, folder, scene.lastTime, draft.flares);
  // The file from the first write stays on disk with its default frame when this returns.
  if (!flare.ok()) return Status::Failure(flare.error());
  draft.record.flareFrames = std::move(flare.value());
  // Overwrites the same path; the rest of the record is unchanged since the first write.
  return WriteFile(path, scenefile::SceneBytes(draft.record));
}

Status WriteShowScenes(const std::string& folder) {
  if (Status status = WritePicturesOfScenes(folder); !status.ok()) {
    return status;
  }
  for (const ScheduledScene& scene : kShowScenes) {
    // The recipe and ComputeFlare both get this entry's lastTime, so keys and flare frames cover
    // one span: 5040 for "meczet" is 50.4 s.
    const auto recipe = Recipes().find(scene.name);
    if (recipe == Recipes().end()) {
      return Status::Failure(std::string(scene.name) + ".3d: no recipe");
    }
    if (Status status =
            WriteScene(folder, scene, recipe->second(scene.lastTime));
        !status.ok()) {
      return status;
    }
  }
  return Status::Ok();
}

}  // namespace make_data
