// The free camera's view from its node.
#include "engine/scene/FreeCamera.h"

#include "engine/scene/SceneNode.h"

void FreeCamera::Update(const SceneNode& node) {
  Camera::Update(node);
  view = Matrix4::AffineInverse(node.world);
}
