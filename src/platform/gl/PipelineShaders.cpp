// The fixed-function pipeline in GLSL. Conventions of the interface the
// shaders reproduce: row vectors (matrices arrive transposed, see
// PipelineBlock), camera space looking down +z, clip depth 0..w, pixel
// centres on integer coordinates, and texture coordinate sets widened with a
// 1 after their last component.
#include "platform/gl/PipelineShaders.h"

#include "platform/gl/GlApi.h"

namespace {

// GLSL ES 3.00 accepts #version only on the very first line of a shader, so a prelude has to lead
// the joined source, ahead of the other pieces, whose raw strings open with a line break. This one
// sets no precisions: desktop GLSL accepts such qualifiers but gives them no effect.
constexpr char kCore[] = "#version 330 core\n";
// Everything at full precision, as on the desktop.
constexpr char kEs[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n";

}  // namespace

// The precision lines in kEs are needed in ES: its fragment language has no default precision for
// float, and sampler2D defaults to lowp, too coarse for the matrices read from blendMatrices. The
// header's extern declaration gives this const pointer external linkage; without that include it
// would stay local to this file.
const char* const kEsPrelude = kEs;
// SHOW_GL_ES stands in an ordinary expression, not in an #if, so leaving it undefined stops the
// build instead of quietly choosing desktop GLSL.
const char* const kPipelinePrelude = SHOW_GL_ES ? kEs : kCore;

// The block has no instance name, so both shader stages read its members as plain globals. Every
// member is a mat4, a four-component vector or an array of these, so std140 adds no padding: four
// matrices and textureMatrix[2] fill bytes 0 to 319, viewport starts at 320, lightPosition at 464,
// vertexMode at 1360, and the block ends at 1584. Adding, resizing or reordering a member moves
// all that follow, and the data bound to the block must move with them. The light arrays hold
// eight entries, so the light count in vertexMode.z must not exceed 8.
const char* const kPipelineHeader = R"(
layout(std140) uniform Pipeline {
  mat4 worldView;
  mat4 projection;
  mat4 normalMatrix;
  mat4 textureMatrix[2];
  vec4 viewport;
  vec4 materialDiffuse;
  vec4 materialAmbient;
  vec4 materialSpecular;
  vec4 materialEmissive;
  vec4 globalAmbient;
  vec4 fogColor;
  vec4 fogRange;
  vec4 textureFactor;
  vec4 lightPosition[8];
  vec4 lightToward[8];
  vec4 lightDiffuse[8];
  vec4 lightSpecular[8];
  vec4 lightAmbient[8];
  vec4 lightAttenuation[8];
  vec4 lightCone[8];
  ivec4 vertexMode;
  ivec4 lightingMode;
  ivec4 materialSource;
  ivec4 fogMode;
  ivec4 texcoordSize;
  ivec4 stageCoordinates[2];
  ivec4 stageColor[2];
  ivec4 stageAlpha[2];
  ivec4 pixelMode;
  ivec4 program;
  ivec4 vertexColors;
};
)";

const char* const kPipelineVertexShader = R"(
// A lean build leaves out what a lean draw does not use (LeanVertices in
// PipelineBlock tells which draws are): screen vertices, vertex blending,
// spot lights, specular light, coordinate generation, texture transforms and
// fog. The rest is the same code, so a lean draw gets the same result.
#ifndef LEAN_VERTICES
#define LEAN_VERTICES 0
#endif

layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec4 inWeights;
layout(location = 2) in vec4 inIndices;
layout(location = 3) in vec3 inNormal;
layout(location = 4) in vec4 vertexDiffuse;
layout(location = 5) in vec4 vertexSpecular;
layout(location = 6) in vec4 inTexcoord0;
layout(location = 7) in vec4 inTexcoord1;

// Per world matrix: four texels of world * view, three of its normal matrix,
// one unused, in a row.
uniform sampler2D blendMatrices;

// The vertex's colours as red, green, blue, alpha; main sets them first.
vec4 inDiffuse;
vec4 inSpecular;

out vec4 diffuseColor;
out vec4 specularColor;
out vec3 stageCoord0;
out vec3 stageCoord1;
out float fogFactor;

const int kLightSpot = 2;
const int kLightDirectional = 3;

vec4 blendTexel(int t) { return texelFetch(blendMatrices, ivec2(t, 0), 0); }

mat4 blendWorldView(int matrix) {
  int t = matrix * 8;
  return mat4(blendTexel(t), blendTexel(t + 1), blendTexel(t + 2),
              blendTexel(t + 3));
}

mat3 blendNormal(int matrix) {
  int t = matrix * 8 + 4;
  return mat3(blendTexel(t).xyz, blendTexel(t + 1).xyz, blendTexel(t + 2).xyz);
}

// Position and normal in camera space. With blending, the last weight is
// one minus the others.
void toCameraSpace(out vec3 position, out vec3 normal) {
  vec4 p = vec4(inPosition.xyz, 1.0);
  int matrices = LEAN_VERTICES != 0 ? 0 : vertexMode.w;
  if (matrices == 0) {
    position = (worldView * p).xyz;
    normal = mat3(normalMatrix) * inNormal;
    return;
  }
#if !LEAN_VERTICES
  position = vec3(0.0);
  normal = vec3(0.0);
  float used = 0.0;
  for (int i = 0; i < matrices; ++i) {
    float weight = i == matrices - 1 ? 1.0 - used : inWeights[i];
    used += weight;
    int matrix = lightingMode.x != 0 ? int(inIndices[i]) : i;
    position += weight * (blendWorldView(matrix) * p).xyz;
    normal += weight * (blendNormal(matrix) * inNormal);
  }
#endif
}

vec4 materialColor(int source, vec4 material) {
  if (source == 1) return inDiffuse;
  if (source == 2) return inSpecular;
  return material;
}

float spotFactor(int i, vec3 toLight) {
  float rho = dot(lightToward[i].xyz, toLight);
  vec4 cone = lightCone[i];
  if (rho > cone.x) return 1.0;
  if (rho <= cone.y) return 0.0;
  return pow((rho - cone.y) / (cone.x - cone.y), cone.z);
}

// Colour = emissive + ambient * (global ambient + sum of light ambients)
//        + diffuse * sum(light diffuse * max(N.L, 0)),
// specular = specular * sum(light specular * (N.H)^power), every light term
// scaled by its attenuation 1 / (a0 + a1 d + a2 d^2) (and spot factor);
// point and spot lights do not reach beyond their range.
void light(vec3 position, vec3 normal, out vec4 diffuse, out vec4 specular) {
  vec4 md = materialColor(materialSource.x, materialDiffuse);
  vec4 ma = materialColor(materialSource.y, materialAmbient);
  vec4 ms = materialColor(materialSource.z, vec4(materialSpecular.rgb, 1.0));
  vec4 me = materialColor(materialSource.w, materialEmissive);
  float power = materialSpecular.w;
  vec3 toEye = lightingMode.z != 0 ? normalize(-position) : vec3(0.0, 0.0, -1.0);
  vec3 ambientSum = vec3(0.0);
  vec3 diffuseSum = vec3(0.0);
  vec3 specularSum = vec3(0.0);
  for (int i = 0; i < vertexMode.z; ++i) {
    int type = int(lightPosition[i].w);
    vec3 toLight = lightToward[i].xyz;
    float attenuation = 1.0;
    if (type != kLightDirectional) {
      vec3 offset = lightPosition[i].xyz - position;
      float distance = length(offset);
      vec4 a = lightAttenuation[i];
      if (distance > a.w) continue;
      toLight = distance > 0.0 ? offset / distance : vec3(0.0);
      float falling = a.x + a.y * distance + a.z * distance * distance;
      attenuation = falling > 0.0 ? 1.0 / falling : 1.0;
#if !LEAN_VERTICES
      if (type == kLightSpot) attenuation *= spotFactor(i, toLight);
#endif
    }
    ambientSum += attenuation * lightAmbient[i].rgb;
    diffuseSum +=
        attenuation * max(dot(normal, toLight), 0.0) * lightDiffuse[i].rgb;
#if !LEAN_VERTICES
    if (lightingMode.w != 0) {
      float nh = dot(normal, normalize(toEye + toLight));
      float shine = nh > 0.0 ? pow(nh, power) : 0.0;
      specularSum += attenuation * shine * lightSpecular[i].rgb;
    }
#endif
  }
  diffuse.rgb = me.rgb + ma.rgb * (globalAmbient.rgb + ambientSum) +
                md.rgb * diffuseSum;
  diffuse.a = md.a;
  specular = vec4(ms.rgb * specularSum, 1.0);
  diffuse = clamp(diffuse, 0.0, 1.0);
  specular = clamp(specular, 0.0, 1.0);
}

// A coordinate set as a four-component vector: a 1 follows the last
// component the vertex gives, the rest are 0.
vec4 texcoordSet(int set) {
  vec4 t = set == 0 ? inTexcoord0 : (set == 1 ? inTexcoord1 : vec4(0.0));
  int size = set < 2 ? texcoordSize[set] : 0;
  if (size == 1) return vec4(t.x, 1.0, 0.0, 0.0);
  if (size == 2) return vec4(t.xy, 1.0, 0.0);
  if (size == 3) return vec4(t.xyz, 1.0);
  if (size == 4) return t;
  return vec4(0.0);
}

// (s, t, q): the stage looks up (s / q, t / q).
vec3 stageCoordinate(int stage, vec3 position, vec3 normal) {
  ivec4 mode = stageCoordinates[stage];
#if LEAN_VERTICES
  return vec3(texcoordSet(mode.x).xy, 1.0);
#else
  vec4 source;
  if (mode.y == 1) {
    source = vec4(normal, 1.0);
  } else if (mode.y == 2) {
    source = vec4(position, 1.0);
  } else if (mode.y == 3) {
    vec3 toEye = lightingMode.z != 0 ? normalize(-position)
                                     : vec3(0.0, 0.0, -1.0);
    source = vec4(2.0 * dot(toEye, normal) * normal - toEye, 1.0);
  } else {
    source = texcoordSet(mode.x);
  }
  if (mode.z == 0) return vec3(source.xy, 1.0);
  vec4 moved = textureMatrix[stage] * source;
  return vec3(moved.xy, mode.w != 0 ? moved[mode.z - 1] : 1.0);
#endif
}

// 1: no fog, 0: all fog.
float fog(vec3 position) {
  int mode = LEAN_VERTICES != 0 ? 0 : fogMode.x;
  if (mode == 0) return 1.0;
  if (mode == 4) return inSpecular.a;
  float d = fogMode.y != 0 ? length(position) : position.z;
  if (mode == 3) {
    float span = fogRange.y - fogRange.x;
    if (span == 0.0) return d < fogRange.y ? 1.0 : 0.0;
    return clamp((fogRange.y - d) / span, 0.0, 1.0);
  }
  float density = fogRange.z * d;
  return clamp(exp(mode == 1 ? -density : -density * density), 0.0, 1.0);
}

void main() {
  inDiffuse = vertexColors.x != 0 ? vertexDiffuse.bgra : vertexDiffuse;
  inSpecular = vertexColors.y != 0 ? vertexSpecular.bgra : vertexSpecular;
#if !LEAN_VERTICES
  if (vertexMode.x != 0) {
    // Screen pixels, depth 0..1 and 1/w.
    float w = inPosition.w > 0.0 ? 1.0 / inPosition.w : 1.0;
    vec2 ndc = vec2((inPosition.x + 0.5 - viewport.x) / viewport.z,
                    (inPosition.y + 0.5 - viewport.y) / viewport.w);
    gl_Position =
        vec4(ndc.x * 2.0 - 1.0, 1.0 - ndc.y * 2.0, inPosition.z * 2.0 - 1.0,
             1.0) * w;
    diffuseColor = inDiffuse;
    specularColor = inSpecular;
    stageCoord0 = vec3(texcoordSet(stageCoordinates[0].x).xy, 1.0);
    stageCoord1 = vec3(texcoordSet(stageCoordinates[1].x).xy, 1.0);
    fogFactor = fog(vec3(0.0));
    return;
  }
#endif
  vec3 position;
  vec3 normal;
  toCameraSpace(position, normal);
  if (lightingMode.y != 0 && dot(normal, normal) > 0.0) {
    normal = normalize(normal);
  }
  vec4 clip = projection * vec4(position, 1.0);
  clip.x += clip.w / viewport.z;
  clip.y -= clip.w / viewport.w;
  clip.z = 2.0 * clip.z - clip.w;
  gl_Position = clip;
  if (vertexMode.y != 0) {
    light(position, normal, diffuseColor, specularColor);
  } else {
    diffuseColor = inDiffuse;
    specularColor = inSpecular;
  }
  stageCoord0 = stageCoordinate(0, position, normal);
  stageCoord1 = stageCoordinate(1, position, normal);
  fogFactor = fog(position);
}
)";

const char* const kPipelineFragmentShader = R"(
in vec4 diffuseColor;
in vec4 specularColor;
in vec3 stageCoord0;
in vec3 stageCoord1;
in float fogFactor;

uniform sampler2D stageTexture0;
uniform sampler2D stageTexture1;

out vec4 fragColor;

const int kOpDisable = 1;

vec4 argument(int arg, vec4 current, vec4 texel) {
  int which = arg & 15;
  vec4 value = vec4(1.0);
  if (which == 0) value = diffuseColor;
  else if (which == 1) value = current;
  else if (which == 2) value = texel;
  else if (which == 3) value = textureFactor;
  else if (which == 4) value = specularColor;
  if ((arg & 16) != 0) value = 1.0 - value;
  if ((arg & 32) != 0) value = value.aaaa;
  return value;
}

vec4 operate(int op, vec4 a, vec4 b, vec4 current, vec4 texel) {
  switch (op) {
    case 3: return b;
    case 4: return a * b;
    case 5: return 2.0 * a * b;
    case 6: return 4.0 * a * b;
    case 7: return a + b;
    case 8: return a + b - 0.5;
    case 9: return 2.0 * (a + b - 0.5);
    case 10: return a - b;
    case 11: return a + b - a * b;
    case 12: return mix(b, a, diffuseColor.a);
    case 13: return mix(b, a, texel.a);
    case 14: return mix(b, a, textureFactor.a);
    case 15: return a + b * (1.0 - texel.a);
    case 16: return mix(b, a, current.a);
    case 18: return vec4(a.rgb + a.a * b.rgb, a.a);
    case 19: return vec4(a.rgb * b.rgb + a.a, a.a);
    case 20: return vec4((1.0 - a.a) * b.rgb + a.rgb, a.a);
    case 21: return vec4((1.0 - a.rgb) * b.rgb + a.a, a.a);
    case 24: return vec4(4.0 * dot(a.rgb - 0.5, b.rgb - 0.5));
    default: return a;
  }
}

bool alphaPasses(int function, float alpha) {
  int a = int(alpha * 255.0 + 0.5);
  int reference = pixelMode.w;
  switch (function) {
    case 1: return false;
    case 2: return a < reference;
    case 3: return a == reference;
    case 4: return a <= reference;
    case 5: return a > reference;
    case 6: return a != reference;
    case 7: return a >= reference;
    default: return true;
  }
}

void main() {
  vec4 current = diffuseColor;
  for (int s = 0; s < pixelMode.x; ++s) {
    vec4 texel = vec4(1.0);
    if (stageColor[s].w != 0) {
      if (s == 0) {
        texel = texture(stageTexture0, stageCoord0.xy / stageCoord0.z);
      } else {
        texel = texture(stageTexture1, stageCoord1.xy / stageCoord1.z);
      }
    }
    ivec4 c = stageColor[s];
    ivec4 a = stageAlpha[s];
    vec3 color = operate(c.x, argument(c.y, current, texel),
                         argument(c.z, current, texel), current, texel).rgb;
    float alpha = current.a;
    if (a.x != kOpDisable) {
      alpha = operate(a.x, argument(a.y, current, texel),
                      argument(a.z, current, texel), current, texel).a;
    }
    current = clamp(vec4(color, alpha), 0.0, 1.0);
  }
  if (pixelMode.y != 0) current.rgb = min(current.rgb + specularColor.rgb, 1.0);
  if (fogMode.x != 0) {
    current.rgb = mix(fogColor.rgb, current.rgb, clamp(fogFactor, 0.0, 1.0));
  }
  if (pixelMode.z != 0 && !alphaPasses(pixelMode.z, current.a)) discard;
  fragColor = current;
}
)";

// Belongs after the prelude, since #version must come first, and before the vertex shader, whose
// #ifndef then skips its default of 0. Placed later, it would come too late for the #if blocks and
// clash with that default.
const char* const kLeanVerticesDefinition = "#define LEAN_VERTICES 1\n";

// Undoes SingleStageVariant and writes the matching shader. Variant 19 is 12 + 2 * 3 + 1: fogged,
// colour from the product, alpha from the texel. The valid range is 0 to 23; a negative variant
// would index outside kSources. The inputs are a subset of the vertex shader's outputs, which GLSL
// allows as long as the names and types of those declared agree.
std::string SingleStageFragmentShader(int variant) {
  // The order must follow the StageSource values, which index this table. Each entry is a vec4
  // expression, so either .rgb or .a can be taken from it. With inputs in 0..1 only the sum can
  // exceed 1, hence its min, which stands for the general shader's clamp after a stage.
  const char* const kSources[kColorSources] = {
      "diffuseColor", "texel", "texel * diffuseColor",
      "min(texel + diffuseColor, 1.0)"};
  // The upper half of the numbers, 12 to 23, repeats the lower half with fog added.
  const bool fogged = variant >= kUnfoggedVariants;
  // Evaluated left to right: the remainder drops the fog offset, then the division gives the
  // colour source. For 19 that is 19 % 12 = 7 and 7 / 3 = 2; the largest result, 11 / 3 = 3, is
  // the last entry.
  const std::string color =
      kSources[variant % kUnfoggedVariants / kAlphaSources];
  // The fog offset needs no removing here because 12 is a multiple of 3: 19 % 3 and 7 % 3 are both
  // 1. The result stays within 0..2, so alpha never takes the sum.
  const std::string alpha = kSources[variant % kAlphaSources];
  // The parentheses around each source make .rgb and .a apply to the whole expression: variant 19
  // yields vec4((texel * diffuseColor).rgb, (texel).a). The lookup uses stageCoord0.xy without
  // dividing by its third component, so these programs suit only draws where that is 1. Fog mixes
  // the colour alone and leaves alpha as the stage made it.
  return std::string(R"(
in vec4 diffuseColor;
in vec3 stageCoord0;
in float fogFactor;

uniform sampler2D stageTexture0;

out vec4 fragColor;

void main() {
  vec4 texel = texture(stageTexture0, stageCoord0.xy);
  fragColor = vec4(()") +
         color + ").rgb, (" + alpha + ").a);\n" +
         (fogged ? "  fragColor.rgb = mix(fogColor.rgb, fragColor.rgb, "
                   "clamp(fogFactor, 0.0, 1.0));\n"
                 : "") +
         "}\n";
}
