// What both cameras share: field of view and the transforms they set.
#include "engine/scene/Camera.h"

#include "engine/scene/SceneContext.h"
#include "engine/scene/SceneNode.h"
#include "platform/d3d/Device.h"

void Camera::Update(const SceneNode& node) {
  PositionedObject::Update(node);
  // The track is read at the node's time; when it gives no value there, the previous field of view
  // stays.
  if (fovTrack) fov = fovTrack->Evaluate(node.time).value_or(fov);
}

void Camera::SetTransforms() const {
  IDirect3DDevice8* device = scene->Device();
  if (device == nullptr) return;
  const Matrix4 projection = Matrix4::Perspective(
      fov, scene->Aspect(), scene->NearPlane(), scene->FarPlane());
  device->SetTransform(D3DTS_PROJECTION, &projection);
  // Sent as it stands, so `view` must be computed before this call.
  device->SetTransform(D3DTS_VIEW, &view);
}
