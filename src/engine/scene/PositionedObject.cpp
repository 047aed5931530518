// Position taken from the driving node.
#include "engine/scene/PositionedObject.h"

#include "engine/scene/SceneNode.h"

void PositionedObject::Update(const SceneNode& node) {
  position = Vector3() * node.world;
}
