// The light a point light gives the device.
#include "engine/scene/PointLight.h"

#include "engine/scene/SceneContext.h"
#include "platform/d3d/Device.h"

// Takes the node's position first, then refills the whole light structure and sets and enables its
// slot; without a device only the position changes. At distance 100 the attenuation divisor is
// 1.1.
void PointLight::Update(const SceneNode& node) {
  PositionedObject::Update(node);
  IDirect3DDevice8* device = scene->Device();
  if (device == nullptr) return;
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = {0.75f, 0.75f, 0.75f, 0.0f};
  light.Position = {position.x, position.y, position.z};
  light.Range = 500.0f;
  light.Attenuation0 = 1.0f;
  light.Attenuation1 = 0.001f;
  device->SetLight(lightIndex, &light);
  device->LightEnable(lightIndex, TRUE);
}
