// A rigid mesh whose triangles are drawn group by group, each group with its
// own material.
#pragma once

#include "engine/scene/MeshObject.h"

class Mesh : public MeshObject {
 public:
  using MeshObject::MeshObject;

  std::uint32_t TypeCode() const override { return 1; }
  // Each material group is one draw of its own run of triangles; a single
  // group covers the whole mesh.
  void Render() override;
  bool DrawsAsOneRun() const override { return groups.size() == 1; }

  // As the file gives it: non-zero makes the mesh morph-capable, drawn
  // through the scene's tweening declaration.
  std::uint32_t morphable = 0;
};
