// The state of a freshly created device, as the interface documents it.
#include "platform/d3d/DeviceState.h"

#include <bit>

namespace {

// Fills in the values a device holds before its caller sets anything. The DeviceState constructor
// starts from arrays zeroed by their member initialisers and lays the defaults over them: render
// states from one table, then each texture stage in turn, with stage 0 set up differently from the
// rest. Transforms become identities and the viewport covers the whole frame. Render states are
// stored as DWORDs, so a float setting is kept as its bit pattern: 1.0f is stored as 0x3F800000.
DWORD FloatBits(float value) { return std::bit_cast<DWORD>(value); }

void SetRenderStateDefaults(std::array<DWORD, kRenderStateCount>& states) {
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } kDefaults[] = {
      {D3DRS_ZENABLE, D3DZB_TRUE},
      {D3DRS_FILLMODE, D3DFILL_SOLID},
      {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
      {D3DRS_ZWRITEENABLE, TRUE},
      {D3DRS_LASTPIXEL, TRUE},
      {D3DRS_SRCBLEND, D3DBLEND_ONE},
      {D3DRS_DESTBLEND, D3DBLEND_ZERO},
      {D3DRS_CULLMODE, D3DCULL_CCW},
      {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
      {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
      {D3DRS_FOGSTART, FloatBits(0.0f)},
      {D3DRS_FOGEND, FloatBits(1.0f)},
      {D3DRS_FOGDENSITY, FloatBits(1.0f)},
      {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
      {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
      {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
      {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
      {D3DRS_STENCILMASK, 0xFFFFFFFF},
      {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
      {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
      {D3DRS_CLIPPING, TRUE},
      {D3DRS_LIGHTING, TRUE},
      {D3DRS_COLORVERTEX, TRUE},
      {D3DRS_LOCALVIEWER, TRUE},
      {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
      {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
      {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
      {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
      {D3DRS_SOFTWAREVERTEXPROCESSING, TRUE},
      {D3DRS_POINTSIZE, FloatBits(1.0f)},
      {D3DRS_POINTSIZE_MIN, FloatBits(1.0f)},
      {D3DRS_POINTSCALE_A, FloatBits(1.0f)},
      {D3DRS_MULTISAMPLEANTIALIAS, TRUE},
      {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
      {D3DRS_POINTSIZE_MAX, FloatBits(64.0f)},
      {D3DRS_COLORWRITEENABLE, 0x0F},
      {D3DRS_BLENDOP, D3DBLENDOP_ADD},
  };
  // A state absent from the table keeps whatever the array already held, so the array must arrive
  // zeroed. Alpha blending and fog start switched off this way.
  for (const auto& entry : kDefaults) states[entry.state] = entry.value;
}

void SetStageDefaults(DWORD stage,
                      std::array<DWORD, kTextureStageStateCount>& states) {
  const bool first = stage == 0;
  // The stage chain ends at the first stage whose colour operation is disabled, so by default just
  // stage 0 works, multiplying its texture with the incoming diffuse colour.
  states[D3DTSS_COLOROP] = first ? D3DTOP_MODULATE : D3DTOP_DISABLE;
  states[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  states[D3DTSS_COLORARG2] = D3DTA_CURRENT;
  states[D3DTSS_ALPHAOP] = first ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
  states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
  states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
  // Each stage starts on the coordinate set of its own number: stage 1 reads set 1.
  states[D3DTSS_TEXCOORDINDEX] = stage;
  states[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
  states[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
  states[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
  states[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
  states[D3DTSS_MINFILTER] = D3DTEXF_POINT;
  states[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
  states[D3DTSS_MAXANISOTROPY] = 1;
  states[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
  states[D3DTSS_COLORARG0] = D3DTA_CURRENT;
  states[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
  states[D3DTSS_RESULTARG] = D3DTA_CURRENT;
}

}  // namespace

D3DMATRIX IdentityMatrix() {
  D3DMATRIX identity{};
  for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
  return identity;
}

DeviceState::DeviceState()
    : view(IdentityMatrix()), projection(IdentityMatrix()) {
  SetRenderStateDefaults(renderStates);
  for (DWORD stage = 0; stage < kTextureStageCount; ++stage) {
    SetStageDefaults(stage, stageStates[stage]);
  }
  textureTransforms.fill(IdentityMatrix());
  world.fill(IdentityMatrix());
  viewport = D3DVIEWPORT8{0, 0, kFrameWidth, kFrameHeight, 0.0f, 1.0f};
}
