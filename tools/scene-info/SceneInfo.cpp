// The JSON description of a scene.
#include "scene-info/SceneInfo.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/scene/CameraTarget.h"
#include "engine/scene/EulerRotationTrack.h"
#include "engine/scene/FreeCamera.h"
#include "engine/scene/PointLight.h"
#include "engine/scene/QuaternionTrack.h"
#include "engine/scene/Scene3D.h"
#include "engine/scene/SkinnedMesh.h"
#include "engine/scene/TargetCamera.h"
#include "scene-info/JsonWriter.h"

namespace {

using Layout = JsonWriter::Layout;

// Walks a loaded scene and writes it through one JsonWriter. The constructor maps the address of
// each listed material and object to its name, because scene items refer to each other by pointer;
// Write then goes through the scene's fields, materials, objects, node tree and flare. Object
// picks its fields by the object's dynamic type and passes cameras and meshes on to their own
// methods. All methods share json_, so each must leave it balanced: it writes either one whole
// value or whole key and value pairs into the object its caller has open.
class SceneInfoWriter {
 public:
  SceneInfoWriter(const Scene3D& scene, const SceneInfoOptions& options);
  std::string Write();

 private:
  void Material(const ::Material& material);
  void Object(const SceneObject& object);
  void Camera(const ::Camera& camera);
  void Mesh(const MeshObject& mesh);
  void Buffers(const MeshObject& mesh, bool skinned);
  void NodeChain(const SceneNode* node);
  void Node(const SceneNode& node);
  void Flare(const LightFlare* flare);

  void FloatField(std::string_view name, float value);
  void UnsignedField(std::string_view name, std::uint64_t value);
  void Vector(const Vector3& value);
  void Matrix(const D3DMATRIX& matrix);
  // The name a material or object is listed under; null for none or an
  // unlisted item.
  void NameOf(const void* item);
  // A node's own name, listed or not; null for none.
  void NodeName(const SceneNode* node);
  void Spline(const auto& key);
  // An array of keys, each its time and then what `fields` writes.
  template <typename Key, typename Fields>
  void KeyList(const std::vector<Key>& keys, Fields fields);
  void Keys(const std::vector<VectorKey>& keys);
  void Keys(const std::vector<QuaternionKey>& keys);
  void Keys(const std::vector<FloatKey>& keys);
  void StepKeys(const std::vector<StepKey>& keys, bool objects);
  void FloatKeysOf(const std::unique_ptr<FloatTrack>& track);
  void StepKeysOf(const std::unique_ptr<StepTrack>& track, bool objects);

  // Both are references, so the scene and the options must outlive the writer.
  const Scene3D& scene_;
  const SceneInfoOptions& options_;
  std::unordered_map<const void*, std::string_view> names_;
  JsonWriter json_;
};

// emplace leaves an existing entry alone, so an item listed under two names is shown under the
// first.
template <typename T>
void AddNames(std::unordered_map<const void*, std::string_view>& names,
              const NamedList<T>& list) {
  for (const auto& entry : list) names.emplace(entry.item, entry.name);
}

// The first match wins, so a class derived from another one tested here must come before it. An
// object that matches none is reported as SceneObject.
const char* ClassOf(const SceneObject& object) {
  if (dynamic_cast<const SkinnedMesh*>(&object)) return "SkinnedMesh";
  if (dynamic_cast<const ::Mesh*>(&object)) return "Mesh";
  if (dynamic_cast<const TargetCamera*>(&object)) return "TargetCamera";
  if (dynamic_cast<const FreeCamera*>(&object)) return "FreeCamera";
  if (dynamic_cast<const CameraTarget*>(&object)) return "CameraTarget";
  if (dynamic_cast<const PointLight*>(&object)) return "PointLight";
  return "SceneObject";
}

SceneInfoWriter::SceneInfoWriter(const Scene3D& scene,
                                 const SceneInfoOptions& options)
    : scene_(scene), options_(options) {
  AddNames(names_, scene.materials());
  AddNames(names_, scene.objects());
}

// The text builds up in json_ and is never cleared, so a writer is good for one call of Write.
std::string SceneInfoWriter::Write() {
  json_.BeginObject();
  UnsignedField("lastFrame", scene_.lastFrame);
  UnsignedField("lightCount", scene_.lightCount);
  json_.Key("activeCamera");
  NameOf(scene_.activeCamera);
  if (options_.animated) {
    IDirect3DDevice8* device = scene_.Device();
    // The matrices are read from the device only when there is a device and an active camera.
    // Otherwise both keys are still written, with null, so the document keeps its shape.
    const bool applied = device != nullptr && scene_.activeCamera != nullptr;
    json_.Key("projection");
    applied ? Matrix(device->state().projection) : json_.Null();
    json_.Key("view");
    applied ? Matrix(device->state().view) : json_.Null();
  }
  json_.Key("materials");
  json_.BeginArray();
  for (const auto& entry : scene_.materials()) Material(*entry.item);
  json_.EndArray();
  json_.Key("objects");
  json_.BeginArray();
  for (const auto& entry : scene_.objects()) Object(*entry.item);
  json_.EndArray();
  json_.Key("nodes");
  json_.BeginArray();
  NodeChain(scene_.root());
  json_.EndArray();
  json_.Key("flare");
  Flare(scene_.flare());
  json_.EndObject();
  return json_.text();
}

void SceneInfoWriter::Material(const ::Material& material) {
  json_.BeginObject();
  json_.Key("name");
  NameOf(&material);
  UnsignedField("flags", material.flags);
  FloatField("opacity", material.opacity);
  json_.Key("color");
  Vector({material.red, material.green, material.blue});
  // Both names follow the same rule: an absent name gives null, which a reader can tell from a
  // name that is present but empty.
  for (const auto& [key, name] :
       {std::pair{"textureName", &material.textureName},
        std::pair{"secondTextureName", &material.secondTextureName}}) {
    json_.Key(key);
    *name ? json_.String(**name) : json_.Null();
  }
  json_.EndObject();
}

void SceneInfoWriter::Object(const SceneObject& object) {
  json_.BeginObject();
  json_.Key("name");
  NameOf(&object);
  json_.Key("class");
  json_.String(ClassOf(object));
  UnsignedField("typeCode", object.TypeCode());
  // These tests are independent, not a choice of one: an object gets the fields of each tested
  // class it derives from, all in the same JSON object.
  if (const auto* positioned = dynamic_cast<const PositionedObject*>(&object)) {
    json_.Key("position");
    Vector(positioned->position);
  }
  if (const auto* light = dynamic_cast<const PointLight*>(&object)) {
    UnsignedField("lightIndex", light->lightIndex);
  }
  if (const auto* camera = dynamic_cast<const ::Camera*>(&object)) {
    Camera(*camera);
  }
  if (const auto* mesh = dynamic_cast<const MeshObject*>(&object)) Mesh(*mesh);
  json_.EndObject();
}

// Adds its fields to the object that Object has open, so it must not open or close one itself. The
// roll and target keys appear for target cameras only.
void SceneInfoWriter::Camera(const ::Camera& camera) {
  FloatField("fov", camera.fov);
  json_.Key("fovKeys");
  FloatKeysOf(camera.fovTrack);
  if (const auto* target = dynamic_cast<const TargetCamera*>(&camera)) {
    FloatField("roll", target->roll);
    json_.Key("rollKeys");
    FloatKeysOf(target->rollTrack);
    json_.Key("target");
    NameOf(target->target);
  }
  if (options_.animated) {
    json_.Key("view");
    Matrix(camera.view);
  }
}

void SceneInfoWriter::Mesh(const MeshObject& mesh) {
  UnsignedField("vertexCount", mesh.vertexCount);
  UnsignedField("triangleCount", mesh.triangleCount);
  UnsignedField("indexCount", mesh.indexCount);
  UnsignedField("hidden", mesh.hidden);
  json_.Key("boundsMin");
  Vector(mesh.boundsMin);
  json_.Key("boundsMax");
  Vector(mesh.boundsMax);
  json_.Key("material");
  NameOf(mesh.material);
  json_.Key("groups");
  json_.BeginArray();
  // Groups keep the mesh's order. Each takes one line, and firstIndex counts entries of the index
  // buffer, not bytes or triangles.
  for (const MaterialGroup& group : mesh.groups) {
    json_.BeginObject(Layout::kInline);
    json_.Key("material");
    NameOf(group.material);
    UnsignedField("firstIndex", group.firstIndex);
    UnsignedField("triangleCount", group.triangleCount);
    json_.Key("drawable");
    json_.Bool(group.drawable);
    json_.EndObject();
  }
  json_.EndArray();
  json_.Key("morphKeys");
  // The flag picks which part of a step key is shown: the name of its object for morph keys, its
  // number for visibility keys.
  StepKeysOf(mesh.morphTrack, true);
  json_.Key("visibilityKeys");
  StepKeysOf(mesh.visibilityTrack, false);
  // The result is used again at the end, where it tells Buffers which vertex layout to read.
  const auto* skinned = dynamic_cast<const SkinnedMesh*>(&mesh);
  if (skinned != nullptr) {
    UnsignedField("boneCount", skinned->boneCount);
    json_.Key("bones");
    json_.BeginArray();
    // Bones are written in stored order, so a bone's place in this array is its index in the
    // mesh's bone list. A bone without a node gets a null name and still takes its place.
    for (const Bone& bone : skinned->bones) {
      json_.BeginObject(Layout::kInline);
      json_.Key("node");
      NodeName(bone.node);
      json_.Key("offset");
      Matrix(bone.offset);
      json_.EndObject();
    }
    json_.EndArray();
  } else if (const auto* plain = dynamic_cast<const ::Mesh*>(&mesh)) {
    UnsignedField("morphable", plain->morphable);
  }
  if (options_.animated) {
    json_.Key("world");
    Matrix(mesh.world);
  }
  if (options_.buffers) Buffers(mesh, skinned != nullptr);
}

// Vertices as stored: position, normal, u, v; a skinned vertex as position,
// three weights, its four index bytes as one number, normal, u, v.
void SceneInfoWriter::Buffers(const MeshObject& mesh, bool skinned) {
  // A mesh without a buffer gets an empty array here, not null, and the same goes for the indices
  // below.
  json_.Key("vertexData");
  json_.BeginArray();
  if (mesh.vertexBuffer) {
    // A plain vertex is 12 bytes of position, 12 of normal and 8 of u and v, 32 in all. A skinned
    // one adds 12 bytes of weights and 4 of indices, which makes 48. A different vertex layout
    // needs a change here and in the offset test below.
    const std::size_t stride = skinned ? 48 : 32;
    const BYTE* data = mesh.vertexBuffer->data();
    // The division drops an incomplete vertex at the end: 100 bytes at a stride of 32 give 3
    // vertices.
    const std::size_t count = mesh.vertexBuffer->length() / stride;
    for (std::size_t v = 0; v < count; ++v) {
      json_.BeginArray(Layout::kInline);
      for (std::size_t offset = 0; offset < stride; offset += 4) {
        std::uint32_t word;
        // Copied rather than read through a cast pointer, since the byte buffer's type promises no
        // alignment for wider reads.
        std::memcpy(&word, data + v * stride + offset, 4);
        // Position and weights fill bytes 0 to 23, so the index bytes start at 24. On a
        // little-endian machine the bytes 1, 2, 0, 0 come out as 1 + 2 * 256 = 513.
        if (skinned && offset == 24) {
          json_.Unsigned(word);
        } else {
          float value;
          std::memcpy(&value, &word, 4);
          json_.Float(value);
        }
      }
      json_.EndArray();
    }
  }
  json_.EndArray();
  json_.Key("indexData");
  json_.BeginArray(Layout::kInline);
  if (mesh.indexBuffer) {
    const BYTE* data = mesh.indexBuffer->data();
    // Testing i + 1 keeps the two-byte read inside the buffer: a length of 5 gives the indices at
    // bytes 0 and 2 and leaves the last byte out. It also holds for length 0, where length - 1
    // could wrap around.
    for (std::size_t i = 0; i + 1 < mesh.indexBuffer->length(); i += 2) {
      std::uint16_t index;
      std::memcpy(&index, data + i, 2);
      json_.Unsigned(index);
    }
  }
  json_.EndArray();
}

// Siblings are taken in a loop and children by recursion through Node, so the call stack grows
// with the depth of the tree and not with its width. The links must not form a cycle, or the walk
// would not end.
void SceneInfoWriter::NodeChain(const SceneNode* node) {
  for (; node != nullptr; node = node->nextSibling) Node(*node);
}

void SceneInfoWriter::Node(const SceneNode& node) {
  json_.BeginObject();
  json_.Key("name");
  NodeName(&node);
  UnsignedField("kind", node.kind);
  UnsignedField("flags", node.flags);
  json_.Key("object");
  NameOf(node.object);
  // Stand in for missing tracks, so a node without a track gets an empty key array. Cameras and
  // meshes differ: FloatKeysOf and StepKeysOf write null for a missing track.
  const std::vector<VectorKey> noVectorKeys;
  const std::vector<QuaternionKey> noRotationKeys;
  json_.Key("positionKeys");
  Keys(node.positionTrack ? node.positionTrack->keys : noVectorKeys);
  json_.Key("rotationKeys");
  const auto* euler =
      dynamic_cast<const EulerRotationTrack*>(node.rotationTrack.get());
  const auto* quaternion =
      dynamic_cast<const QuaternionTrack*>(node.rotationTrack.get());
  // At most one of the two casts is used, with Euler tested first. A node without a rotation
  // track, or with one of another type, takes the second branch and is written with no keys and
  // the type "quaternion".
  if (euler != nullptr) {
    Keys(euler->keys);
  } else {
    Keys(quaternion ? quaternion->keys : noRotationKeys);
  }
  json_.Key("rotationType");
  json_.String(euler != nullptr ? "euler" : "quaternion");
  json_.Key("scaleKeys");
  Keys(node.scaleTrack ? node.scaleTrack->keys : noVectorKeys);
  if (options_.animated) {
    json_.Key("world");
    Matrix(node.world);
  }
  json_.Key("children");
  json_.BeginArray();
  // Children go into the array opened just above, so the nesting of the JSON follows the tree. A
  // leaf passes null, which writes nothing and leaves the array empty.
  NodeChain(node.firstChild);
  json_.EndArray();
  json_.EndObject();
}

// Writes exactly one value after the caller's key, null when the scene has no flare.
void SceneInfoWriter::Flare(const LightFlare* flare) {
  if (flare == nullptr) {
    json_.Null();
    return;
  }
  json_.BeginObject();
  json_.Key("frames");
  json_.BeginArray();
  for (const FlareFrame& frame : flare->frames()) {
    json_.BeginArray(Layout::kInline);
    for (const FlareElement& element : frame.elements) {
      // Opened with the default layout but still on one line, because it sits inside the frame's
      // inline array. An element is four numbers told apart by place: x 10, y -4, size 0.5 and
      // extra 0 give [10, -4, 0.5, 0].
      json_.BeginArray();
      json_.Integer(element.x);
      json_.Integer(element.y);
      json_.Float(element.size);
      json_.Unsigned(element.extra);
      json_.EndArray();
    }
    json_.EndArray();
  }
  json_.EndArray();
  json_.EndObject();
}

void SceneInfoWriter::FloatField(std::string_view name, float value) {
  json_.Key(name);
  json_.Float(value);
}

void SceneInfoWriter::UnsignedField(std::string_view name,
                                    std::uint64_t value) {
  json_.Key(name);
  json_.Unsigned(value);
}

void SceneInfoWriter::Vector(const Vector3& value) {
  json_.BeginArray(Layout::kInline);
  json_.Float(value.x);
  json_.Float(value.y);
  json_.Float(value.z);
  json_.EndArray();
}

// Writes sixteen numbers in one flat array, row after row, so m[r][c] is at place 4 * r + c;
// m[3][0], for example, is at place 12.
void SceneInfoWriter::Matrix(const D3DMATRIX& matrix) {
  json_.BeginArray(Layout::kInline);
  for (const auto& row : matrix.m) {
    for (float value : row) json_.Float(value);
  }
  json_.EndArray();
}

// The search compares bare addresses, so a pointer to a derived object finds its name only when it
// equals the pointer kept in the scene's list. Null skips the search and ends up like an unlisted
// item.
void SceneInfoWriter::NameOf(const void* item) {
  const auto name = item ? names_.find(item) : names_.end();
  name != names_.end() ? json_.String(name->second) : json_.Null();
}

void SceneInfoWriter::NodeName(const SceneNode* node) {
  node && node->name ? json_.String(*node->name) : json_.Null();
}

// Takes any key type with these five fields and adds them to the key object that KeyList has open.
void SceneInfoWriter::Spline(const auto& key) {
  FloatField("tension", key.tension);
  FloatField("continuity", key.continuity);
  FloatField("bias", key.bias);
  FloatField("easeTo", key.easeTo);
  FloatField("easeFrom", key.easeFrom);
}

// fields runs after the time is written and inside the same object, so it must add whole key and
// value pairs and close whatever it opens. The inline layout passes down to arrays written by
// fields, which keeps each key on one line.
template <typename Key, typename Fields>
void SceneInfoWriter::KeyList(const std::vector<Key>& keys, Fields fields) {
  json_.BeginArray();
  for (const Key& key : keys) {
    json_.BeginObject(Layout::kInline);
    FloatField("time", key.time);
    fields(key);
    json_.EndObject();
  }
  json_.EndArray();
}

void SceneInfoWriter::Keys(const std::vector<VectorKey>& keys) {
  KeyList(keys, [&](const VectorKey& key) {
    json_.Key("value");
    Vector(key.value);
    Spline(key);
  });
}

void SceneInfoWriter::Keys(const std::vector<QuaternionKey>& keys) {
  KeyList(keys, [&](const QuaternionKey& key) {
    json_.Key("axis");
    Vector(key.axis);
    FloatField("angle", key.angle);
    json_.Key("turns");
    json_.Integer(key.turns);
    Spline(key);
  });
}

void SceneInfoWriter::Keys(const std::vector<FloatKey>& keys) {
  KeyList(keys, [&](const FloatKey& key) {
    FloatField("value", key.value);
    Spline(key);
  });
}

void SceneInfoWriter::StepKeys(const std::vector<StepKey>& keys, bool objects) {
  KeyList(keys, [&](const StepKey& key) {
    json_.Key(objects ? "object" : "value");
    // Only the chosen member of the key is used, and either way exactly one value follows the key
    // name above.
    objects ? NameOf(key.object) : json_.Unsigned(key.value);
    FloatField("easeTo", key.easeTo);
    FloatField("easeFrom", key.easeFrom);
  });
}

// Null means there is no track; a track without keys gives an empty array instead.
void SceneInfoWriter::FloatKeysOf(const std::unique_ptr<FloatTrack>& track) {
  track ? Keys(track->keys) : json_.Null();
}

void SceneInfoWriter::StepKeysOf(const std::unique_ptr<StepTrack>& track,
                                 bool objects) {
  track ? StepKeys(track->keys, objects) : json_.Null();
}

}  // namespace

// The writer is a temporary that lives until the end of this statement. Write returns a copy of
// its text, so the result does not depend on it.
std::string SceneInfoJson(const Scene3D& scene,
                          const SceneInfoOptions& options) {
  return SceneInfoWriter(scene, options).Write();
}
