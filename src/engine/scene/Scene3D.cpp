// Loading, animating and drawing a scene.
#include "engine/scene/Scene3D.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/scene/NRT_CException.h"
#include "engine/scene/SceneFormat.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneStream.h"
#include "engine/scene/TweenDeclaration.h"
#include "platform/win/FileSystem.h"

namespace {

// The flare frame of a scene time: the time truncated toward zero to a
// 32-bit integer (saturated; not a number gives 0), taken as unsigned.
std::uint32_t FlareFrameAt(float time) {
  using Limits = std::numeric_limits<std::int32_t>;
  if (std::isnan(time)) return 0;
  const float whole = std::trunc(time);
  std::int32_t frame;
  // The largest 32-bit integer rounds up to 2147483648 as a float, so testing with >= keeps that
  // value out of the cast, which could not hold it. A time of -1.5 truncates to -1 and comes back
  // as 4294967295.
  if (whole <= static_cast<float>(Limits::min())) {
    frame = Limits::min();
  } else if (whole >= static_cast<float>(Limits::max())) {
    frame = Limits::max();
  } else {
    frame = static_cast<std::int32_t>(whole);
  }
  return static_cast<std::uint32_t>(frame);
}

}  // namespace

// The default material is entered before anything is loaded, and the list refuses repeated names,
// so a later material of that name never replaces it in lookups.
Scene3D::Scene3D() {
  auto material = std::make_unique<Material>(this);
  material->flags = Material::kUntextured;
  AddMaterial(kDefaultMaterialName, std::move(material));
}

Scene3D::~Scene3D() {
  // The handle is deleted in the destructor body, while device_ still holds the device; zero means
  // no shader was made.
  if (device_ && tweenShader != 0) device_->DeleteVertexShader(tweenShader);
}

void Scene3D::Init(IDirect3DDevice8* device) {
  if (device == nullptr) return;
  // The added reference is the one device_ takes over; the caller keeps its own.
  device->AddRef();
  device_.reset(device);
  DWORD handle = 0;
  if (SUCCEEDED(device_->CreateVertexShader(kTweenDeclaration, nullptr, &handle,
                                            D3DUSAGE_SOFTWAREPROCESSING))) {
    tweenShader = handle;
  }
}

bool Scene3D::Load(IDirect3DDevice8* device, const char* fileName) {
  // Init must have supplied a device first; the parameter does not stand in for it and only
  // reaches the flare.
  if (!device_) throw NRT_CException{NRT_CException::kNoDevice};
  const std::string name = fileName != nullptr ? fileName : "";
  const std::string path = platform::ResolvePath(name);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: the scene file cannot be opened\n", name.c_str());
    return false;
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  SceneStream stream(file, error ? 0 : size, name);
  return Load(device, stream);
}

// Sections are read in file order, and later ones lean on earlier ones: mesh groups look up their
// materials by name while objects are read. A false return does not undo what was already added to
// the scene.
bool Scene3D::Load(IDirect3DDevice8* device, SceneStream& stream) {
  if (!device_) throw NRT_CException{NRT_CException::kNoDevice};
  SceneReader reader(*this, stream);
  if (!reader.ReadMagic()) return false;
  flare_ = std::make_unique<LightFlare>(reader.ReadFlare(), device);
  lastFrame = stream.U32();
  if (!reader.ReadMarker(scene_format::kMaterialMarker, "material")) {
    return false;
  }
  reader.ReadMaterials();
  if (!reader.ReadMarker(scene_format::kObjectMarker, "object")) return false;
  reader.ReadObjects();
  if (!reader.ReadMarker(scene_format::kNodeMarker, "node")) return false;
  root_ = NewNode();
  reader.ReadNodeTree(root_);
  activeCamera = FirstCamera();
  if (stream.AtEnd()) return false;
  reader.ReportUnsetBones();
  return true;
}

void Scene3D::Render(float time) {
  Animate(time);
  DrawObjects();
  if (flare_) flare_->Render(FlareFrameAt(time));
}

void Scene3D::Animate(float time) {
  if (root_ != nullptr) {
    stack_.Push(Matrix4::Identity());
    root_->Evaluate(time, stack_);
    stack_.Pop();
  }
  // The camera is applied after the node tree has been evaluated, so it works from this frame's
  // values.
  if (activeCamera != nullptr) activeCamera->Apply();
}

void Scene3D::DrawObjects() {
  if (!device_) return;
  // Drawing follows the name list, so an object whose name was already taken is owned but not
  // drawn.
  for (const auto& entry : objects_) entry.item->Render();
}

void Scene3D::DisableLights() {
  if (!device_) return;
  for (std::uint32_t i = 0; i < lightCount; ++i) device_->LightEnable(i, FALSE);
}

SceneObject* Scene3D::FindObject(std::string_view name) const {
  return objects_.Find(name);
}

Material* Scene3D::FindMaterial(std::string_view name) const {
  return materials_.Find(name);
}

SceneNode* Scene3D::FindNode(std::string_view name) const {
  return nodes_.Find(name);
}

Material* Scene3D::AddMaterial(std::string_view name,
                               std::unique_ptr<Material> material) {
  // Ownership comes before naming: an item refused as a duplicate still lives as long as the
  // scene, and the returned pointer stays valid when the vector grows.
  Material* item = ownedMaterials_.emplace_back(std::move(material)).get();
  materials_.Add(name, item);
  return item;
}

SceneObject* Scene3D::AddObject(std::string_view name,
                                std::unique_ptr<SceneObject> object) {
  SceneObject* item = ownedObjects_.emplace_back(std::move(object)).get();
  objects_.Add(name, item);
  return item;
}

SceneNode* Scene3D::NewNode() {
  return ownedNodes_.emplace_back(std::make_unique<SceneNode>()).get();
}

void Scene3D::AddNode(std::string_view name, SceneNode* node) {
  nodes_.Add(name, node);
}

Camera* Scene3D::FirstCamera() const {
  for (const auto& entry : objects_) {
    const std::uint32_t code = entry.item->TypeCode();
    // The first entry with either code decides the result, in the order of entry; if it is not a
    // Camera the cast gives null and the search ends.
    if (code == 3 || code == 4) return dynamic_cast<Camera*>(entry.item);
  }
  return nullptr;
}
