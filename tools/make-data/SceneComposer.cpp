// Scene assembly.
#include "make-data/SceneComposer.h"

#include <utility>

namespace make_data {

using namespace scenefile;
namespace format = scene_format;

namespace {

// Grows a scene draft from two linked structures: a flat list of objects and a tree of nodes that
// refer to those objects by name. The Add methods append the object record, build its node with
// NodeOf and pass that to Attach, which uses Find to locate the parent. A parent therefore has to
// be added before its children. Finish returns a copy of the draft.
NodeRecord NodeOf(std::uint32_t kind, const std::string& name,
                  const std::string& object, Motion motion) {
  // The flags test motion.euler before the list moves it away; initialisers run in the order
  // written.
  NodeRecord node{.kind = kind,
                  .flags = motion.euler.empty() ? 0u : format::kEulerRotation,
                  .name = name,
                  .objectName = object,
                  .positionKeys = std::move(motion.position),
                  .eulerKeys = std::move(motion.euler),
                  .rotationKeys = std::move(motion.rotation),
                  .scaleKeys = std::move(motion.scale)};
  // Motion fills in a rotation track by default, so it is dropped when Euler keys take over.
  if (node.flags & format::kEulerRotation) node.rotationKeys.clear();
  return node;
}

std::uint32_t KindOf(const ObjectRecord& object) {
  // Cameras and lights don't come through here; their methods name the node kind themselves.
  if (std::holds_alternative<MeshRecord>(object) ||
      std::holds_alternative<SkinnedMeshRecord>(object)) {
    return format::kMeshNode;
  }
  return format::kObjectNode;
}

// Every record type that ObjectRecord can hold needs a name member for this to compile.
std::string NameOf(const ObjectRecord& object) {
  return std::visit([](const auto& record) { return record.name; }, object);
}

}  // namespace

SceneComposer::SceneComposer(int lastTime) {
  draft_.record.lastFrame = static_cast<std::uint32_t>(lastTime);
  // Attach and Find take the front node as the root, so it has to exist before anything is added.
  draft_.record.nodes = {NodeOf(format::kPlainNode, "Root", "", {})};
}

void SceneComposer::AddMaterial(MaterialRecord material) {
  draft_.record.materials.push_back(std::move(material));
}

NodeRecord& SceneComposer::Add(ObjectRecord object, Motion motion,
                               const std::string& parent) {
  // Name and kind are read first because the object is moved into the list below.
  const std::string name = NameOf(object);
  const std::uint32_t kind = KindOf(object);
  draft_.record.objects.push_back(std::move(object));
  return Attach(NodeOf(kind, name, name, std::move(motion)), parent);
}

NodeRecord& SceneComposer::AddPivot(const std::string& name, Motion motion,
                                    const std::string& parent) {
  return Attach(NodeOf(format::kPlainNode, name, "", std::move(motion)),
                parent);
}

NodeRecord& SceneComposer::AddBone(const std::string& name,
                                   const std::string& mesh,
                                   std::uint32_t boneIndex,
                                   const Matrix4& offset, Motion motion,
                                   const std::string& parent) {
  NodeRecord node = NodeOf(format::kBoneNode, name, mesh, std::move(motion));
  node.boneIndex = boneIndex;
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      // The matrix counts from 1 and the array from 0, row by row: (2, 3) lands at 1 * 4 + 3 - 1 =
      // 6.
      node.offset[(row - 1) * 4 + column - 1] = offset(row, column);
    }
  }
  return Attach(std::move(node), parent);
}

void SceneComposer::AddTargetCamera(const std::string& name,
                                    const CameraShot& shot) {
  const std::string target = name + ".Target";
  // The resting values come from the first keys, so position and target must each hold at least
  // one.
  draft_.record.objects.push_back(
      TargetCameraRecord{name, shot.position.front().value, shot.fovAtRest,
                         shot.roll.empty() ? 0.0f : shot.roll.front().value});
  draft_.record.objects.push_back(
      CameraTargetRecord{target, name, shot.target.front().value});
  NodeRecord& camera = Attach(NodeOf(format::kTargetCameraNode, name, name,
                                     {.position = shot.position}),
                              "");
  // The camera's tracks are filled in before the target is attached, since that grows the same
  // child list and can invalidate the reference.
  if (!shot.fov.empty()) camera.flags |= format::kFovTrack;
  if (!shot.roll.empty()) camera.flags |= format::kRollTrack;
  camera.fovKeys = shot.fov;
  camera.rollKeys = shot.roll;
  Attach(NodeOf(format::kObjectNode, target, target, {.position = shot.target}),
         "");
}

void SceneComposer::AddFreeCamera(const std::string& name,
                                  const CameraShot& shot, Motion motion) {
  draft_.record.objects.push_back(
      FreeCameraRecord{name, shot.position.front().value, shot.fovAtRest});
  // The shot's position replaces the one in motion; its target and roll are not used here.
  motion.position = shot.position;
  NodeRecord& camera =
      Attach(NodeOf(format::kCameraNode, name, name, std::move(motion)), "");
  if (!shot.fov.empty()) camera.flags |= format::kFovTrack;
  camera.fovKeys = shot.fov;
}

NodeRecord& SceneComposer::AddLight(const std::string& name,
                                    std::vector<VectorKeyRecord> position,
                                    float flareSize,
                                    const std::string& parent) {
  // The first key is read before the track is moved into the node, so position must not be empty.
  draft_.record.objects.push_back(
      PointLightRecord{name, position.front().value});
  if (flareSize > 0.0f) draft_.flares.push_back({name, flareSize});
  return Attach(NodeOf(format::kObjectNode, name, name,
                       {.position = std::move(position)}),
                parent);
}

SceneDraft SceneComposer::Finish() const { return draft_; }

NodeRecord& SceneComposer::Attach(NodeRecord node, const std::string& parent) {
  NodeRecord& into = Find(draft_.record.nodes.front(), parent);
  into.children.push_back(std::move(node));
  return into.children.back();
}

// Searches depth first, so the first match wins when names repeat. An empty name returns the
// starting node, which is the root when Attach calls.
NodeRecord& SceneComposer::Find(NodeRecord& node, const std::string& name) {
  if (name.empty() || node.name == name) return node;
  for (NodeRecord& child : node.children) {
    NodeRecord& found = Find(child, name);
    // The root doubles as the "not found" answer: a child's search that yields it has failed, and
    // the next sibling is tried.
    if (&found != &draft_.record.nodes.front()) return found;
  }
  return draft_.record.nodes.front();
}

}  // namespace make_data
