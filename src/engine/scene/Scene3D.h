// One scene loaded from one .3d file: its materials, objects and animation
// nodes in three name lists, the root of the animation tree, the flare, and
// the projection settings its cameras use. Each frame the scene walks its
// tree at the frame's time (which moves every object and sets the lights),
// lets its active camera set the view, draws its objects in file order and
// draws its flare. The scene owns everything it holds and frees it when it
// goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/MatrixStack.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LightFlare.h"
#include "engine/scene/Material.h"
#include "engine/scene/NamedList.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject.h"
#include "platform/d3d/Device.h"

class SceneStream;

class Scene3D : public SceneBuilder {
 public:
  // Name of the untextured material every scene starts with.
  static constexpr std::string_view kDefaultMaterialName = "$EMPTYMATERIAL";

  // An empty scene with the default material.
  Scene3D();
  ~Scene3D();
  Scene3D(const Scene3D&) = delete;
  Scene3D& operator=(const Scene3D&) = delete;

  // Binds the device (a reference is held while the scene lives) and makes
  // the vertex declaration morph-capable meshes draw with. A null device
  // binds nothing.
  void Init(IDirect3DDevice8* device);
  // Reads the scene file (a show name such as data\scene.3d), once. The
  // flare picture is made on `device`, everything else on the scene's own.
  // A file that cannot be opened, is not a scene file or stops early leaves
  // the scene with what was read before that point, with a line on stderr.
  // Returns true when the whole scene was read. Throws NRT_CException
  // kNoDevice before Init with a device, and kTextureFailure when the
  // texture cache fails for another reason than a missing name.
  bool Load(IDirect3DDevice8* device, const char* fileName);
  // The same from a stream already open on the file's first byte.
  bool Load(IDirect3DDevice8* device, SceneStream& stream);

  // One frame at the scene time: Animate, DrawObjects, then the flare frame
  // of the time truncated toward zero (taken as unsigned, so times of -1 and
  // below show the last frame). Missing parts (no tree, camera or flare)
  // are skipped.
  void Render(float time);
  // Walks the animation tree at the time, then applies the active camera.
  void Animate(float time);
  // Draws every listed object in file order.
  void DrawObjects();
  // Switches off the device lights this scene's lights used.
  void DisableLights();

  // The first item entered under the name, in any letter case; null when
  // there is none.
  SceneObject* FindObject(std::string_view name) const override;
  Material* FindMaterial(std::string_view name) const override;
  SceneNode* FindNode(std::string_view name) const;

  Material* AddMaterial(std::string_view name,
                        std::unique_ptr<Material> material) override;
  SceneObject* AddObject(std::string_view name,
                         std::unique_ptr<SceneObject> object) override;
  SceneNode* NewNode() override;
  void AddNode(std::string_view name, SceneNode* node) override;
  std::uint32_t TakeLightIndex() override { return lightCount++; }
  DWORD TweenShader() const override { return tweenShader; }

  IDirect3DDevice8* Device() const override { return device_.get(); }
  float NearPlane() const override { return nearPlane; }
  float FarPlane() const override { return farPlane; }
  float Aspect() const override { return aspect; }

  const NamedList<Material>& materials() const { return materials_; }
  const NamedList<SceneObject>& objects() const override { return objects_; }
  const NamedList<SceneNode>& nodes() const { return nodes_; }
  SceneNode* root() const { return root_; }
  const LightFlare* flare() const { return flare_.get(); }

  // Set and read by the callers: the 3D step sets the planes to 5 and 50000.
  float nearPlane = 1.0f;
  float farPlane = 1000.0f;
  float aspect = 0.75f;  // height / width
  Camera* activeCamera = nullptr;
  std::uint32_t lastFrame = 0;   // from the file; nothing depends on it
  std::uint32_t lightCount = 0;  // lights made; the next light's slot
  DWORD tweenShader = 0;         // declaration handle; 0 when none was made

 private:
  // The first listed object whose type code is 3 or 4.
  Camera* FirstCamera() const;

  ComPtr<IDirect3DDevice8> device_;  // first in, last out
  std::vector<std::unique_ptr<Material>> ownedMaterials_;
  std::vector<std::unique_ptr<SceneObject>> ownedObjects_;
  std::vector<std::unique_ptr<SceneNode>> ownedNodes_;
  NamedList<Material> materials_;
  NamedList<SceneObject> objects_;
  NamedList<SceneNode> nodes_;
  SceneNode* root_ = nullptr;
  std::unique_ptr<LightFlare> flare_;
  MatrixStack stack_;  // reused by every walk
};
