// Mesh state taken from the driving node.
#include "engine/scene/MeshObject.h"

#include "engine/scene/SceneNode.h"

// Mesh drawing is not implemented yet: meshes draw nothing.
void MeshObject::Render() {}

void MeshObject::Update(const SceneNode& node) {
  world = node.world;
  if (visibilityTrack) {
    hidden = visibilityTrack->ValueBefore(node.time).value_or(hidden);
  }
}
