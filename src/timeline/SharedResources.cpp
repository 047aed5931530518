// Teardown order of the shared resources.
#include "timeline/SharedResources.h"

void SharedResources::DeleteAll() {
  intro.reset();
  zoomEcho.reset();
  metaballs.reset();
  endPicture.reset();
  whiteOverlay.reset();
  blackOverlay.reset();
  stripSprite.reset();
}
