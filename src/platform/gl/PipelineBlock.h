// The values the fixed-function shaders read for one draw, laid out as the
// shaders' std140 uniform block, and worked out from the device state and
// the draw's vertex layout.
#pragma once

#include <cstdint>

#include "platform/d3d/DeviceState.h"

constexpr unsigned kMaxActiveLights = 8;
// Texture stages and texture coordinate sets the pipeline runs.
constexpr unsigned kPipelineStages = 2;

// Matrices reach the shaders transposed (GLSL reads the rows of an
// interface matrix as columns), so `matrix * v` there is the row-vector
// product v M.
struct PipelineBlock {
  float worldView[16];
  float projection[16];
  float normalMatrix[16];  // inverse transpose of worldView's 3 x 3 part
  float textureMatrix[kPipelineStages][16];
  float viewport[4];  // x, y, width, height in pixels
  float materialDiffuse[4];
  float materialAmbient[4];
  float materialSpecular[4];  // w: power
  float materialEmissive[4];
  float globalAmbient[4];
  float fogColor[4];
  float fogRange[4];  // start, end, density
  float textureFactor[4];
  // Per enabled light, in camera space. position.w: light type;
  // toLight: unit vector opposite the light's direction.
  float lightPosition[kMaxActiveLights][4];
  float lightToward[kMaxActiveLights][4];
  float lightDiffuse[kMaxActiveLights][4];
  float lightSpecular[kMaxActiveLights][4];
  float lightAmbient[kMaxActiveLights][4];
  float lightAttenuation[kMaxActiveLights][4];  // a0, a1, a2, range
  float lightCone[kMaxActiveLights][4];  // cos(theta/2), cos(phi/2), falloff
  // x: pretransformed, y: lighting, z: lights in use, w: blend matrices
  // (0: no blending).
  std::int32_t vertexMode[4];
  // x: indexed blending, y: normalize normals, z: local viewer,
  // w: specular lighting.
  std::int32_t lightingMode[4];
  // Diffuse, ambient, specular, emissive: 0 material, 1 vertex diffuse,
  // 2 vertex specular.
  std::int32_t materialSource[4];
  // x: FogMode below, y: range-based distance.
  std::int32_t fogMode[4];
  // Components of texture coordinate sets 0 and 1 in the vertex (0: absent).
  std::int32_t texcoordSize[4];
  // Per stage: x: coordinate set, y: generation (TCI value >> 16),
  // z: transformed components (0: no transform), w: projected.
  std::int32_t stageCoordinates[kPipelineStages][4];
  // Per stage: x: op, y: arg1, z: arg2, w: samples its texture.
  std::int32_t stageColor[kPipelineStages][4];
  std::int32_t stageAlpha[kPipelineStages][4];
  // x: stages in use, y: add specular, z: alpha test function (0: off),
  // w: alpha reference.
  std::int32_t pixelMode[4];
  // x: the number of the program that draws (ProgramNumber in
  // PipelineShaders.h).
  std::int32_t program[4];
  // x: diffuse, y: specular colour arrives as bytes blue, green, red,
  // alpha (D3DCOLOR), which the vertex shader puts in order.
  std::int32_t vertexColors[4];
};
static_assert(sizeof(PipelineBlock) % 16 == 0);

// Fog as the shaders apply it.
enum FogMode : std::int32_t {
  kFogOff = 0,
  kFogExp = 1,
  kFogExp2 = 2,
  kFogLinear = 3,
  kFogFromSpecularAlpha = 4,
};

void FillPipelineBlock(const DeviceState& state,
                       const VertexDeclaration& layout, PipelineBlock& block);

// World matrix i times view, and the normal matrix of that product, as the
// blending shader reads them: eight vec4 texels per matrix.
constexpr unsigned kTexelsPerBlendMatrix = 8;
struct BlendMatrix {
  float worldView[16];
  float normal[12];  // three rows of the normal matrix
  float unused[4];
};
static_assert(sizeof(BlendMatrix) == kTexelsPerBlendMatrix * 16);
BlendMatrix MakeBlendMatrix(const D3DMATRIX& world, const D3DMATRIX& view);
