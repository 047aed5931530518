// Working out the shader values of a draw from the device state.
#include "platform/gl/PipelineBlock.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/d3d/MatrixOps.h"
#include "platform/d3d/VertexLayout.h"
#include "platform/gl/PipelineShaders.h"

namespace {

void Store(const D3DMATRIX& matrix, float (&out)[16]) {
  // `out` is a reference to an array, so sizeof gives all 64 bytes and not the size of a pointer.
  // The rows are copied in their order, without transposing.
  std::memcpy(out, &matrix, sizeof out);
}

void Store(const D3DCOLORVALUE& color, float (&out)[4]) {
  out[0] = color.r;
  out[1] = color.g;
  out[2] = color.b;
  out[3] = color.a;
}

// Unpacks alpha, red, green, blue from the highest byte down, each scaled to 0..1: 0x80FF0000
// gives red 1, green 0, blue 0 and alpha 128/255, about 0.5.
void Store(D3DCOLOR color, float (&out)[4]) {
  Store(D3DCOLORVALUE{((color >> 16) & 0xFF) / 255.0f,
                      ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                      ((color >> 24) & 0xFF) / 255.0f},
        out);
}

void Store(const D3DVECTOR& v, float w, float (&out)[4]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = w;
}

float FloatState(const DeviceState& state, D3DRENDERSTATETYPE type) {
  // Float states are held as the bits of the float in a DWORD: 0x3F800000 must come out as 1.0,
  // where a numeric conversion would give 1065353216.
  return std::bit_cast<float>(state.renderStates[type]);
}

D3DVECTOR Normalized(const D3DVECTOR& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector is returned as it is, since dividing by its length would put NaN in the block.
  if (length == 0.0f) return v;
  return D3DVECTOR{v.x / length, v.y / length, v.z / length};
}

// What the layout supplies, by register.
struct LayoutContents {
  bool diffuse = false;
  bool specular = false;
  bool diffuseBytes = false;  // as D3DCOLOR
  bool specularBytes = false;
  bool indices = false;
  int weights = 0;
  int texcoordSize[kPipelineStages] = {};
};

// Counts the components of float types only, FLOAT2 giving 2. Types numbered above FLOAT4, such as
// colours and shorts, count as 0, which the callers treat as absent.
int Components(DWORD type) {
  return type <= D3DVSDT_FLOAT4 ? static_cast<int>(type - D3DVSDT_FLOAT1) + 1
                                : 0;
}

LayoutContents Inspect(const VertexDeclaration& layout) {
  LayoutContents contents;
  for (const VertexElement& element : layout.elements) {
    switch (element.reg) {
      case D3DVSDE_DIFFUSE:
        contents.diffuse = true;
        contents.diffuseBytes = element.type == D3DVSDT_D3DCOLOR;
        break;
      case D3DVSDE_SPECULAR:
        contents.specular = true;
        contents.specularBytes = element.type == D3DVSDT_D3DCOLOR;
        break;
      case D3DVSDE_BLENDINDICES:
        contents.indices = true;
        break;
      case D3DVSDE_BLENDWEIGHT:
        // Weights in a type that is not float count as 0, and BlendMatrices then turns blending
        // off.
        contents.weights = Components(element.type);
        break;
      case D3DVSDE_TEXCOORD0:
      case D3DVSDE_TEXCOORD1:
        // The two registers are consecutive, so the difference is the coordinate set, 0 or 1, and
        // stays within the array.
        contents.texcoordSize[element.reg - D3DVSDE_TEXCOORD0] =
            Components(element.type);
        break;
    }
  }
  return contents;
}

// Matrices mixed per vertex: weights + 1 for D3DVBF_1..3WEIGHTS (the last
// weight makes the sum 1), one for D3DVBF_0WEIGHTS with indices; 0 off.
int BlendMatrices(const DeviceState& state, const LayoutContents& contents,
                  bool indexed) {
  const DWORD mode = state.renderStates[D3DRS_VERTEXBLEND];
  // D3DVBF_0WEIGHTS is numerically above the other modes, so it must be handled before the range
  // check, which would turn it off.
  if (mode == D3DVBF_0WEIGHTS) return indexed ? 1 : 0;
  if (mode < D3DVBF_1WEIGHTS || mode > D3DVBF_3WEIGHTS) return 0;
  // The vertex may carry fewer weights than the mode asks for, and the smaller number wins:
  // D3DVBF_3WEIGHTS with two weights in the layout mixes 2 + 1 = 3 matrices.
  const int weights = std::min(static_cast<int>(mode), contents.weights);
  return weights > 0 ? weights + 1 : 0;
}

// A vertex colour is used only when the state names it and the layout supplies it. Otherwise the
// material's own colour stands in, so the shader is not sent to an attribute the vertex lacks.
std::int32_t MaterialSource(const DeviceState& state, D3DRENDERSTATETYPE type,
                            const LayoutContents& contents) {
  if (!state.renderStates[D3DRS_COLORVERTEX]) return D3DMCS_MATERIAL;
  const DWORD source = state.renderStates[type];
  if (source == D3DMCS_COLOR1 && contents.diffuse) return D3DMCS_COLOR1;
  if (source == D3DMCS_COLOR2 && contents.specular) return D3DMCS_COLOR2;
  return D3DMCS_MATERIAL;
}

void FillMaterial(const DeviceState& state, const LayoutContents& contents,
                  PipelineBlock& block) {
  const D3DMATERIAL8& material = state.material;
  Store(material.Diffuse, block.materialDiffuse);
  Store(material.Ambient, block.materialAmbient);
  Store(material.Specular, block.materialSpecular);
  // Must follow the Store above, which has just put the specular alpha in this place. The power
  // takes it over.
  block.materialSpecular[3] = material.Power;
  Store(material.Emissive, block.materialEmissive);
  Store(state.renderStates[D3DRS_AMBIENT], block.globalAmbient);
  // This order fixes the meaning of the components of materialSource: diffuse, ambient, specular,
  // emissive.
  const D3DRENDERSTATETYPE sources[] = {
      D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_AMBIENTMATERIALSOURCE,
      D3DRS_SPECULARMATERIALSOURCE, D3DRS_EMISSIVEMATERIALSOURCE};
  for (int i = 0; i < 4; ++i) {
    block.materialSource[i] = MaterialSource(state, sources[i], contents);
  }
}

void FillLights(const DeviceState& state, PipelineBlock& block) {
  unsigned count = 0;
  for (const LightSlot& slot : state.lights) {
    // Enabled lights are packed without gaps: with slots 0 and 3 on, they become entries 0 and 1.
    // Once kMaxActiveLights are taken, later slots are left out.
    if (!slot.enabled || count == kMaxActiveLights) continue;
    const D3DLIGHT8& light = slot.light;
    const D3DVECTOR position = TransformPoint(light.Position, state.view);
    // Normalized after the transform, because a view matrix with scaling would change the length.
    const D3DVECTOR direction =
        Normalized(TransformDirection(light.Direction, state.view));
    Store(position, static_cast<float>(light.Type), block.lightPosition[count]);
    Store(D3DVECTOR{-direction.x, -direction.y, -direction.z}, 0.0f,
          block.lightToward[count]);
    Store(light.Diffuse, block.lightDiffuse[count]);
    Store(light.Specular, block.lightSpecular[count]);
    Store(light.Ambient, block.lightAmbient[count]);
    Store(D3DVECTOR{light.Attenuation0, light.Attenuation1, light.Attenuation2},
          light.Range, block.lightAttenuation[count]);
    // Theta and Phi are whole cone angles, so the half angles are what a direction is measured
    // against. Their cosines can be compared with a dot product directly: a Phi of 90 degrees
    // gives cos 45, about 0.707.
    Store(D3DVECTOR{std::cos(light.Theta / 2), std::cos(light.Phi / 2),
                    light.Falloff},
          0.0f, block.lightCone[count]);
    ++count;
  }
  // Entries from this count on are not cleared and may hold lights of an earlier draw, so readers
  // must stop here.
  block.vertexMode[2] = static_cast<std::int32_t>(count);
}

// The table mode wins, and the vertex mode is asked only when there is no table mode and the
// vertices are still to be transformed. A pretransformed draw with just a linear vertex mode
// therefore gets its fog from the specular alpha.
FogMode ChooseFog(const DeviceState& state, bool pretransformed) {
  if (!state.renderStates[D3DRS_FOGENABLE]) return kFogOff;
  DWORD mode = state.renderStates[D3DRS_FOGTABLEMODE];
  if (mode == D3DFOG_NONE && !pretransformed) {
    mode = state.renderStates[D3DRS_FOGVERTEXMODE];
  }
  switch (mode) {
    case D3DFOG_EXP:
      return kFogExp;
    case D3DFOG_EXP2:
      return kFogExp2;
    case D3DFOG_LINEAR:
      return kFogLinear;
    default:
      return kFogFromSpecularAlpha;
  }
}

void FillFog(const DeviceState& state, bool pretransformed,
             PipelineBlock& block) {
  block.fogMode[0] = ChooseFog(state, pretransformed);
  block.fogMode[1] = state.renderStates[D3DRS_RANGEFOGENABLE] ? 1 : 0;
  Store(state.renderStates[D3DRS_FOGCOLOR], block.fogColor);
  block.fogRange[0] = FloatState(state, D3DRS_FOGSTART);
  block.fogRange[1] = FloatState(state, D3DRS_FOGEND);
  block.fogRange[2] = FloatState(state, D3DRS_FOGDENSITY);
}

bool ArgumentIsTexture(DWORD argument) {
  // The mask drops the modifier bits, so a complemented or alpha-replicated texture argument still
  // counts as the texture.
  return (argument & D3DTA_SELECTMASK) == D3DTA_TEXTURE;
}

bool StageSamples(const std::array<DWORD, kTextureStageStateCount>& stage) {
  const auto usesTexture = [&](DWORD op, DWORD arg1, DWORD arg2) {
    if (op == D3DTOP_DISABLE) return false;
    // These operations blend by the texture's alpha, so they sample even if neither argument names
    // the texture.
    if (op == D3DTOP_BLENDTEXTUREALPHA || op == D3DTOP_BLENDTEXTUREALPHAPM) {
      return true;
    }
    // An argument the operation ignores does not count: SELECTARG1 with the texture only in the
    // second argument samples nothing.
    const bool first = op != D3DTOP_SELECTARG2 && ArgumentIsTexture(arg1);
    const bool second = op != D3DTOP_SELECTARG1 && ArgumentIsTexture(arg2);
    return first || second;
  };
  return usesTexture(stage[D3DTSS_COLOROP], stage[D3DTSS_COLORARG1],
                     stage[D3DTSS_COLORARG2]) ||
         usesTexture(stage[D3DTSS_ALPHAOP], stage[D3DTSS_ALPHAARG1],
                     stage[D3DTSS_ALPHAARG2]);
}

void FillStages(const DeviceState& state, bool pretransformed,
                PipelineBlock& block) {
  int active = 0;
  for (unsigned s = 0; s < kPipelineStages; ++s) {
    const auto& stage = state.stageStates[s];
    // A stage counts only if all stages before it did, so the first disabled one ends the chain.
    // With stage 0 disabled and stage 1 modulating, the count stays 0.
    if (active == static_cast<int>(s) &&
        stage[D3DTSS_COLOROP] != D3DTOP_DISABLE) {
      ++active;
    }
    // The low 16 bits hold the coordinate set and the high 16 the way coordinates are generated:
    // 0x00020001 is set 1, generation 2. Pretransformed vertices have neither generation nor a
    // texture transform.
    const DWORD index = stage[D3DTSS_TEXCOORDINDEX];
    const DWORD generation = pretransformed ? 0 : index >> 16;
    const DWORD flags =
        pretransformed ? D3DTTFF_DISABLE : stage[D3DTSS_TEXTURETRANSFORMFLAGS];
    block.stageCoordinates[s][0] = static_cast<std::int32_t>(index & 0xFFFF);
    block.stageCoordinates[s][1] =
        generation <= 3 ? static_cast<std::int32_t>(generation) : 0;
    // The projection flag is a separate bit above the count, so it is taken off before the clamp
    // to 4: COUNT3 with PROJECTED gives 3 here and 1 in the next component.
    block.stageCoordinates[s][2] = static_cast<std::int32_t>(
        std::min<DWORD>(flags & ~D3DTTFF_PROJECTED, 4));
    block.stageCoordinates[s][3] = (flags & D3DTTFF_PROJECTED) ? 1 : 0;
    Store(state.textureTransforms[s], block.textureMatrix[s]);

    const auto asInt = [](DWORD v) { return static_cast<std::int32_t>(v); };
    block.stageColor[s][0] = asInt(stage[D3DTSS_COLOROP]);
    block.stageColor[s][1] = asInt(stage[D3DTSS_COLORARG1]);
    block.stageColor[s][2] = asInt(stage[D3DTSS_COLORARG2]);
    block.stageColor[s][3] = StageSamples(stage) ? 1 : 0;
    block.stageAlpha[s][0] = asInt(stage[D3DTSS_ALPHAOP]);
    block.stageAlpha[s][1] = asInt(stage[D3DTSS_ALPHAARG1]);
    block.stageAlpha[s][2] = asInt(stage[D3DTSS_ALPHAARG2]);
    block.stageAlpha[s][3] = 0;
  }
  block.pixelMode[0] = active;
  block.pixelMode[1] = state.renderStates[D3DRS_SPECULARENABLE] ? 1 : 0;
  // The comparison functions start at 1, which leaves 0 free to mean that the test is off.
  block.pixelMode[2] =
      state.renderStates[D3DRS_ALPHATESTENABLE]
          ? static_cast<std::int32_t>(state.renderStates[D3DRS_ALPHAFUNC])
          : 0;
  block.pixelMode[3] =
      static_cast<std::int32_t>(state.renderStates[D3DRS_ALPHAREF] & 0xFF);
  Store(state.renderStates[D3DRS_TEXTUREFACTOR], block.textureFactor);
}

// Where a channel of a single stage comes from, if it is one of the
// sources the short programs have: an unmodified diffuse (or current, the
// same at stage 0) or texture argument, the two multiplied, or for the
// colour the two added.
std::optional<StageSource> SourceOf(DWORD op, DWORD arg1, DWORD arg2,
                                    bool color) {
  // Arguments are compared whole, without masking. One with a modifier matches nothing here, and
  // the draw falls back to the full program.
  const auto source = [](DWORD argument) -> std::optional<StageSource> {
    if (argument == D3DTA_DIFFUSE || argument == D3DTA_CURRENT) {
      return kFromDiffuse;
    }
    if (argument == D3DTA_TEXTURE) return kFromTexel;
    return std::nullopt;
  };
  switch (op) {
    case D3DTOP_DISABLE:
      // With the channel off, the current colour passes through, and at stage 0 that is the
      // diffuse.
      return kFromDiffuse;
    case D3DTOP_SELECTARG1:
      return source(arg1);
    case D3DTOP_SELECTARG2:
      return source(arg2);
    case D3DTOP_MODULATE:
    case D3DTOP_ADD: {
      const auto first = source(arg1), second = source(arg2);
      // The short programs combine diffuse with texel. Diffuse times diffuse, or texel times
      // texel, is not among them.
      if (!first || !second || *first == *second) return std::nullopt;
      if (op == D3DTOP_MODULATE) return kFromProduct;
      return color ? std::optional(kFromSum) : std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// Whether the lean vertex shader gives the draw's result: transformed
// vertices, no blending or fog, and when lit no spot light or specular;
// the stages in use take their coordinates as the vertex gives them.
bool LeanVertices(const PipelineBlock& block) {
  // Reads the finished block and not the device state, so the modes, lights, fog and stages must
  // be filled in before.
  if (block.vertexMode[0] != 0 || block.vertexMode[3] != 0 ||
      block.fogMode[0] != kFogOff) {
    return false;
  }
  if (block.vertexMode[1] != 0) {
    if (block.lightingMode[3] != 0) return false;
    // The light count is written only for lit draws, so it may be read only inside this branch.
    for (int light = 0; light < block.vertexMode[2]; ++light) {
      if (block.lightPosition[light][3] == float{D3DLIGHT_SPOT}) return false;
    }
  }
  for (int stage = 0; stage < block.pixelMode[0]; ++stage) {
    const std::int32_t* coordinates = block.stageCoordinates[stage];
    if (coordinates[1] != 0 || coordinates[2] != 0 || coordinates[3] != 0) {
      return false;
    }
  }
  return true;
}

// Picks a single-stage fragment program when one gives the draw's result (at
// most stage 0 in use, no specular, alpha test or projected coordinates),
// and the lean vertex shader when it does.
void ChooseProgram(const DeviceState& state, PipelineBlock& block) {
  const auto& stage = state.stageStates[0];
  const bool plain = block.pixelMode[0] <= 1 && block.pixelMode[1] == 0 &&
                     block.pixelMode[2] == 0 &&
                     block.stageCoordinates[0][3] == 0;
  const bool stageOn = block.pixelMode[0] == 1;
  // With stage 0 off, its arguments are passed but ignored: D3DTOP_DISABLE makes both channels
  // come from the diffuse.
  const auto color =
      SourceOf(stageOn ? stage[D3DTSS_COLOROP] : D3DTOP_DISABLE,
               stage[D3DTSS_COLORARG1], stage[D3DTSS_COLORARG2], true);
  const auto alpha =
      SourceOf(stageOn ? stage[D3DTSS_ALPHAOP] : D3DTOP_DISABLE,
               stage[D3DTSS_ALPHAARG1], stage[D3DTSS_ALPHAARG2], false);
  // 0 is the full fragment program and the variants follow from 1. The optionals are read only
  // once both are known to hold a source.
  const int fragment =
      plain && color && alpha
          ? 1 + SingleStageVariant(*color, *alpha, block.fogMode[0] != kFogOff)
          : 0;
  block.program[0] = ProgramNumber(fragment, LeanVertices(block));
}

void FillTransforms(const DeviceState& state, PipelineBlock& block) {
  // Uses the first world matrix alone. The matrices for vertex blending are made one at a time by
  // MakeBlendMatrix.
  const D3DMATRIX worldView = Multiply(state.world[0], state.view);
  Store(worldView, block.worldView);
  Store(NormalMatrix(worldView), block.normalMatrix);
  Store(state.projection, block.projection);
}

}  // namespace

// Fills only what the draw needs. Transforms are skipped for pretransformed vertices, and material
// and lights for unlit ones, so those fields keep what the block held before. The modes in
// vertexMode tell which are valid.
void FillPipelineBlock(const DeviceState& state,
                       const VertexDeclaration& layout, PipelineBlock& block) {
  const bool pretransformed = layout.pretransformed;
  const LayoutContents contents = Inspect(layout);
  const D3DVIEWPORT8& viewport = state.viewport;
  block.viewport[0] = static_cast<float>(viewport.X);
  block.viewport[1] = static_cast<float>(viewport.Y);
  block.viewport[2] = static_cast<float>(viewport.Width);
  block.viewport[3] = static_cast<float>(viewport.Height);

  const bool lighting =
      !pretransformed && state.renderStates[D3DRS_LIGHTING] != FALSE;
  // Needs both the state and indices in the vertex. With either missing, D3DVBF_0WEIGHTS means no
  // blending.
  const bool indexed =
      state.renderStates[D3DRS_INDEXEDVERTEXBLENDENABLE] && contents.indices;
  block.vertexMode[0] = pretransformed ? 1 : 0;
  block.vertexMode[1] = lighting ? 1 : 0;
  block.vertexMode[3] =
      pretransformed ? 0 : BlendMatrices(state, contents, indexed);
  block.lightingMode[0] = indexed ? 1 : 0;
  block.lightingMode[1] = state.renderStates[D3DRS_NORMALIZENORMALS] ? 1 : 0;
  block.lightingMode[2] = state.renderStates[D3DRS_LOCALVIEWER] ? 1 : 0;
  block.lightingMode[3] = state.renderStates[D3DRS_SPECULARENABLE] ? 1 : 0;
  for (unsigned set = 0; set < kPipelineStages; ++set) {
    block.texcoordSize[set] = contents.texcoordSize[set];
  }
  block.vertexColors[0] = contents.diffuseBytes ? 1 : 0;
  block.vertexColors[1] = contents.specularBytes ? 1 : 0;

  if (!pretransformed) FillTransforms(state, block);
  if (lighting) {
    FillMaterial(state, contents, block);
    FillLights(state, block);
  }
  FillFog(state, pretransformed, block);
  FillStages(state, pretransformed, block);
  // Comes last because it judges the draw by the modes, lights, fog and stages written above.
  ChooseProgram(state, block);
}

BlendMatrix MakeBlendMatrix(const D3DMATRIX& world, const D3DMATRIX& view) {
  BlendMatrix out{};
  const D3DMATRIX worldView = Multiply(world, view);
  Store(worldView, out.worldView);
  const D3DMATRIX normal = NormalMatrix(worldView);
  for (int row = 0; row < 3; ++row) {
    // Copies each row whole, four floats at offsets 0, 4 and 8, so that every row fills one texel.
    // The fourth row is left out.
    std::memcpy(&out.normal[row * 4], normal.m[row], 4 * sizeof(float));
  }
  return out;
}
