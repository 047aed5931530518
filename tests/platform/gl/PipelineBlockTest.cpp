// Which program draws: the lean vertex shader only where it gives the full
// one's result, the short fragment programs only for one plain stage.
#include <gtest/gtest.h>

#include <functional>

#include "platform/d3d/VertexLayout.h"
#include "platform/gl/PipelineBlock.h"
#include "platform/gl/PipelineShaders.h"

namespace {

// Each case applies one change to the same lit, textured state and vertex format, then passes both
// through LayoutFromFvf and FillPipelineBlock. The number left in block.program[0] must equal
// ProgramNumber of the fragment choice and lean flag the case lists. The two choices are
// independent: a second stage keeps the lean vertices but needs the general fragment shader, while
// a spot light does the reverse.
constexpr DWORD kMeshFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// A lit mesh under one directional light, its texture added to the lit
// colour by coordinates from the vertex, as the metaballs are drawn.
DeviceState LitMeshState() {
  DeviceState state;
  state.renderStates[D3DRS_LIGHTING] = TRUE;
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Direction = {0, 0, 1};
  // The light goes into slot 0, which the point and spot light cases later rewrite in place.
  state.lights.push_back(LightSlot{light, true, true});
  auto& stage = state.stageStates[0];
  stage[D3DTSS_COLOROP] = D3DTOP_ADD;
  stage[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  stage[D3DTSS_COLORARG2] = D3DTA_DIFFUSE;
  // With the alpha operation off, the cases expect kFromDiffuse for alpha beside kFromSum for the
  // added colour.
  stage[D3DTSS_ALPHAOP] = D3DTOP_DISABLE;
  return state;
}

TEST(PipelineBlockTest, LeanVerticesOnlyWhereNothingLeftOutIsUsed) {
  using Change = std::function<void(DeviceState&, DWORD&)>;
  // The base light is zeroed and so has no range; a directional light ignores that, but point and
  // spot lights reach only as far as their range.
  const auto light = [](D3DLIGHTTYPE type) {
    return [type](DeviceState& state, DWORD&) {
      state.lights[0].light.Type = type;
      state.lights[0].light.Range = 10.0f;
    };
  };
  const auto renderState = [](D3DRENDERSTATETYPE type, DWORD value) {
    return [type, value](DeviceState& state, DWORD&) {
      state.renderStates[type] = value;
    };
  };
  const auto stageState = [](D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    return [type, value](DeviceState& state, DWORD&) {
      state.stageStates[0][type] = value;
    };
  };
  // The 1 added to each variant keeps a variant numbered 0 apart from the general shader.
  const struct {
    const char* what;
    Change change;
    bool lean;
    int fragment;  // 0: the general fragment shader, else 1 + variant
  } cases[] = {
      {"as the metaballs", [](DeviceState&, DWORD&) {}, true,
       1 + SingleStageVariant(kFromSum, kFromDiffuse, false)},
      {"point light", light(D3DLIGHT_POINT), true,
       1 + SingleStageVariant(kFromSum, kFromDiffuse, false)},
      {"unlit", renderState(D3DRS_LIGHTING, FALSE), true,
       1 + SingleStageVariant(kFromSum, kFromDiffuse, false)},
      {"second stage in use",
       [](DeviceState& state, DWORD&) {
         state.stageStates[1][D3DTSS_COLOROP] = D3DTOP_MODULATE;
       },
       true, 0},
      {"spot light", light(D3DLIGHT_SPOT), false,
       1 + SingleStageVariant(kFromSum, kFromDiffuse, false)},
      {"specular", renderState(D3DRS_SPECULARENABLE, TRUE), false, 0},
      {"fog", renderState(D3DRS_FOGENABLE, TRUE), false,
       1 + SingleStageVariant(kFromSum, kFromDiffuse, true)},
      {"generated coordinates",
       stageState(D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACENORMAL), false,
       1 + SingleStageVariant(kFromSum, kFromDiffuse, false)},
      {"transformed coordinates",
       stageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2), false,
       1 + SingleStageVariant(kFromSum, kFromDiffuse, false)},
      {"blended vertices",
       [](DeviceState& state, DWORD& format) {
         // The render state and the format change together: one blend weight is asked for, and
         // XYZB1 gives each vertex the one it needs.
         state.renderStates[D3DRS_VERTEXBLEND] = D3DVBF_1WEIGHTS;
         format = D3DFVF_XYZB1 | D3DFVF_NORMAL | D3DFVF_TEX1;
       },
       false, 1 + SingleStageVariant(kFromSum, kFromDiffuse, false)},
      {"screen vertices",
       [](DeviceState&, DWORD& format) {
         // These positions are already in screen space and carry no normal. Lighting stays on in
         // the state, so the format alone has to rule out the lean shader.
         format = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
       },
       false, 1 + SingleStageVariant(kFromSum, kFromDiffuse, false)},
  };
  for (const auto& c : cases) {
    // State and format are made anew for each case, so no change carries over into the next.
    DeviceState state = LitMeshState();
    DWORD format = kMeshFormat;
    c.change(state, format);
    PipelineBlock block{};
    FillPipelineBlock(state, LayoutFromFvf(format), block);
    EXPECT_EQ(block.program[0], ProgramNumber(c.fragment, c.lean)) << c.what;
  }
}

}  // namespace
