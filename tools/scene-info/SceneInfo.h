// A loaded scene described as one JSON document, for the people who make
// scenes: its materials, objects, node tree and flare, as the reader left
// them or after a walk of the tree.
#pragma once

#include <string>

class Scene3D;

struct SceneInfoOptions {
  // The scene has been animated (Scene3D::Animate): add each node's world
  // matrix, the objects' matrices, and the projection and view on the
  // device.
  bool animated = false;
  // Add each mesh's vertex and index buffer contents.
  bool buffers = false;
};

std::string SceneInfoJson(const Scene3D& scene,
                          const SceneInfoOptions& options);
