// Drawing a rigid mesh group by group.
#include "engine/scene/Mesh.h"

#include "engine/scene/SceneContext.h"
#include "engine/scene/SceneFormat.h"
#include "platform/d3d/Device.h"

void Mesh::Render() {
  if (hidden != 0 || groups.empty()) return;
  // The base draw takes triangleCount triangles from index 0 and ignores the single group's own
  // run.
  if (DrawsAsOneRun()) {
    MeshObject::Render();
    return;
  }
  IDirect3DDevice8* device = scene->Device();
  if (device == nullptr || !HasBuffers()) return;
  // Testing before binding means this return leaves no buffers to unbind.
  if (!PlaceInView(*device)) return;
  BindBuffers(*device, scene_format::kMeshVertexSize);
  DrawGroups(*device);
  UnbindBuffers(*device);
}
