// The point a target camera looks at.
#pragma once

#include "engine/scene/PositionedObject.h"

class CameraTarget : public PositionedObject {
 public:
  using PositionedObject::PositionedObject;

  std::uint32_t TypeCode() const override { return 6; }
};
