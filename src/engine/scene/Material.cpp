// Device state around the draw calls of one material.
#include "engine/scene/Material.h"

#include "engine/math/Matrix4.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace {

// Generated texture coordinates run from -1 to 1: moved by (1, 1, 1) and
// halved they run from 0 to 1.
Matrix4 GeneratedCoordinateTransform() {
  // The left factor acts first: -1 moves to 0 and stays 0, while 1 moves to 2 and is halved to 1.
  // Swapped, the range would be 0.5 to 1.5.
  return Matrix4::Translation(1.0f, 1.0f, 1.0f) * Matrix4::Scale(0.5f);
}

// No name gives null, which SetTexture takes as no texture on the stage.
IDirect3DTexture8* TextureNamed(const std::optional<std::string>& name) {
  return name ? FindTexture(name->c_str()) : nullptr;
}

// Generated coordinates on a stage, transformed by the matrix above; the
// first two components are used.
void GenerateCoordinates(IDirect3DDevice8& device, DWORD stage,
                         DWORD generator) {
  const Matrix4 transform = GeneratedCoordinateTransform();
  device.SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, generator);
  device.SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS,
                              D3DTTFF_COUNT2);
  device.SetTransform(
      static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + stage), &transform);
}

// Both stages go back to coordinate set 0; for stage 1 that differs from Direct3D's default, which
// is set 1.
void StopGenerating(IDirect3DDevice8& device, DWORD stage) {
  device.SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, 0);
  device.SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS,
                              D3DTTFF_DISABLE);
}

// The first matching bit wins, so flags 0x102 give modulate, not blend. With none of the three
// bits the second texture is added.
DWORD SecondColorOperation(std::uint32_t flags) {
  if (flags & Material::kSecondModulate) return D3DTOP_MODULATE;
  if (flags & Material::kSecondBlendTextureAlpha) {
    return D3DTOP_BLENDTEXTUREALPHA;
  }
  if (flags & Material::kSecondModulateAlphaAddColor) {
    return D3DTOP_MODULATEALPHA_ADDCOLOR;
  }
  return D3DTOP_ADD;
}

struct BlendFactors {
  DWORD source;
  DWORD destination;
};

BlendFactors BlendFactorsFor(std::uint32_t blendMode) {
  switch (blendMode) {
    case Material::kBlendAlphaAdd:
      return {D3DBLEND_SRCALPHA, D3DBLEND_ONE};
    case Material::kBlendAlpha:
      return {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA};
    default:
      return {D3DBLEND_ONE, D3DBLEND_ONE};
  }
}

}  // namespace

void Material::Apply() {
  IDirect3DDevice8* device = scene ? scene->Device() : nullptr;
  if (!device) return;
  // The mode is read before the blend branch turns culling off. A second Apply without a Restore
  // between would save D3DCULL_NONE for a blended material and lose the caller's mode.
  DWORD cullMode = 0;
  device->GetRenderState(D3DRS_CULLMODE, &cullMode);
  savedCullMode = cullMode;

  D3DMATERIAL8 material{};
  material.Diffuse = {1.0f, 1.0f, 1.0f, opacity};
  material.Ambient = {1.0f, 1.0f, 1.0f, 0.0f};
  if (flags & (kUntextured | kSphereMap)) {
    material.Diffuse.r = red;
    material.Diffuse.g = green;
    material.Diffuse.b = blue;
  }
  device->SetRenderState(D3DRS_WRAP0, 0);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetMaterial(&material);
  device->SetTexture(0, TextureNamed(textureName));

  if (flags & kSphereMap) {
    GenerateCoordinates(*device, 0, D3DTSS_TCI_CAMERASPACENORMAL);
  }
  if (flags & kSecondTexture) {
    device->SetTexture(1, TextureNamed(secondTextureName));
    GenerateCoordinates(*device, 1, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
    // Argument order matters to the operation: D3DTOP_BLENDTEXTUREALPHA weights argument 1 by the
    // texture's alpha, so the stage-0 result shows where the second texture's alpha is high, and
    // the second texture where it is low.
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLOROP,
                                 SecondColorOperation(flags));
    // The alpha arguments are not set here. Under Direct3D's defaults argument 1 is the texture
    // and argument 2 the current alpha, the reverse of the colour arguments above.
    device->SetTextureStageState(
        1, D3DTSS_ALPHAOP,
        flags & kSecondTextureAlpha ? D3DTOP_SELECTARG1 : D3DTOP_SELECTARG2);
  }
  if (flags & kAlphaBlend) {
    const BlendFactors factors = BlendFactorsFor(blendMode);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Blended triangles are still depth-tested but leave no depth, so they do not hide what is
    // drawn behind them later.
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_SRCBLEND, factors.source);
    device->SetRenderState(D3DRS_DESTBLEND, factors.destination);
  }
  // Set for every material, since Restore leaves D3DTOP_SELECTARG1 here. By default argument 2 on
  // stage 0 is the diffuse alpha, which carries opacity.
  device->SetTextureStageState(0, D3DTSS_ALPHAOP,
                               flags & (kTextureAlpha | kUntextured)
                                   ? D3DTOP_SELECTARG1
                                   : D3DTOP_SELECTARG2);
  device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
}

void Material::Restore() {
  IDirect3DDevice8* device = scene ? scene->Device() : nullptr;
  if (!device) return;
  device->SetTexture(0, nullptr);
  // The flags decide what is undone, so they must not change between Apply and Restore.
  if (flags & kSphereMap) StopGenerating(*device, 0);
  if (flags & kSecondTexture) {
    device->SetTexture(1, nullptr);
    StopGenerating(*device, 1);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    // A disabled colour operation ends the stage chain, so later draws use stage 0 alone.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  }
  device->SetRenderState(D3DRS_WRAP0, 0);
  // Written for blended and unblended materials alike, so it relies on an earlier Apply having
  // saved the mode.
  device->SetRenderState(D3DRS_CULLMODE, savedCullMode);
  // Blending and depth writing return to fixed values, not to what was set before Apply.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
}
