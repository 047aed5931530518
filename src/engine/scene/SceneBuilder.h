// What the readers of a scene file build into: the scene under construction,
// seen through the few operations a reader needs. The scene container
// implements it and drives the readers, so the dependency runs one way: the
// container knows the readers, the readers know only this.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/NamedList.h"
#include "engine/scene/SceneContext.h"
#include "platform/d3d/D3DTypes.h"

class Material;
class SceneNode;
class SceneObject;

class SceneBuilder : public SceneContext {
 public:
  // The scene takes the item in every case; the name list enters it unless
  // its name is there already. Return the item.
  virtual Material* AddMaterial(std::string_view name,
                                std::unique_ptr<Material> material) = 0;
  virtual SceneObject* AddObject(std::string_view name,
                                 std::unique_ptr<SceneObject> object) = 0;
  // A new node of this scene, in no list yet.
  virtual SceneNode* NewNode() = 0;
  virtual void AddNode(std::string_view name, SceneNode* node) = 0;

  // The first item entered under the name, in any letter case; null when
  // there is none.
  virtual SceneObject* FindObject(std::string_view name) const = 0;
  virtual Material* FindMaterial(std::string_view name) const = 0;
  virtual const NamedList<SceneObject>& objects() const = 0;

  // The device light slot of the next light made, counting it.
  virtual std::uint32_t TakeLightIndex() = 0;
  // The vertex declaration morph-capable meshes draw with; 0 when none was
  // made.
  virtual DWORD TweenShader() const = 0;

 protected:
  ~SceneBuilder() = default;
};
