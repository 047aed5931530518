// Teardown order of the shared resources.
#include "timeline/SharedResources.h"

// A reset on a pointer already null does nothing, so parts the director has ended are skipped
// here.
void SharedResources::DeleteAll() {
  intro.reset();
  zoomEcho.reset();
  metaballs.reset();
  for (auto& scene : scenes) scene.reset();
  endPicture.reset();
  whiteOverlay.reset();
  blackOverlay.reset();
  stripSprite.reset();
}

std::unique_ptr<ScenePart> MakeScenePart(IDirect3DDevice8* device,
                                         const SceneStep& step) {
  // A null backdropFile selects the constructor that takes no picture.
  if (step.backdropFile) {
    return std::make_unique<ScenePart>(device, step.backdropFile);
  }
  return std::make_unique<ScenePart>(device);
}
