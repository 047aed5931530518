// The seventeen scenes of the show's 3D steps: their file names, the local
// time span of their step, and writing them with their textures.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "make-data/FlareTable.h"
#include "make-data/Status.h"
#include "scenefile/SceneRecords.h"

namespace make_data {

struct ScheduledScene {
  std::string_view name;  // data/<name>.3d
  int lastTime;  // the step's local time runs 0..lastTime (100 a second)
};

inline constexpr std::array<ScheduledScene, 17> kShowScenes{{
    {"meczet", 5040},
    {"tuba", 3600},
    {"pomnik", 1800},
    {"kolumny", 3200},
    {"walec", 1500},
    {"wieza", 1500},
    {"spider", 600},
    {"hind", 4860},
    {"tunel", 400},
    {"ring", 2000},
    {"abstr01", 1000},
    {"miasto", 4500},
    {"abstr03", 1760},
    {"fur", 990},
    {"abstr02", 766},
    {"tornado", 4550},
    {"furball", 1500},
}};

// A scene before its flare table is computed.
struct SceneDraft {
  scenefile::SceneRecord record;
  std::vector<FlareLight> flares;
};

// Writes <folder>/<name>.3d: the draft, and its flare table computed from
// the written file (flarka.tga must be in the folder already).
Status WriteScene(const std::string& folder, const ScheduledScene& scene,
                  SceneDraft draft);

// Writes the flare picture, the scenes' textures and backdrops, then every
// scene.
Status WriteShowScenes(const std::string& folder);

}  // namespace make_data
