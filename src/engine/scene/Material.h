// A named surface description of a scene: diffuse colour and opacity, up to
// two textures (stages 0 and 1) with generated coordinates and combining
// operations, and optional alpha blending. A mesh calls Apply before it draws
// a group with the material and Restore right after, which puts back the
// device state every other draw expects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class SceneContext;

class Material {
 public:
  // Flag bits.
  static constexpr std::uint32_t kSecondTexture = 0x001;  // stage 1 in use
  static constexpr std::uint32_t kSecondModulate = 0x002;
  static constexpr std::uint32_t kAlphaBlend = 0x004;
  static constexpr std::uint32_t kTextureAlpha = 0x010;  // stage-0 alpha
  static constexpr std::uint32_t kSphereMap = 0x020;
  static constexpr std::uint32_t kUntextured = 0x040;
  static constexpr std::uint32_t kSecondTextureAlpha = 0x080;
  static constexpr std::uint32_t kSecondBlendTextureAlpha = 0x100;
  static constexpr std::uint32_t kSecondModulateAlphaAddColor = 0x200;

  // blendMode values (used with kAlphaBlend): 0 source alpha / one, 1 source
  // alpha / inverse source alpha, anything else one / one.
  static constexpr std::uint32_t kBlendAlphaAdd = 0;
  static constexpr std::uint32_t kBlendAlpha = 1;
  static constexpr std::uint32_t kBlendAdd = 2;

  explicit Material(SceneContext* scene) : scene(scene) {}
  virtual ~Material() = default;
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

  // Sets the device state for drawing with this material; textures are
  // looked up by name in the texture cache every time. Does nothing while
  // the scene has no device.
  virtual void Apply();
  // Undoes Apply (the blend factors, dithering, the device material, the
  // stage-1 colour arguments and the texture transforms stay as Apply set
  // them).
  virtual void Restore();

  std::uint32_t savedCullMode = 0;  // meaningful between Apply and Restore
  SceneContext* scene;              // the owner, whose device is used
  std::uint32_t flags = 0;
  std::uint32_t blendMode = kBlendAdd;  // the reader sets 0 for masked textures
  float opacity = 0.0f;                 // alpha of the diffuse colour
  float red = 1.0f;  // diffuse colour used with kSphereMap or kUntextured
  float green = 1.0f;
  float blue = 1.0f;
  // Names under which the stage-0 and stage-1 textures are registered in
  // the texture cache; none when the file gave no name (an empty name is
  // kept as read).
  std::optional<std::string> textureName;
  std::optional<std::string> secondTextureName;
};
