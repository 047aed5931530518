// The base of everything a scene holds in its object list: meshes, cameras,
// camera targets and lights. Objects never move by themselves: the node
// that drives an object hands it its world matrix and time (Update), once
// per frame during the node walk, before anything is drawn.
#pragma once

#include <cstdint>

class SceneContext;
class SceneNode;

class SceneObject {
 public:
  explicit SceneObject(SceneContext* scene) : scene(scene) {}
  virtual ~SceneObject() = default;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Kind of object: 0 to 2 meshes, 4 cameras, 5 point lights, 6 camera
  // targets. No class answers 3.
  virtual std::uint32_t TypeCode() const = 0;
  // Draws the object with the scene's device; objects without a picture do
  // nothing.
  virtual void Render() = 0;
  // Takes the node's time and world matrix; called by the node's walk only.
  virtual void Update(const SceneNode& node) = 0;

  SceneContext* scene;  // the owning scene; not owned
};
