// A node of a scene's animation tree. Each frame a node computes its world
// matrix from its scale, rotation and position tracks and its parent's world
// matrix, and hands it with the time to the object it drives.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Matrix4.h"
#include "engine/math/MatrixStack.h"
#include "engine/scene/MatrixTrack.h"
#include "engine/scene/PositionTrack.h"
#include "engine/scene/ScaleTrack.h"

class SceneObject;

class SceneNode {
 public:
  // Evaluates this node, its subtree and then each following sibling with
  // its subtree, depth first, at time t. The stack's top is the parent's
  // world matrix (an empty stack gives the zero matrix). A node's world is
  // scale * rotation * translation * parent; an attached object is updated
  // right after its node. The stack is left as it was given.
  void Evaluate(float t, MatrixStack& stack);

  std::uint32_t kind = 0;  // as the file gives them
  std::uint32_t flags = 0;
  // As the file gives it, whether or not the scene's node list took it;
  // none when the file ended before it.
  std::optional<std::string> name;
  float time = 0.0f;                 // of the last evaluation
  SceneNode* nextSibling = nullptr;  // not owned
  SceneNode* firstChild = nullptr;   // not owned
  SceneObject* object = nullptr;     // not owned; may be absent
  Matrix4 world;                     // of the last evaluation
  std::unique_ptr<PositionTrack> positionTrack;
  // An EulerRotationTrack or a QuaternionTrack.
  std::unique_ptr<MatrixTrack> rotationTrack;
  std::unique_ptr<ScaleTrack> scaleTrack;

 private:
  void EvaluateOwn(float t, const Matrix4& parent);
};
