// A .3d scene as plain records, in the order and with the fields the file
// stores. The writer turns them into bytes; nothing here is checked, so
// records can describe broken files as well as good ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneFormat.h"

namespace scenefile {

// Kochanek-Bartels parameters of a spline key, and its ease values.
struct SplineParameters {
  float tension = 0.0f;
  float continuity = 0.0f;
  float bias = 0.0f;
  float easeTo = 0.0f;
  float easeFrom = 0.0f;
};

struct VectorKeyRecord {
  Vector3 value{};
  float time = 0.0f;
  SplineParameters spline{};
};

// A rotation relative to the key before it (the first: absolute).
struct RotationKeyRecord {
  Vector3 axis{};
  float angle = 0.0f;  // radians
  float time = 0.0f;
  SplineParameters spline{};
};

struct FloatKeyRecord {
  float value = 0.0f;
  float time = 0.0f;
  SplineParameters spline{};
};

struct ValueStepKeyRecord {
  std::uint32_t value = 0;
  float time = 0.0f;
  float easeTo = 0.0f;
  float easeFrom = 0.0f;
};

struct ObjectStepKeyRecord {
  std::string objectName{};
  float time = 0.0f;
  float easeTo = 0.0f;
  float easeFrom = 0.0f;
};

struct FlareElementRecord {
  std::int32_t x = 0;
  std::int32_t y = 0;
  float size = 0.0f;
  std::uint32_t extra = 0;
};

using FlareFrameRecord = std::vector<FlareElementRecord>;

// Texture names are written as the flags ask: none with 0x40, the first
// without it, the second as well with 0x01.
struct MaterialRecord {
  std::string name{};
  std::uint32_t flags = 0;
  float opacity = 0.0f;
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  std::string textureName{};
  std::string secondTextureName{};
};

struct FreeCameraRecord {
  std::string name{};
  Vector3 position{};
  float fov = 45.0f;
};

struct TargetCameraRecord {
  std::string name{};
  Vector3 position{};
  float fov = 45.0f;
  float roll = 0.0f;
};

struct CameraTargetRecord {
  std::string name{};
  std::string cameraName{};
  Vector3 position{};
};

struct PointLightRecord {
  std::string name{};
  Vector3 position{};
};

struct MeshVertex {
  Vector3 position{};
  Vector3 normal{};
  float u = 0.0f;
  float v = 0.0f;
};

struct SkinnedVertex {
  Vector3 position{};
  Vector3 normal{};
  std::array<float, 3> weights{};
  std::array<std::uint8_t, 4> matrixIndices{};
  float u = 0.0f;
  float v = 0.0f;
};

struct MaterialGroupRecord {
  std::string materialName{};
  std::uint32_t firstIndex = 0;
  std::uint32_t triangleCount = 0;
};

// What both mesh records share; the counts come from the vectors.
template <typename Vertex>
struct MeshBody {
  std::string name{};
  std::uint32_t hidden = 0;
  Vector3 point{};
  std::vector<Vertex> vertices{};
  std::vector<std::uint16_t> indices{};
  std::vector<MaterialGroupRecord> groups{};
  // Written in place of indices.size() / 3 when set.
  std::optional<std::uint32_t> triangleCount{};
};

struct MeshRecord : MeshBody<MeshVertex> {
  std::uint32_t morphable = 0;
};

struct SkinnedMeshRecord : MeshBody<SkinnedVertex> {
  std::uint32_t boneCount = 0;
};

using ObjectRecord =
    std::variant<FreeCameraRecord, TargetCameraRecord, CameraTargetRecord,
                 PointLightRecord, MeshRecord, SkinnedMeshRecord>;

// A node and its subtree. The kind data written is the one the kind and
// flags call for; the writer sets the child and sibling flags from the tree.
struct NodeRecord {
  std::uint32_t kind = scene_format::kObjectNode;
  std::uint32_t flags = 0;
  std::string name{};
  std::string objectName{};
  std::vector<VectorKeyRecord> positionKeys{};
  std::vector<VectorKeyRecord> eulerKeys{};       // with kEulerRotation
  std::vector<RotationKeyRecord> rotationKeys{};  // without it
  std::vector<VectorKeyRecord> scaleKeys{};
  std::uint32_t boneIndex = 0;                       // bone nodes
  std::array<float, 16> offset{};                    // bone nodes, row by row
  std::vector<ObjectStepKeyRecord> morphKeys{};      // mesh nodes, kMorphTrack
  std::vector<ValueStepKeyRecord> visibilityKeys{};  // kVisibilityTrack
  std::vector<FloatKeyRecord> rollKeys{};  // target camera nodes, kRollTrack
  std::vector<FloatKeyRecord> fovKeys{};   // camera nodes, kFovTrack
  std::vector<NodeRecord> children{};
};

struct SceneRecord {
  std::vector<FlareFrameRecord> flareFrames{};
  std::uint32_t lastFrame = 0;
  std::vector<MaterialRecord> materials{};
  std::vector<ObjectRecord> objects{};
  std::vector<NodeRecord> nodes{};  // the root and its siblings
};

}  // namespace scenefile
