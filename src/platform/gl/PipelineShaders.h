// GLSL sources of the fixed-function pipeline: a vertex shader built in full
// or lean, and the fragment shaders, the general one and short ones for a
// single stage (PipelineBlock says which apply to a draw). A software
// rasteriser runs every branch of a shader for every vertex and pixel, so
// the short forms matter there.
#pragma once

#include <string>

// Fixed attribute locations, by vertex register.
enum PipelineAttribute : unsigned {
  kAttributePosition = 0,
  kAttributeWeights = 1,
  kAttributeIndices = 2,
  kAttributeNormal = 3,
  kAttributeDiffuse = 4,
  kAttributeSpecular = 5,
  kAttributeTexcoord0 = 6,
  kAttributeTexcoord1 = 7,
  kAttributeCount = 8,
};

// Texture units: the stages' textures, then the blend matrices, then the
// window overlay's picture (a unit no sampler object is bound to).
constexpr unsigned kBlendMatrixUnit = 2;
constexpr unsigned kOverlayUnit = 3;
constexpr unsigned kPipelineBlockBinding = 0;

// Every shader begins with the prelude of its target's language, GLSL 3.30
// core natively and GLSL ES 3.00 for WebGL2 (kPipelinePrelude is this
// build's; kEsPrelude the web build's, which desktop GL compiles too), then
// the uniform block.
extern const char* const kEsPrelude;
extern const char* const kPipelinePrelude;
extern const char* const kPipelineHeader;
extern const char* const kPipelineVertexShader;
// Put before kPipelineVertexShader, builds it lean.
extern const char* const kLeanVerticesDefinition;
extern const char* const kPipelineFragmentShader;

// The common case of one stage whose colour and alpha each come from the
// diffuse colour, the texel or their product (the colour also from their
// clamped sum), with nothing after the stage but fog: short fragment
// programs, one per pair of sources with and without fog, run it much faster
// than the general one on a software rasteriser.
enum StageSource : int {
  kFromDiffuse = 0,
  kFromTexel = 1,
  kFromProduct = 2,
  kFromSum = 3,  // colour only
};
constexpr int kColorSources = 4;
constexpr int kAlphaSources = 3;
constexpr int kUnfoggedVariants = kColorSources * kAlphaSources;
constexpr int kSingleStageVariants = 2 * kUnfoggedVariants;
constexpr int SingleStageVariant(StageSource color, StageSource alpha,
                                 bool fogged) {
  return color * kAlphaSources + alpha + (fogged ? kUnfoggedVariants : 0);
}
// The fragment shader of a variant, without the prelude and header.
std::string SingleStageFragmentShader(int variant);

// The programs, numbered: the full vertex shader with the general fragment
// shader (0) and with each single-stage variant (1 + variant); then the lean
// vertex shader with the same, as far as the unfogged variants (a lean draw
// has no fog).
constexpr int kFullPrograms = 1 + kSingleStageVariants;
constexpr int kLeanPrograms = 1 + kUnfoggedVariants;
constexpr int kPipelinePrograms = kFullPrograms + kLeanPrograms;
// `fragment`: 0 for the general fragment shader, else 1 + variant.
constexpr int ProgramNumber(int fragment, bool lean) {
  return lean ? kFullPrograms + fragment : fragment;
}
