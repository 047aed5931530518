// Drawing a rigid mesh group by group.
#include "engine/scene/Mesh.h"

#include "engine/scene/SceneContext.h"
#include "engine/scene/SceneFormat.h"
#include "platform/d3d/Device.h"

void Mesh::Render() {
  if (hidden != 0 || groups.empty()) return;
  // A single group covers the whole mesh: it draws as one run of all
  // triangles with the mesh's material.
  if (groups.size() == 1) {
    MeshObject::Render();
    return;
  }
  IDirect3DDevice8* device = scene->Device();
  if (device == nullptr || !HasBuffers()) return;
  if (!PlaceInView(*device)) return;
  BindBuffers(*device, scene_format::kMeshVertexSize);
  for (const MaterialGroup& group : groups) {
    DrawRun(*device, group.material, group.firstIndex, group.triangleCount);
  }
  UnbindBuffers(*device);
}
