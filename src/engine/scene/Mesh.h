// A rigid mesh whose triangles are drawn group by group, each group with its
// own material.
#pragma once

#include "engine/scene/MeshObject.h"

class Mesh : public MeshObject {
 public:
  using MeshObject::MeshObject;

  std::uint32_t TypeCode() const override { return 1; }
};
