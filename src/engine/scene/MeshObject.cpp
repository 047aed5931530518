// Drawing a rigid mesh with one material, and the pieces every mesh kind
// shares: placement, the view-volume test, buffer binding and material runs.
#include "engine/scene/MeshObject.h"

#include <array>

#include "engine/scene/Material.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/SceneFormat.h"
#include "engine/scene/SceneNode.h"
#include "platform/d3d/Device.h"

namespace {

// Outcode bits of a clip-space point (x, y, z, w). Direct3D's clip volume is
// -w <= x <= w, -w <= y <= w, 0 <= z <= w.
std::uint32_t Outcode(const std::array<float, 4>& clip) {
  const float x = clip[0], y = clip[1], z = clip[2], w = clip[3];
  std::uint32_t code = 0;
  if (x < -w) {
    code |= 0x01;
  } else if (x > w) {
    code |= 0x02;
  }
  if (y < -w) {
    code |= 0x08;
  } else if (y > w) {
    code |= 0x04;
  }
  if (z < 0.0f) {
    code |= 0x10;
  } else if (z > w) {
    code |= 0x20;
  }
  return code;
}

// (x, y, z, 1) * m, without the division by w.
std::array<float, 4> ToClip(float x, float y, float z, const Matrix4& m) {
  std::array<float, 4> out{};
  for (int column = 0; column < 4; ++column) {
    out[column] = x * m.m[0][column] + y * m.m[1][column] + z * m.m[2][column] +
                  m.m[3][column];
  }
  return out;
}

}  // namespace

bool BoxMayBeVisible(const Vector3& boxMin, const Vector3& boxMax,
                     const Matrix4& toClip) {
  std::uint32_t common = ~0u;
  for (int corner = 0; corner < 8; ++corner) {
    const float x = (corner & 1) != 0 ? boxMax.x : boxMin.x;
    const float y = (corner & 2) != 0 ? boxMax.y : boxMin.y;
    const float z = (corner & 4) != 0 ? boxMax.z : boxMin.z;
    common &= Outcode(ToClip(x, y, z, toClip));
  }
  return common == 0;
}

void MeshObject::Render() {
  IDirect3DDevice8* device = scene->Device();
  if (device == nullptr || hidden != 0 || !HasBuffers()) return;
  // The one draw is the first group's, with the whole triangle count.
  if (groups.empty() || !groups.front().drawable) return;
  if (!PlaceInView(*device)) return;
  BindBuffers(*device, scene_format::kMeshVertexSize);
  DrawRun(*device, material, 0, triangleCount);
  UnbindBuffers(*device);
}

void MeshObject::Update(const SceneNode& node) {
  world = node.world;
  if (visibilityTrack) {
    hidden = visibilityTrack->ValueBefore(node.time).value_or(hidden);
  }
}

bool MeshObject::PlaceInView(IDirect3DDevice8& device) const {
  device.SetTransform(D3DTS_WORLD, &world);
  Matrix4 placed, view, projection;
  device.GetTransform(D3DTS_WORLD, &placed);
  device.GetTransform(D3DTS_VIEW, &view);
  device.GetTransform(D3DTS_PROJECTION, &projection);
  return BoxMayBeVisible(boundsMin, boundsMax, placed * view * projection);
}

void MeshObject::BindBuffers(IDirect3DDevice8& device, UINT stride) const {
  device.SetStreamSource(0, vertexBuffer.get(), stride);
  device.SetIndices(indexBuffer.get(), 0);
  device.SetVertexShader(vertexShader);
}

void MeshObject::UnbindBuffers(IDirect3DDevice8& device) {
  device.SetStreamSource(0, nullptr, 0);
  device.SetStreamSource(1, nullptr, 0);
  device.SetIndices(nullptr, 0);
}

void MeshObject::DrawRun(IDirect3DDevice8& device, Material* runMaterial,
                         std::uint32_t firstIndex,
                         std::uint32_t runTriangles) const {
  if (runMaterial == nullptr) return;
  runMaterial->Apply();
  device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount, firstIndex,
                              runTriangles);
  runMaterial->Restore();
}

void MeshObject::DrawGroups(IDirect3DDevice8& device) const {
  for (const MaterialGroup& group : groups) {
    if (group.drawable) {
      DrawRun(device, group.material, group.firstIndex, group.triangleCount);
    }
  }
}
