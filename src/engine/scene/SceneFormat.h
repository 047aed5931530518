// The constants of the .3d scene file format: its magic and section
// markers, the object record types, the node kinds and flags, and the sizes
// of its fixed records. Every multi-byte field is little-endian and nothing
// is padded.
#pragma once

#include <cstdint>
#include <string_view>

namespace scene_format {

// "TEV3D" and its zero byte.
constexpr std::string_view kMagic{"TEV3D\0", 6};

constexpr std::uint32_t kMaterialMarker = 0x1010;
constexpr std::uint32_t kObjectMarker = 0x2020;
constexpr std::uint32_t kNodeMarker = 0x3030;

// Object record types.
constexpr std::uint32_t kFreeCameraRecord = 0xFF01;
constexpr std::uint32_t kCameraTargetRecord = 0xFF02;
constexpr std::uint32_t kPointLightRecord = 0xFF03;
constexpr std::uint32_t kMeshRecord = 0xFF04;
constexpr std::uint32_t kSkinnedMeshRecord = 0xFF05;
constexpr std::uint32_t kTargetCameraRecord = 0xFF06;

// Node kinds.
constexpr std::uint32_t kBoneNode = 0xEE01;  // a bone of a skinned mesh
constexpr std::uint32_t kMeshNode = 0xEE02;  // may carry mesh tracks
constexpr std::uint32_t kObjectNode = 0xEE03;
constexpr std::uint32_t kTargetCameraNode = 0xEE04;  // may carry roll and fov
constexpr std::uint32_t kCameraNode = 0xEE05;        // may carry fov
constexpr std::uint32_t kPlainNode = 0xEE07;         // drives nothing

// Node flags.
constexpr std::uint32_t kHasChildren = 0x01;
constexpr std::uint32_t kHasSibling = 0x02;
constexpr std::uint32_t kEulerRotation = 0x04;  // clear: quaternion keys
constexpr std::uint32_t kMorphTrack = 0x08;
constexpr std::uint32_t kVisibilityTrack = 0x10;
constexpr std::uint32_t kFovTrack = 0x20;
constexpr std::uint32_t kRollTrack = 0x40;

// Vertex records as the file stores them.
constexpr std::uint32_t kMeshVertexSize = 32;
constexpr std::uint32_t kSkinnedVertexSize = 48;

// Sizes of fixed key records, and the least bytes of the others.
constexpr std::uint32_t kVectorKeySize = 36;
constexpr std::uint32_t kQuaternionKeySize = 40;
constexpr std::uint32_t kFloatKeySize = 28;
constexpr std::uint32_t kValueStepKeySize = 16;
constexpr std::uint32_t kObjectStepKeyMinSize = 13;  // an empty name
constexpr std::uint32_t kFlareFrameMinSize = 8;      // no elements
constexpr std::uint32_t kFlareElementSize = 16;
constexpr std::uint32_t kMaterialGroupMinSize = 9;  // an empty name

}  // namespace scene_format
