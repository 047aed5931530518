// One bone of a skinned mesh: the node that moves it and the offset matrix
// that takes the mesh's vertices into the bone's space.
#pragma once

#include "engine/math/Matrix4.h"

class SceneNode;

struct Bone {
  SceneNode* node = nullptr;  // not owned; none until a bone node names it
  Matrix4 offset;
};
