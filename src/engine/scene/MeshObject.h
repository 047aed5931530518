// A rigid triangle mesh in device buffers, placed by its node's world matrix
// and shown or hidden by its node's visibility track.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MaterialGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/StepTrack.h"
#include "platform/d3d/Resources.h"

class IDirect3DDevice8;

class MeshObject : public SceneObject {
 public:
  using SceneObject::SceneObject;

  std::uint32_t TypeCode() const override { return 0; }
  void Render() override;
  // Whether the mesh draws in one run of all triangleCount triangles from
  // index 0 (with its first group's material), rather than group by group
  // over each group's own run.
  virtual bool DrawsAsOneRun() const { return true; }
  // world = the node's world; hidden = the visibility track's value at the
  // node's time, when there is a track.
  void Update(const SceneNode& node) override;

  Vector3 boundsMin;  // object-space bounding box
  Vector3 boundsMax;
  std::unique_ptr<StepTrack> morphTrack;       // may be absent; kept, unused
  std::unique_ptr<StepTrack> visibilityTrack;  // may be absent
  std::uint32_t hidden = 0;                    // non-zero: not drawn
  Matrix4 world;  // the zero matrix until the first update
  ComPtr<IDirect3DVertexBuffer8> vertexBuffer;
  ComPtr<IDirect3DIndexBuffer8> indexBuffer;
  Material* material = nullptr;  // the first group's; not owned
  // What the device's vertex shader selection gets: an FVF code or the
  // scene's declaration handle.
  DWORD vertexShader = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t triangleCount = 0;
  std::uint32_t indexCount = 0;
  std::vector<MaterialGroup> groups;

 protected:
  // Sets the world transform and tests the bounding box against the view
  // volume of the device's world, view and projection; false when the box
  // lies wholly outside one clip plane and nothing needs drawing.
  bool PlaceInView(IDirect3DDevice8& device) const;
  // Stream 0, the index list and the vertex format of this mesh.
  void BindBuffers(IDirect3DDevice8& device, UINT stride) const;
  // One indexed draw of a run of triangles between the material's Apply and
  // Restore. A run without a material is not drawn: it would take whatever
  // the previous draw left on the device.
  void DrawRun(IDirect3DDevice8& device, Material* runMaterial,
               std::uint32_t firstIndex, std::uint32_t runTriangles) const;
  // Each drawable group as one run of its own triangles with its material.
  void DrawGroups(IDirect3DDevice8& device) const;
  // Leaves the device with no vertex streams (0 and 1) and no index list.
  static void UnbindBuffers(IDirect3DDevice8& device);
  // True when the loader gave the mesh both buffers.
  bool HasBuffers() const { return vertexBuffer && indexBuffer; }
};

// The outcode test of a box against clip space: false only when all eight
// corners, transformed by `toClip`, lie outside the same clip plane.
bool BoxMayBeVisible(const Vector3& boxMin, const Vector3& boxMax,
                     const Matrix4& toClip);
