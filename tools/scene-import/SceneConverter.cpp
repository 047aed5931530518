// The model's tree, objects and animation as scene records.
#include "scene-import/SceneConverter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene-import/CameraConverter.h"

namespace scene_import {
namespace {

namespace format = scene_format;
using scenefile::NodeRecord;

// Turns the model into scene records in two passes over its node tree. The first pass names the
// nodes and notes their world placements; meshes, cameras and lights are then converted and noted
// in maps under the node that carries them, and bones under their joint. The second pass builds
// the node records from these maps, so whatever hangs on a node must be registered before it
// starts. Model nodes take their names in the first pass, ahead of the nodes added for objects and
// bones, which have to give way where names clash.
std::string LightKind(aiLightSourceType type) {
  switch (type) {
    case aiLightSource_DIRECTIONAL:
      return "a directional light";
    case aiLightSource_SPOT:
      return "a spot light";
    case aiLightSource_AMBIENT:
      return "an ambient light";
    case aiLightSource_AREA:
      return "an area light";
    default:
      return "a light of no known kind";
  }
}

aiMatrix4x4 Translation(const aiVector3D& offset) {
  aiMatrix4x4 translation;
  return aiMatrix4x4::Translation(offset, translation);
}

// The latest key time of the node and its subtree.
float LastTime(const NodeRecord& node) {
  // Starting at zero makes a subtree without keys end at time 0.
  float last = 0.0f;
  for (const auto& key : node.positionKeys) last = std::max(last, key.time);
  for (const auto& key : node.rotationKeys) last = std::max(last, key.time);
  for (const auto& key : node.scaleKeys) last = std::max(last, key.time);
  for (const NodeRecord& child : node.children) {
    last = std::max(last, LastTime(child));
  }
  return last;
}

// The frame number of the last key: its time rounded up, as far as the
// number reaches.
std::uint32_t LastFrame(float lastTime) {
  // The limit is held as a double because a float would round it up to 4294967296, which the cast
  // could not represent. A last key at 12.3 gives frame 13.
  constexpr double kLast = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(
      std::min<double>(std::ceil(lastTime), kLast));
}

}  // namespace

// Members are initialised in the order the class declares them, and later ones use earlier ones:
// the materials need the sources, the meshes need the axes and materials, and the motion needs the
// axes and the animation. Keep that order when adding members. An animation index past the end
// selects none, and the nodes then keep their own transforms.
SceneConverter::SceneConverter(const aiScene& scene,
                               const ImportSettings& settings,
                               ImportReport& report)
    : scene_(scene),
      settings_(settings),
      report_(report),
      axes_(settings.scale),
      sources_(scene, settings.modelFolder),
      materials_(scene, sources_, settings.pictureStem, settings.gltf, report),
      meshes_(scene, axes_, materials_, report),
      animation_(settings.animation < scene.mNumAnimations
                     ? scene.mAnimations[settings.animation]
                     : nullptr),
      motion_(axes_, animation_ != nullptr ? animation_->mTicksPerSecond : 0) {}

ConvertedScene SceneConverter::Convert() {
  ReportAnimations();
  // The walk comes first because the steps after it look nodes up by name and go through the list
  // of kept nodes.
  if (scene_.mRootNode != nullptr) Walk(*scene_.mRootNode, aiMatrix4x4(), 0);
  for (const PlacedNode& placed : kept_) AddMeshes(*placed.node);
  for (unsigned i = 0; i < scene_.mNumCameras; ++i) {
    if (scene_.mCameras[i] != nullptr) AddCamera(*scene_.mCameras[i]);
  }
  for (unsigned i = 0; i < scene_.mNumLights; ++i) {
    if (scene_.mLights[i] != nullptr) AddLight(*scene_.mLights[i]);
  }
  ConvertedScene converted;
  scenefile::SceneRecord& scene = converted.scene;
  if (scene_.mRootNode != nullptr) {
    scene.nodes.push_back(Build(*scene_.mRootNode, 0));
  } else {
    // The scene gets a root even from a model without one, as the last frame is read from the
    // first node below.
    scene.nodes.push_back(
        NewNode(format::kPlainNode, "Root", "", motion_.Still(aiMatrix4x4())));
  }
  // The list is also empty when the model has cameras but each was left out. This runs after the
  // tree is built, so the tree stays the first node of the chain and alone decides the last frame.
  if (cameras_.empty()) AddDefaultCamera(scene.nodes);
  scene.flareFrames = {{}};
  scene.lastFrame = LastFrame(LastTime(scene.nodes.front()));
  scene.materials = materials_.records();
  // This order of lists puts cameras ahead of lights and meshes, whatever order they were
  // converted in.
  for (auto* list : {&cameras_, &lights_, &meshObjects_}) {
    scene.objects.insert(scene.objects.end(), list->begin(), list->end());
  }
  converted.pictures = materials_.TakePictures();
  return converted;
}

void SceneConverter::ReportAnimations() const {
  for (unsigned i = 0; i < scene_.mNumAnimations; ++i) {
    if (i == settings_.animation || scene_.mAnimations[i] == nullptr) continue;
    // Numbers shown to the user count from 1: the animation at index 2 is reported as number 3.
    const std::string number = std::to_string(i + 1);
    report_.Add("animation", scene_.mAnimations[i]->mName.C_Str(),
                "(number " + number +
                    ") is not carried: a scene plays one animation; "
                    "--animation " +
                    number + " plays it instead");
  }
}

void SceneConverter::Walk(const aiNode& node, const aiMatrix4x4& parent,
                          int depth) {
  // The parent's matrix stands on the left, so a point goes through the node's own transform first
  // and then through those of its ancestors.
  const aiMatrix4x4 world = parent * node.mTransformation;
  kept_.push_back({&node, world});
  nameOf_[&node] = nodeNames_.Take(node.mName.C_Str(), "Node");
  // Keyed by the model's own name, not the distinct one, because cameras, lights and bones refer
  // to nodes by it. Inserting does not replace an entry, so the first node in tree order wins
  // where names repeat.
  byName_.emplace(node.mName.C_Str(), &node);
  for (unsigned i = 0; i < node.mNumChildren && node.mChildren; ++i) {
    const aiNode* child = node.mChildren[i];
    if (child == nullptr) continue;
    // The check is made for the child, before it is named or kept. A camera, light or bone that
    // refers to a node left out here therefore finds none, unless a kept node has the same name.
    if (depth == kMaxDepth) {
      report_.Add("node", child->mName.C_Str(),
                  "lies " + std::to_string(depth + 1) +
                      " levels below the root; the scene nests " +
                      std::to_string(kMaxDepth) +
                      ": it is left out with its subtree");
      continue;
    }
    Walk(*child, world, depth + 1);
  }
}

const aiNode* SceneConverter::Node(std::string_view name) const {
  const auto found = byName_.find(name);
  return found != byName_.end() ? found->second : nullptr;
}

const aiNodeAnim* SceneConverter::Channel(const aiNode& node) const {
  if (animation_ == nullptr) return nullptr;
  for (unsigned i = 0; i < animation_->mNumChannels; ++i) {
    const aiNodeAnim* channel = animation_->mChannels[i];
    // Channels are matched by the model's name, so nodes that share a name are all driven by the
    // first channel with it.
    if (channel != nullptr && channel->mNodeName == node.mName) return channel;
  }
  return nullptr;
}

void SceneConverter::AddMeshes(const aiNode& node) {
  const JointFinder joints = [this](std::string_view name) {
    return Node(name);
  };
  for (MeshObject& mesh :
       meshes_.Convert(node, nameOf_[&node], joints, objectNames_)) {
    // The name is copied out here because the record is moved into the object list at the end of
    // the loop.
    const std::string name =
        std::visit([](const auto& record) { return record.name; }, mesh.record);
    // The identity placement lets the mesh ride on the node itself if it is the first object
    // there.
    carried_[&node].push_back({name, format::kMeshNode, aiMatrix4x4()});
    for (const BoneUse& bone : mesh.bones) {
      // Bones are filed under the joint that moves them, not under the mesh's node, so one joint
      // can gather bones of several meshes.
      bones_[bone.joint].push_back({name, bone});
    }
    meshObjects_.push_back(std::move(mesh.record));
  }
}

void SceneConverter::AddCamera(const aiCamera& camera) {
  const std::string sourceName = camera.mName.C_Str();
  // The node is found by the model's name; the distinct name taken next is for the scene and the
  // reports.
  const aiNode* node = Node(sourceName);
  const std::string name = objectNames_.Take(sourceName, "Camera");
  if (node == nullptr) {
    report_.Add("camera", name, "is on no node of the model; it is left out");
    return;
  }
  const std::optional<CameraPlacement> placement =
      ConvertCamera(camera, settings_.gltf, name, report_);
  if (!placement) return;
  // A target the model gives as a node of its own (3DS, ASE and others).
  const aiNode* target = Node(sourceName + ".Target");
  // Without a target node the camera is a free one and its whole placement, direction included,
  // goes to its node.
  if (target == nullptr) {
    cameras_.push_back(
        scenefile::FreeCameraRecord{.name = name, .fov = placement->fov});
    carried_[node].push_back({name, format::kCameraNode, placement->placement});
    return;
  }
  const std::string targetName = objectNames_.Take(name + ".Target", "Target");
  cameras_.push_back(
      scenefile::TargetCameraRecord{.name = name, .fov = placement->fov});
  cameras_.push_back(
      scenefile::CameraTargetRecord{.name = targetName, .cameraName = name});
  // Only the position is handed on, since the target gives the direction. A camera at its node's
  // origin thus gets an identity placement and can ride on the node.
  carried_[node].push_back(
      {name, format::kTargetCameraNode, Translation(camera.mPosition)});
  // The target can ride on its own node in the same way and so follows that node's animation.
  carried_[target].push_back({targetName, format::kObjectNode, aiMatrix4x4()});
}

void SceneConverter::AddLight(const aiLight& light) {
  const std::string sourceName = light.mName.C_Str();
  const aiNode* node = Node(sourceName);
  const std::string name = objectNames_.Take(sourceName, "Light");
  if (light.mType != aiLightSource_POINT) {
    report_.Add("light", name,
                "is " + LightKind(light.mType) +
                    "; the format holds point lights only: it is left out");
    return;
  }
  if (node == nullptr) {
    report_.Add("light", name, "is on no node of the model; it is left out");
    return;
  }
  lights_.push_back(scenefile::PointLightRecord{.name = name});
  carried_[node].push_back(
      {name, format::kObjectNode, Translation(light.mPosition)});
}

NodeRecord SceneConverter::Build(const aiNode& node, int depth) {
  const std::string& name = nameOf_[&node];
  NodeTracks tracks = motion_.Tracks(node, Channel(node), name, report_);
  NodeRecord record{.kind = format::kPlainNode,
                    .name = name,
                    .positionKeys = std::move(tracks.position),
                    .rotationKeys = std::move(tracks.rotation),
                    .scaleKeys = std::move(tracks.scale)};
  std::size_t next = 0;
  const std::vector<Carried>& carried = carried_[&node];
  // Only the first object is considered. With two meshes at the origin, the first rides and the
  // second gets a child node; if the first has a placement of its own, both become children.
  if (!carried.empty() && carried.front().placement.IsIdentity()) {
    record.kind = carried.front().kind;
    record.objectName = carried.front().object;
    next = 1;
  }
  for (; next < carried.size(); ++next) {
    const Carried& object = carried[next];
    record.children.push_back(NewNode(object.kind, object.object, object.object,
                                      motion_.Still(object.placement)));
  }
  for (const BoneNode& bone : bones_[&node]) {
    // For mesh "body" and node "arm" the name is "body:arm". The bone adds no movement to its
    // joint's; its offset is stored apart.
    NodeRecord boneNode = NewNode(format::kBoneNode, bone.object + ":" + name,
                                  bone.object, motion_.Still(aiMatrix4x4()));
    boneNode.boneIndex = bone.bone.boneIndex;
    boneNode.offset = bone.bone.offset;
    record.children.push_back(std::move(boneNode));
  }
  // The same limit as in the first pass, so that no node is built that was never named.
  if (depth < kMaxDepth) {
    for (unsigned i = 0; i < node.mNumChildren && node.mChildren; ++i) {
      if (node.mChildren[i] != nullptr) {
        record.children.push_back(Build(*node.mChildren[i], depth + 1));
      }
    }
  }
  return record;
}

NodeRecord SceneConverter::NewNode(std::uint32_t kind, const std::string& name,
                                   const std::string& object,
                                   NodeTracks tracks) {
  return {.kind = kind,
          .name = nodeNames_.Take(name, "Node"),
          .objectName = object,
          .positionKeys = std::move(tracks.position),
          .rotationKeys = std::move(tracks.rotation),
          .scaleKeys = std::move(tracks.scale)};
}

// The camera and its target look from and at points of scene space; their
// nodes stand beside the root, whose placement they do not share.
void SceneConverter::AddDefaultCamera(std::vector<NodeRecord>& chain) {
  // Uses the world placements of the kept nodes, so subtrees left out for their depth have no
  // entry in that list.
  const CameraView view = FrameModel(scene_, kept_, axes_);
  const std::string name = objectNames_.Take("Camera", "Camera");
  const std::string targetName = objectNames_.Take(name + ".Target", "Target");
  cameras_.push_back(
      scenefile::TargetCameraRecord{.name = name, .fov = view.fov});
  cameras_.push_back(
      scenefile::CameraTargetRecord{.name = targetName, .cameraName = name});
  const Vector3 unit{1.0f, 1.0f, 1.0f};
  // The eye needs no rotation, as the camera is aimed by its target node.
  chain.push_back(NewNode(format::kTargetCameraNode, name, name,
                          NodeMotion::Fixed(view.eye, Rotation(), unit)));
  chain.push_back(NewNode(format::kObjectNode, targetName, targetName,
                          NodeMotion::Fixed(view.target, Rotation(), unit)));
  report_.Add("camera", name,
              "is added: the model has no camera the scene can use; it looks "
              "at the whole model");
}

}  // namespace scene_import
