// The target camera's roll and look-at view.
#include "engine/scene/TargetCamera.h"

#include "engine/scene/SceneNode.h"

void TargetCamera::Update(const SceneNode& node) {
  Camera::Update(node);
  if (rollTrack) roll = rollTrack->Evaluate(node.time).value_or(roll);
}

void TargetCamera::Apply() {
  // Without a target, or with the target on the eye, there is no direction
  // to look in: the view of the last frame that had one stays.
  if (target != nullptr && (target->position - position).Length() > 0.0f) {
    view = Matrix4::LookAt(position, target->position, roll);
  }
  SetTransforms();
}
