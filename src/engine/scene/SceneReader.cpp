// The section readers of the scene file.
#include "engine/scene/SceneReader.h"

#include <cstdio>

#include "engine/resources/TextureCache.h"
#include "engine/scene/CameraTarget.h"
#include "engine/scene/EulerRotationTrack.h"
#include "engine/scene/FreeCamera.h"
#include "engine/scene/Material.h"
#include "engine/scene/NRT_CException.h"
#include "engine/scene/PointLight.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFormat.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneStream.h"
#include "engine/scene/TargetCamera.h"

namespace format = scene_format;

namespace {

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

// A node's name as reports show it.
std::string NodeName(const SceneNode& node) {
  return SceneStream::Quoted(node.name.value_or(""));
}

// A new track of the given class with its keys read.
template <typename Track>
std::unique_ptr<Track> ReadTrack(KeyReader& keys) {
  auto track = std::make_unique<Track>();
  keys.Read(*track);
  return track;
}

}  // namespace

// The key and mesh readers are given the same stream as this class, so each read must consume
// exactly its own record; one byte too many or too few shifts everything after it.
SceneReader::SceneReader(SceneBuilder& scene, SceneStream& stream)
    : scene_(scene),
      stream_(stream),
      keys_(stream, scene.objects()),
      meshes_(scene, stream) {}

bool SceneReader::ReadMagic() {
  char magic[format::kMagic.size()];
  // The length is tested first because a short Bytes call would end the stream with a message
  // about a truncated scene, and Fail would then stay silent instead of saying this is no scene
  // file.
  if (stream_.Remaining() >= sizeof magic &&
      stream_.Bytes(magic, sizeof magic) &&
      std::string_view(magic, sizeof magic) == format::kMagic) {
    return true;
  }
  stream_.Fail(0, "not a scene file: it does not begin with \"TEV3D\"");
  return false;
}

std::vector<FlareFrame> SceneReader::ReadFlare() {
  const std::uint64_t offset = stream_.Offset();
  const std::uint32_t frameCount = stream_.U32();
  // Checked before the vector is sized, so a corrupt count cannot ask for a huge allocation. A
  // count of 10 needs at least 80 bytes after it.
  if (!stream_.Holds(frameCount, format::kFlareFrameMinSize, offset,
                     "flare frame")) {
    return {};
  }
  std::vector<FlareFrame> frames(frameCount);
  for (FlareFrame& frame : frames) {
    stream_.U32();  // not used
    const std::uint64_t countOffset = stream_.Offset();
    const std::uint32_t elementCount = stream_.U32();
    if (!stream_.Holds(elementCount, format::kFlareElementSize, countOffset,
                       "flare element")) {
      // Holds has ended the stream. The result still has frameCount entries; this frame and those
      // after it stay without elements.
      break;
    }
    frame.elements.resize(elementCount);
    for (FlareElement& element : frame.elements) {
      // Coordinates are signed in the file: 0xFFFFFFFF becomes -1.
      element.x = static_cast<std::int32_t>(stream_.U32());
      element.y = static_cast<std::int32_t>(stream_.U32());
      element.size = stream_.Float();
      element.extra = stream_.U32();
    }
  }
  return frames;
}

bool SceneReader::ReadMarker(std::uint32_t marker, std::string_view section) {
  // Taken before the read so that a report points at the marker itself. On a stream that has
  // already ended, Fail prints nothing, so a truncated file is reported once.
  const std::uint64_t offset = stream_.Offset();
  const std::uint32_t value = stream_.U32();
  if (value == marker) return true;
  stream_.Fail(offset, "expected the " + std::string(section) + " marker " +
                           Hex(marker) + " but found " + Hex(value) +
                           "; the rest of the file is not read");
  return false;
}

void SceneReader::ReadMaterials() {
  const std::uint32_t count = stream_.U32();
  // The count is not checked against the file size; the end test stops a corrupt count when the
  // data runs out.
  for (std::uint32_t i = 0; i < count && !stream_.AtEnd(); ++i) {
    ReadMaterial();
  }
}

void SceneReader::ReadMaterial() {
  const std::optional<std::string> name = stream_.String();
  if (!name) return;
  // The scene keeps the material even when its name is already listed, so the pointer stays good
  // for the fields below, which must be read in either case to reach the next record.
  Material* material =
      scene_.AddMaterial(*name, std::make_unique<Material>(&scene_));
  material->flags = stream_.U32();
  material->opacity = stream_.Float();
  material->red = stream_.Float();
  material->green = stream_.Float();
  material->blue = stream_.Float();
  // An untextured record ends here. Reading a name anyway would swallow the start of the next
  // record.
  if (material->flags & Material::kUntextured) return;
  material->textureName = stream_.String();
  // An alpha mask overrides what the file said: it sets the blend mode and adds two flags. A mask
  // on the second texture only adds its own flag.
  if (LoadMaterialTexture(material->textureName)) {
    material->blendMode = Material::kBlendAlphaAdd;
    material->flags |= Material::kAlphaBlend | Material::kTextureAlpha;
  }
  if (!(material->flags & Material::kSecondTexture)) return;
  material->secondTextureName = stream_.String();
  if (LoadMaterialTexture(material->secondTextureName)) {
    material->flags |= Material::kSecondTextureAlpha;
  }
}

bool SceneReader::LoadMaterialTexture(const std::optional<std::string>& name) {
  if (!name || name->empty()) return false;
  try {
    return LoadTexture(name->c_str()) == 0;
  } catch (const CTextureException& failure) {
    // Only a missing name is tolerated, and the material then counts as having no alpha mask.
    // Other failures leave as an NRT_CException and abandon the load.
    if (failure.code != CTextureException::kNoName) {
      throw NRT_CException{NRT_CException::kTextureFailure};
    }
    RemoveTexture(name->c_str());
    return false;
  }
}

void SceneReader::ReadObjects() {
  const std::uint32_t count = stream_.U32();
  for (std::uint32_t i = 0; i < count && !stream_.AtEnd(); ++i) {
    const std::optional<std::string> name = stream_.String();
    const std::uint64_t typeOffset = stream_.Offset();
    const std::uint32_t type = stream_.U32();
    // String gives no name only once the stream has ended, so the type read just before it costs
    // nothing and no further record is lost.
    if (!name) return;
    std::unique_ptr<SceneObject> object =
        ReadObjectBody(type, *name, typeOffset);
    // The object is entered only after its whole body is read, so a record can refer by name to
    // objects before it in the file, not to itself or later ones.
    if (object) scene_.AddObject(*name, std::move(object));
  }
}

std::unique_ptr<SceneObject> SceneReader::ReadObjectBody(
    std::uint32_t type, std::string_view name, std::uint64_t typeOffset) {
  switch (type) {
    case format::kFreeCameraRecord:
      return ReadFreeCamera();
    case format::kCameraTargetRecord:
      return ReadCameraTarget(name);
    case format::kPointLightRecord:
      return ReadPointLight();
    case format::kMeshRecord:
      return meshes_.ReadMesh(name);
    case format::kSkinnedMeshRecord:
      return meshes_.ReadSkinnedMesh(name);
    case format::kTargetCameraRecord:
      return ReadTargetCamera();
    default:
      // Records carry no length, so the body of an unknown type cannot be skipped. Ending the
      // stream also ends the loop in ReadObjects.
      stream_.Fail(typeOffset, "object " + SceneStream::Quoted(name) +
                                   " has the unknown record type " + Hex(type) +
                                   "; the rest of the file is not read");
      return nullptr;
  }
}

std::unique_ptr<SceneObject> SceneReader::ReadFreeCamera() {
  auto camera = std::make_unique<FreeCamera>(&scene_);
  camera->position = stream_.Vec3();
  camera->fov = stream_.Float();
  return camera;
}

std::unique_ptr<SceneObject> SceneReader::ReadTargetCamera() {
  auto camera = std::make_unique<TargetCamera>(&scene_);
  camera->position = stream_.Vec3();
  camera->fov = stream_.Float();
  camera->roll = stream_.Float();
  return camera;
}

std::unique_ptr<SceneObject> SceneReader::ReadCameraTarget(
    std::string_view name) {
  const std::uint64_t offset = stream_.Offset();
  const std::optional<std::string> cameraName = stream_.String();
  auto target = std::make_unique<CameraTarget>(&scene_);
  // The camera must stand before its target in the file to be found. An unknown name and an object
  // of another class both give null here and share the warning.
  auto* camera = dynamic_cast<TargetCamera*>(
      cameraName ? scene_.FindObject(*cameraName) : nullptr);
  if (camera != nullptr) {
    // The camera keeps a plain pointer. It stays valid because ownership passes to the scene
    // without moving the object, and the scene keeps it even under a duplicate name. If several
    // targets name one camera, the last one wins.
    camera->target = target.get();
  } else {
    stream_.Warn(offset, "camera target " + SceneStream::Quoted(name) +
                             " names no target camera (" +
                             SceneStream::Quoted(cameraName.value_or("")) +
                             ")");
  }
  target->position = stream_.Vec3();
  return target;
}

std::unique_ptr<SceneObject> SceneReader::ReadPointLight() {
  auto light = std::make_unique<PointLight>(&scene_);
  light->position = stream_.Vec3();
  // Lights are numbered in file order from 0, and the number is the light's device slot.
  light->lightIndex = scene_.TakeLightIndex();
  return light;
}

void SceneReader::ReadNodeTree(SceneNode* node) { ReadNodeChain(node, 0); }

// Children recurse and siblings loop, so depth grows with nesting only. With flags 0x03 the file
// holds the node, then its first child with that child's whole subtree and siblings, then the
// node's own sibling.
void SceneReader::ReadNodeChain(SceneNode* node, int depth) {
  for (;;) {
    const std::uint64_t offset = stream_.Offset();
    ReadNode(*node);
    // Past the end every record would be zeros: make no more nodes.
    if (stream_.AtEnd()) return;
    if (node->flags & format::kHasChildren) {
      // Nodes at depth 256 are still read, but not their children. Fail ends the stream, which
      // makes each outer call return at its own end test instead of reading on from the wrong
      // place.
      if (depth == kMaxNodeDepth) {
        stream_.Fail(offset, "nodes are nested deeper than " +
                                 std::to_string(kMaxNodeDepth) +
                                 " levels; the rest of the file is not read");
        return;
      }
      // Linked before it is read, so a file that stops inside the record leaves a partly filled
      // node in the tree.
      node->firstChild = scene_.NewNode();
      ReadNodeChain(node->firstChild, depth + 1);
      if (stream_.AtEnd()) return;
    }
    if (!(node->flags & format::kHasSibling)) return;
    node->nextSibling = scene_.NewNode();
    node = node->nextSibling;
  }
}

void SceneReader::ReadNode(SceneNode& node) {
  const std::uint64_t offset = stream_.Offset();
  node.kind = stream_.U32();
  node.flags = stream_.U32();
  node.name = stream_.String();
  const std::optional<std::string> objectName = stream_.String();
  if (node.name) scene_.AddNode(*node.name, &node);
  SceneObject* named = node.kind != format::kPlainNode && objectName
                           ? scene_.FindObject(*objectName)
                           : nullptr;
  // A bone node keeps its mesh in `named` for ReadBone but does not drive it; otherwise every bone
  // in the walk would call the mesh's Update with its own matrix.
  if (node.kind != format::kBoneNode && node.kind != format::kPlainNode) {
    node.object = named;
  }
  // Position, rotation, scale is the file's order, not the order in which the matrices are
  // multiplied. Each track is created even when it has no keys.
  node.positionTrack = ReadTrack<PositionTrack>(keys_);
  node.rotationTrack = ReadRotationTrack(node.flags);
  node.scaleTrack = ReadTrack<ScaleTrack>(keys_);
  ReadKindData({node, objectName.value_or(""), named, offset});
}

std::unique_ptr<MatrixTrack> SceneReader::ReadRotationTrack(
    std::uint32_t flags) {
  if (flags & format::kEulerRotation) {
    return ReadTrack<EulerRotationTrack>(keys_);
  }
  return ReadTrack<QuaternionTrack>(keys_);
}

// Tracks are read in full before Attach looks at the object, so one that suits nothing is dropped
// without losing the place in the stream.
void SceneReader::ReadKindData(const NodeHead& head) {
  const std::uint32_t flags = head.node.flags;
  switch (head.node.kind) {
    case format::kBoneNode:
      ReadBone(head);
      break;
    case format::kMeshNode:
      if (flags & format::kMorphTrack) {
        auto track = std::make_unique<StepTrack>();
        keys_.ReadObjects(*track);
        Attach(head, std::move(track), &MeshObject::morphTrack, "morph",
               "mesh");
      }
      if (flags & format::kVisibilityTrack) {
        auto track = std::make_unique<StepTrack>();
        keys_.ReadValues(*track);
        Attach(head, std::move(track), &MeshObject::visibilityTrack,
               "visibility", "mesh");
      }
      break;
    case format::kTargetCameraNode:
      // The roll keys come before the field-of-view keys.
      if (flags & format::kRollTrack) {
        Attach(head, ReadTrack<FloatTrack>(keys_), &TargetCamera::rollTrack,
               "roll", "target camera");
      }
      // Flags 0x60 on a target camera node mean roll keys, then field-of-view keys. On a plain
      // camera node the roll flag is ignored and no roll keys are expected.
      [[fallthrough]];
    case format::kCameraNode:
      if (flags & format::kFovTrack) {
        Attach(head, ReadTrack<FloatTrack>(keys_), &Camera::fovTrack,
               "field-of-view", "camera");
      }
      break;
    default:
      break;
  }
}

void SceneReader::ReadBone(const NodeHead& head) {
  // Index and matrix are read before any check, so an ignored bone still leaves the stream at the
  // next node.
  const std::uint32_t boneIndex = stream_.U32();
  Matrix4 offset;
  for (auto& row : offset.m) {
    for (float& value : row) value = stream_.Float();
  }
  auto* mesh = dynamic_cast<SkinnedMesh*>(head.named);
  const std::string node = "bone node " + NodeName(head.node);
  if (mesh == nullptr) {
    stream_.Warn(head.offset, node + " names no skinned mesh (" +
                                  SceneStream::Quoted(head.objectName) +
                                  "); it is ignored");
    return;
  }
  // Bone numbers start at 1: bone 1 is stored in bones[0], and 0 is refused before the subtraction
  // below could wrap.
  if (boneIndex < 1 || boneIndex > mesh->boneCount) {
    stream_.Warn(head.offset,
                 node + " sets bone " + std::to_string(boneIndex) + " of " +
                     SceneStream::Quoted(head.objectName) + ", which has " +
                     std::to_string(mesh->boneCount) + " bones; it is ignored");
    return;
  }
  // No vertex reaches the bones past those kept; the mesh has said so.
  if (boneIndex > mesh->bones.size()) return;
  Bone& bone = mesh->bones[boneIndex - 1];
  // Points at the scene's own node, not at the temporary head. A later node for the same bone
  // replaces both values.
  bone.node = &head.node;
  bone.offset = offset;
}

template <typename Target, typename Track>
void SceneReader::Attach(const NodeHead& head, std::unique_ptr<Track> track,
                         std::unique_ptr<Track> Target::*slot,
                         std::string_view what, std::string_view kind) {
  // The cast accepts derived classes, so a field-of-view track suits any Camera while a roll track
  // needs a TargetCamera. A second track for the same slot replaces the first.
  if (auto* target = dynamic_cast<Target*>(head.named)) {
    target->*slot = std::move(track);
    return;
  }
  stream_.Warn(head.offset,
               "node " + NodeName(head.node) + " has a " + std::string(what) +
                   " track, but " + SceneStream::Quoted(head.objectName) +
                   " names no " + std::string(kind) + "; the track is ignored");
}

// Must run after the node tree is read, since only ReadBone sets the node pointers; earlier, every
// bone would count as unset.
void SceneReader::ReportUnsetBones() {
  for (const auto& entry : scene_.objects()) {
    const auto* mesh = dynamic_cast<const SkinnedMesh*>(entry.item);
    if (mesh == nullptr) continue;
    std::size_t unset = 0;
    for (const Bone& bone : mesh->bones) unset += bone.node == nullptr;
    if (unset == 0) continue;
    // A mesh may keep fewer bones than it declares. With 60 declared, 50 kept and 3 unset, the
    // line says 3 of its first 50 bones.
    const bool allKept = mesh->bones.size() == mesh->boneCount;
    // Warn is silent once the stream has ended, so a file that broke off early is not also blamed
    // for the bone nodes it never reached.
    stream_.Warn(
        "skinned mesh " + SceneStream::Quoted(entry.name) + ": " +
        std::to_string(unset) + (allKept ? " of its " : " of its first ") +
        std::to_string(mesh->bones.size()) + " bones are set by no bone node");
  }
}
