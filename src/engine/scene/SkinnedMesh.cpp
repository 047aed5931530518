// Drawing a skinned mesh with indexed vertex blending: world matrix 0 is the
// mesh's own placement, world matrix i + 1 carries bone i.
#include "engine/scene/SkinnedMesh.h"

#include "engine/scene/SceneContext.h"
#include "engine/scene/SceneFormat.h"
#include "engine/scene/SceneNode.h"
#include "platform/d3d/Device.h"

void SkinnedMesh::Render() {
  IDirect3DDevice8* device = scene->Device();
  if (device == nullptr || hidden != 0 || bones.empty() || !HasBuffers()) {
    return;
  }
  device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_3WEIGHTS);
  device->SetIndices(indexBuffer.get(), 0);
  device->SetVertexShader(vertexShader);
  device->SetStreamSource(0, vertexBuffer.get(),
                          scene_format::kSkinnedVertexSize);
  device->SetTransform(D3DTS_WORLD, &world);
  LoadBoneMatrices(*device);
  DrawGroups(*device);
  device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
  device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
  device->SetStreamSource(0, nullptr, 0);
  device->SetIndices(nullptr, 0);
}

void SkinnedMesh::LoadBoneMatrices(IDirect3DDevice8& device) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const Bone& bone = bones[i];
    // A bone no node names has no place of its own: its vertices stay with
    // the mesh rather than follow whatever an earlier draw left in the slot.
    const Matrix4 boneWorld =
        bone.node != nullptr ? bone.offset * bone.node->world : world;
    device.SetTransform(D3DTS_WORLDMATRIX(static_cast<unsigned>(i + 1)),
                        &boneWorld);
  }
}
