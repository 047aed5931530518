// The walk over the animation tree. Siblings are visited in a loop, so a
// long sibling chain costs no stack depth; only nesting recurses.
#include "engine/scene/SceneNode.h"

#include "engine/scene/SceneObject.h"

void SceneNode::Evaluate(float t, MatrixStack& stack) {
  for (SceneNode* node = this; node != nullptr; node = node->nextSibling) {
    node->EvaluateOwn(t, stack.Top());
    if (node->firstChild != nullptr) {
      stack.Push(node->world);
      node->firstChild->Evaluate(t, stack);
      stack.Pop();
    }
  }
}

void SceneNode::EvaluateOwn(float t, const Matrix4& parent) {
  time = t;
  world = Matrix4::Identity();
  if (scaleTrack) world *= scaleTrack->Evaluate(t);
  if (rotationTrack) world *= rotationTrack->Evaluate(t);
  if (positionTrack) world *= positionTrack->Evaluate(t);
  world *= parent;
  if (object != nullptr) object->Update(*this);
}
