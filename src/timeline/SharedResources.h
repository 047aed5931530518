// What the host makes at start-up and the director uses and ends: the device,
// the shared pictures, one pointer per part, and the current step. The host
// deletes at exit whatever the director has not.
#pragma once

#include <array>
#include <memory>

#include "engine/resources/Sprite2D.h"
#include "parts/IntroPart.h"
#include "parts/MetaballsPart.h"
#include "parts/ScenePart.h"
#include "parts/ZoomEchoPart.h"
#include "timeline/Schedule.h"

struct SharedResources {
  IDirect3DDevice8* device = nullptr;  // released by the host

  std::unique_ptr<Sprite2D> whiteOverlay;  // "data\white.jpg"
  std::unique_ptr<Sprite2D> endPicture;    // "data\the_end.jpg"
  std::unique_ptr<Sprite2D> blackOverlay;  // "data\black.jpg"
  std::unique_ptr<Sprite2D> stripSprite;   // "data\blobl.tga"

  std::unique_ptr<IntroPart> intro;          // step 0
  std::unique_ptr<ZoomEchoPart> zoomEcho;    // step 1
  std::unique_ptr<MetaballsPart> metaballs;  // step 2
  // One part per 3D step, steps 3 to 19 in order.
  std::array<std::unique_ptr<ScenePart>, kSceneStepCount> scenes;

  int showState = 0;

  // Deletes the parts that still exist, in the order of their steps, without
  // releasing them first; then the shared pictures.
  void DeleteAll();
};

// A 3D step's part, with its backdrop when the step has one.
std::unique_ptr<ScenePart> MakeScenePart(IDirect3DDevice8* device,
                                         const SceneStep& step);
