// The flare table of a scene: for every unit of scene time, the flare
// elements of each light, placed where the scene's own camera sees the
// light at that time and strung along the line from the light through the
// screen centre. Computed by loading the written scene through the engine
// and walking its animation.
#pragma once

#include <string>
#include <vector>

#include "make-data/Status.h"
#include "scenefile/SceneRecords.h"

namespace make_data {

struct FlareLight {
  std::string object;  // a point light of the scene
  float size = 60.0f;  // of the element on the light; 50 draws flarka 1:1
};

// One frame per time unit 0..lastTime. `sceneFile` is a written scene
// (its own flare block is ignored); `dataFolder` holds flarka.tga.
Result<std::vector<scenefile::FlareFrameRecord>> ComputeFlare(
    const std::string& sceneFile, const std::string& dataFolder, int lastTime,
    const std::vector<FlareLight>& lights);

// A position on the 800 x 600 screen, in pixels.
struct ScreenPoint {
  float x;
  float y;
};

// The elements of one light seen at `light` on the 800 x 600 screen; none
// when the point is off the screen. Elements fade out towards the edges.
scenefile::FlareFrameRecord FlareElements(const ScreenPoint& light, float size,
                                          std::uint32_t lightIndex);

}  // namespace make_data
