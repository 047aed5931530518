// The GL device's fixed-function pipeline on transformed geometry: lights,
// fog, texture stages, coordinate generation and vertex blending, each
// compared with the colour its formula gives.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "ColorDistance.h"
#include "GlDeviceFixture.h"
#include "engine/scene/TweenDeclaration.h"
#include "platform/gl/PipelinePrograms.h"

namespace {

using test_support::ColorNear;

// Draws small shapes through the device's fixed-function pipeline and compares pixels of the
// presented frame with colours worked out by formula. SetUp in GlPipelineTest gives a black frame
// with culling off; a test then sets transforms, lights, fog or texture stages, draws with
// drawSquare, a screen rectangle or its own vertices, and reads the result through presentAndRead.
// Expected colours are kept as fractions in Color and turned into pixels by ToPixel. Device state
// lasts from one case of a loop to the next, so whatever differs between cases has to be set again
// inside the loop.
struct Color {
  float r, g, b;
};

// Clamps before rounding, so a sum such as 1.25 gives 255 instead of spilling into the next
// channel. Halves round away from zero: 0.5 is 127.5 and becomes 0x80. Alpha is fixed at 0xFF;
// callers that need another value mask the top byte.
std::uint32_t ToPixel(Color c) {
  const auto channel = [](float v) {
    return static_cast<std::uint32_t>(
        std::lround(std::clamp(v, 0.f, 1.f) * 255.0f));
  };
  return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Render states take a DWORD, and the fog states read it as the bit pattern of a float. A plain
// conversion would turn 0.5 into 0.
DWORD FloatBits(float value) { return std::bit_cast<DWORD>(value); }

// Direct3D multiplies row vectors from the left, so the offset belongs in the fourth row: x
// becomes x + _41.
D3DMATRIX Translation(float x, float y, float z) {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  m._41 = x;
  m._42 = y;
  m._43 = z;
  return m;
}

// Texture coordinates from a generated vector v: ((v + 1) / 2), first two.
D3DMATRIX HalfShift() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = 0.5f;
  // The offset is in the fourth row because a generated three-part vector is extended with a 1.
  // For example, 0.6 becomes 0.6 * 0.5 + 0.5 = 0.8.
  m._41 = m._42 = m._43 = 0.5f;
  m._44 = 1.0f;
  return m;
}

// The fields follow the order the vertex format lays down, and sizeof serves as the stride, so a
// field added or moved here breaks the draws. The format carries no colour, which is why unlit
// squares come out white.
struct MeshVertex {  // D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

// With world, view and projection the identity, positions are clip
// coordinates: the centre of the frame is (0, 0), camera depth is z.
class GlPipelineTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    // With culling off, the winding of a square cannot make it vanish.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Opaque black is the background that the tests look for beside their shapes. Depth 1 is the
    // far end, so squares at 0.5 lie in front of it.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000,
                  1.0f, 0);
  }

  // A small square around (x, y) at depth z with one normal.
  void drawSquare(float x, float y, float z, D3DVECTOR normal,
                  float half = 0.02f) {
    MeshVertex quad[4];
    // Bit 0 of the corner picks right over left and bit 1 picks bottom over top, which gives upper
    // left, upper right, lower left, lower right: the order a two-triangle strip needs.
    for (int corner = 0; corner < 4; ++corner) {
      const float dx = (corner & 1) ? half : -half;
      const float dy = (corner & 2) ? -half : half;
      // All corners share the texture coordinate (0.5, 0.5), so the square shows one spot of a
      // texture unless the coordinates are generated.
      quad[corner] = MeshVertex{x + dx,   y + dy,   z,    normal.x,
                                normal.y, normal.z, 0.5f, 0.5f};
    }
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    // A failed assertion leaves only this helper; the calling test carries on to its own pixel
    // check.
    ASSERT_EQ(
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]),
        D3D_OK);
  }

  // Presents the frame as well as reading it, so call it once per draw. A test that looks at
  // several pixels keeps the result of presentAndRead instead.
  std::uint32_t centre() { return PixelAt(presentAndRead(), 400, 300); }
};

TEST_F(GlPipelineTest, WorldViewProjectionPlaceAPointOnItsPixel) {
  // A left-handed perspective: 90 degrees high, 4:3, depth 1..100.
  D3DMATRIX projection{};
  // The 4:3 shape makes _11 three quarters of _22, which is 1 for a half angle of 45 degrees.
  projection._11 = 0.75f;
  projection._22 = 1.0f;
  // Together with _43 this maps depth 1 to 0 and depth 100 to 1, after the division by w, into
  // which _34 copies the camera depth. At depth 100: (10000 - 100) / 99 / 100 = 1.
  projection._33 = 100.0f / 99.0f;
  projection._34 = 1.0f;
  projection._43 = -100.0f / 99.0f;
  const D3DMATRIX world = Translation(1.0f, -0.5f, 0.0f);
  const D3DMATRIX view = Translation(0.0f, 0.0f, 5.0f);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetTransform(D3DTS_WORLD, &world);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  // The second argument is left at its default, the current colour, which at stage 0 is the
  // diffuse colour. No texture is needed.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  // Half a side of 0.05 shrinks to 0.05 * 0.75 / 5 = 0.0075 across, or 3 pixels, and to 0.01 down,
  // also 3 pixels. The square therefore covers only about 6 x 6 pixels around the expected one.
  drawSquare(0, 0, 0, {0, 0, -1}, 0.05f);
  // Camera-space (1, -0.5, 5): x = 0.75 / 5 = 0.15, y = -0.1 on screen,
  // that is pixel column 460 and row 330 (rows grow downwards).
  const auto frame = presentAndRead();
  EXPECT_EQ(PixelAt(frame, 460, 330), 0xFFFFFFFFu);
  // Row 270 mirrors row 330 about the middle, so white here would mean that y is upside down.
  EXPECT_EQ(PixelAt(frame, 460, 270), 0xFF000000u);
  // The square would cover the centre if the world matrix were ignored.
  EXPECT_EQ(PixelAt(frame, 400, 300), 0xFF000000u);
}

// Light 0 is replaced from case to case while material and global ambient stay fixed. The square
// faces both the lights and the eye, so at the centre the cosine factors are 1 and the sums stay
// simple.
TEST_F(GlPipelineTest, LightsFollowTheirAttenuationRangeAndSpecular) {
  D3DMATERIAL8 material{};
  material.Diffuse = {0.8f, 0.4f, 0.2f, 1.0f};
  material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
  material.Specular = {0.0f, 0.25f, 0.5f, 1.0f};
  material.Power = 10.0f;
  // The same 0x20 as in D3DRS_AMBIENT below; the two must change together.
  const float globalAmbient = 0x20 / 255.0f;
  const float lightAmbient = 0.1f;
  // The square faces the camera at depth 0.5; a point light sits 2 units in
  // front of it: attenuation 1 / (0.5 + 0.25 * 2 + 0.125 * 4) = 2 / 3.
  D3DLIGHT8 point{};
  point.Type = D3DLIGHT_POINT;
  point.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  point.Ambient = {lightAmbient, lightAmbient, lightAmbient, 1.0f};
  point.Position = {0.0f, 0.0f, -1.5f};
  point.Attenuation0 = 0.5f;
  point.Attenuation1 = 0.25f;
  point.Attenuation2 = 0.125f;
  point.Range = 10.0f;
  D3DLIGHT8 outOfRange = point;
  // The light is 2 units away, just past 1.9, so it adds nothing, not even its ambient part.
  outOfRange.Range = 1.9f;
  D3DLIGHT8 directional{};
  directional.Type = D3DLIGHT_DIRECTIONAL;
  directional.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
  directional.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
  // The length of 2 is deliberate input: the expected diffuse share is still 0.5, so the direction
  // has to be normalised before use.
  directional.Direction = {0.0f, 0.0f, 2.0f};

  // The material's ambient is 1, so both ambient terms enter unscaled. For the point light, red is
  // 0x20 / 255 + 0.1 * 2/3 + 0.8 * 2/3, in pixel steps 32 + 17 + 136 = 185.
  const auto lit = [&](float diffuse, float ambient, Color specular) {
    const D3DCOLORVALUE& d = material.Diffuse;
    const float base = globalAmbient + ambient;
    return Color{base + d.r * diffuse + specular.r,
                 base + d.g * diffuse + specular.g,
                 base + d.b * diffuse + specular.b};
  };
  const float a = 2.0f / 3.0f;
  const struct {
    const char* what;
    D3DLIGHT8 light;
    bool specular;
    Color expected;
  } cases[] = {
      {"point light", point, false, lit(a, lightAmbient * a, {0, 0, 0})},
      {"beyond its range", outOfRange, false, lit(0, 0, {0, 0, 0})},
      {"directional with specular", directional, true,
       lit(0.5f, 0, {0.0f, 0.25f, 0.5f})},
  };
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  device->SetRenderState(D3DRS_AMBIENT, 0x00202020);
  device->SetMaterial(&material);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  for (const auto& c : cases) {
    device->SetLight(0, &c.light);
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_SPECULARENABLE, c.specular);
    drawSquare(0, 0, 0.5f, {0, 0, -1});
    EXPECT_TRUE(ColorNear(centre(), ToPixel(c.expected))) << c.what;
  }
}

// A lit mesh whose texture is added to the lit colour, as the metaballs are
// drawn, runs on the lean vertex shader; fog too far away to show makes the
// same draw take the full one. Both give the formula's colour.
TEST_F(GlPipelineTest, LeanAndFullVertexShadersAgree) {
  // Ambient is left at zero, so only the light's diffuse part is added to the texture.
  D3DMATERIAL8 material{};
  material.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
  D3DLIGHT8 directional{};
  directional.Type = D3DLIGHT_DIRECTIONAL;
  directional.Diffuse = {0.8f, 0.4f, 0.2f, 1.0f};
  directional.Direction = {0.0f, 0.0f, 1.0f};
  const Color texel{0.25f, 0.5f, 0.125f};
  auto texture = makeTexture(1, 1, {ToPixel(texel)});
  // Each sum is the texel plus the material's 0.5 times the light's diffuse colour. The largest is
  // 0.65, so clamping cannot hide a difference between the two shaders.
  const Color expected{0.25f + 0.4f, 0.5f + 0.2f, 0.125f + 0.1f};
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  device->SetMaterial(&material);
  device->SetLight(0, &directional);
  device->LightEnable(0, TRUE);
  device->SetTexture(0, texture.get());
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
  // The square is at depth 0.5, well before the start at 10, so enabled fog leaves its colour
  // whole.
  device->SetRenderState(D3DRS_FOGSTART, FloatBits(10.0f));
  device->SetRenderState(D3DRS_FOGEND, FloatBits(20.0f));
  for (const BOOL fog : {FALSE, TRUE}) {
    device->SetRenderState(D3DRS_FOGENABLE, fog);
    drawSquare(0, 0, 0.5f, {0, 0, -1});
    EXPECT_TRUE(ColorNear(centre(), ToPixel(expected)))
        << (fog ? "full" : "lean");
  }
}

TEST_F(GlPipelineTest, VertexColourWithLightingOffAndFogByDepth) {
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device->SetRenderState(D3DRS_FOGCOLOR, 0x000000FF);
  // Linear fog keeps (end - depth) / (end - start), here (1 - 0.5) / 1 = 0.5. The density below
  // counts only for the exponential mode.
  device->SetRenderState(D3DRS_FOGSTART, FloatBits(0.0f));
  device->SetRenderState(D3DRS_FOGEND, FloatBits(1.0f));
  device->SetRenderState(D3DRS_FOGDENSITY, FloatBits(2.0f));
  // A white square at camera depth 0.5 (no colour in the vertex: white).
  const float exp = std::exp(-2.0f * 0.5f);
  // Adding the (black) specular colour takes the general fragment program.
  const struct {
    const char* what;
    BOOL enabled;
    D3DFOGMODE mode;
    BOOL specular;
    float kept;  // share of the vertex colour left by the fog
  } cases[] = {
      {"no fog", FALSE, D3DFOG_LINEAR, FALSE, 1.0f},
      {"linear", TRUE, D3DFOG_LINEAR, FALSE, 0.5f},
      {"exponential", TRUE, D3DFOG_EXP, FALSE, exp},
      {"linear, general program", TRUE, D3DFOG_LINEAR, TRUE, 0.5f},
      {"exponential, general program", TRUE, D3DFOG_EXP, TRUE, exp},
  };
  for (const auto& c : cases) {
    device->SetRenderState(D3DRS_FOGENABLE, c.enabled);
    device->SetRenderState(D3DRS_FOGVERTEXMODE, c.mode);
    device->SetRenderState(D3DRS_SPECULARENABLE, c.specular);
    drawSquare(0, 0, 0.5f, {0, 0, -1});
    // The fog is pure blue over a white square: red and green fall to the share kept, while blue
    // stays at 1. Linear fog thus gives 0xFF8080FF.
    EXPECT_TRUE(ColorNear(centre(), ToPixel({c.kept, c.kept, 1.0f}))) << c.what;
  }
}

TEST_F(GlPipelineTest, TwoStagesCombineAsTheirOperationsSay) {
  // Texel colours as fractions; diffuse from the vertices.
  const Color t0{0.5f, 0.25f, 1.0f}, t1{0.25f, 0.5f, 0.5f};
  const float t0a = 0.5f, t1a = 0.75f;
  const Color d{1.0f, 0.5f, 0.25f};
  const auto mul = [](Color a, Color b) {
    return Color{a.r * b.r, a.g * b.g, a.b * b.b};
  };
  const auto add = [](Color a, Color b) {
    return Color{a.r + b.r, a.g + b.g, a.b + b.b};
  };
  const auto scale = [](Color a, float s) {
    return Color{a.r * s, a.g * s, a.b * s};
  };
  // Works out as (0.5, 0.125, 0.25), the current colour that stage 1 starts from.
  const Color s0 = mul(t0, d);  // stage 0 modulates texture and diffuse
  const struct {
    const char* what;
    D3DTEXTUREOP op1;
    DWORD arg1, arg2;
    // The alpha arguments of stage 1 keep their defaults: the first selects the texture's alpha,
    // t1a, and the second the current alpha, t0a, handed on by stage 0.
    D3DTEXTUREOP alphaOp1;
    Color expected;  // blended over black by the final alpha
    float alpha;
  } cases[] = {
      {"add", D3DTOP_ADD, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG2,
       add(s0, t1), t0a},
      {"modulate", D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE,
       D3DTOP_SELECTARG2, mul(s0, t1), t0a},
      {"blend by texture alpha", D3DTOP_BLENDTEXTUREALPHA, D3DTA_CURRENT,
       D3DTA_TEXTURE, D3DTOP_SELECTARG1,
       add(scale(s0, t1a), scale(t1, 1 - t1a)), t1a},
      {"modulate alpha, add colour", D3DTOP_MODULATEALPHA_ADDCOLOR,
       D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG2, add(s0, scale(t1, t0a)),
       t0a},
      {"select texture, complemented",
       D3DTOP_SELECTARG1,
       D3DTA_TEXTURE | D3DTA_COMPLEMENT,
       D3DTA_CURRENT,
       D3DTOP_SELECTARG2,
       {1 - t1.r, 1 - t1.g, 1 - t1.b},
       t0a},
      {"stage 1 off", D3DTOP_DISABLE, D3DTA_CURRENT, D3DTA_TEXTURE,
       D3DTOP_DISABLE, s0, t0a},
  };
  // The masks put the alphas in place of ToPixel's 0xFF: 0x80 stands for 0.5 and 0xBF for 0.75.
  // Both textures are 1 x 1, so coordinates and filtering do not affect the result.
  auto first = makeTexture(1, 1, {ToPixel(t0) & 0x80FFFFFF});
  auto second = makeTexture(1, 1, {(ToPixel(t1) & 0x00FFFFFF) | 0xBF000000});
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  // Source alpha with a zero destination factor multiplies the colour by the final alpha, so a
  // wrong alpha shows up in the colour that is read back.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  device->SetTexture(0, first.get());
  device->SetTexture(1, second.get());
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  for (const auto& c : cases) {
    device->SetTextureStageState(1, D3DTSS_COLOROP, c.op1);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, c.arg1);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, c.arg2);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, c.alphaOp1);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    drawScreenRect(0, 0, 4, 4, ToPixel(d));
    // Scaling before ToPixel clamps is right only while no expected sum exceeds 1, as holds for
    // these cases. A case with a larger sum must be clamped first, as the pipeline clamps before
    // it blends.
    const Color shown = scale(c.expected, c.alpha);
    EXPECT_TRUE(ColorNear(PixelAt(presentAndRead(), 1, 1), ToPixel(shown)))
        << c.what;
  }
}

// One stage alone runs on short programs; each must give what the stage's
// operation defines, sums clamped.
TEST_F(GlPipelineTest, OneStageOperationsWithStageOneOff) {
  const Color t{0.5f, 0.25f, 1.0f}, d{1.0f, 0.5f, 0.25f};
  const struct {
    const char* what;
    D3DTEXTUREOP op;
    // Already clamped by hand, since the scaling by alpha comes afterwards. For the add case blue
    // is 1 + 0.25, held at 1 and shown as 0.5; left unclamped it would be expected at 0.625.
    Color expected;
  } cases[] = {
      {"texture", D3DTOP_SELECTARG1, t},
      {"diffuse", D3DTOP_SELECTARG2, d},
      {"modulate", D3DTOP_MODULATE, {0.5f, 0.125f, 0.25f}},
      {"add", D3DTOP_ADD, {1.0f, 0.75f, 1.0f}},
  };
  auto texture = makeTexture(1, 1, {ToPixel(t) & 0x80FFFFFF});
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  device->SetTexture(0, texture.get());
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  for (const auto& c : cases) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    drawScreenRect(0, 0, 4, 4, ToPixel(d));
    // The factor 0.5 is the texture's alpha, 0x80, which stage 0 selects and the blend applies.
    const Color shown{c.expected.r * 0.5f, c.expected.g * 0.5f,
                      c.expected.b * 0.5f};
    EXPECT_TRUE(ColorNear(PixelAt(presentAndRead(), 1, 1), ToPixel(shown)))
        << c.what;
  }
}

TEST_F(GlPipelineTest, GeneratedCoordinatesPickTheTexelOfTheNormal) {
  // 4 x 4 texels, each its own colour.
  std::vector<DWORD> texels;
  // Only red varies, in steps of 16, so a pixel names its texel: index 7 gives 0xFF700000.
  for (DWORD i = 0; i < 16; ++i) texels.push_back(0xFF000000 | (i * 16) << 16);
  auto texture = makeTexture(4, 4, texels);
  const D3DVECTOR normal{0.6f, -0.48f, -0.64f};  // unit length
  // Camera-space normal: ((0.6 + 1) / 2, (-0.48 + 1) / 2) = (0.8, 0.26).
  // Reflection of the view direction (0, 0, -1 towards the eye):
  // 2 (E.N) N - E = (0.768, -0.6144, 0.1808) -> (0.884, 0.1928).
  const struct {
    const char* what;
    DWORD generation;
    // Each is the coordinate times 4, rounded down: (0.8, 0.26) gives 3.2 and 1.04, hence column
    // 3, row 1; (0.884, 0.1928) gives 3.5 and 0.77, hence column 3, row 0.
    int column, row;
  } cases[] = {
      {"camera-space normal", D3DTSS_TCI_CAMERASPACENORMAL, 3, 1},
      {"reflection vector", D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR, 3, 0},
  };
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTexture(0, texture.get());
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  // This flag switches the texture matrix on and passes two coordinates along. Without it the
  // normal's own x of 0.6 would pick column 2.
  device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  const D3DMATRIX shift = HalfShift();
  device->SetTransform(D3DTS_TEXTURE0, &shift);
  for (const auto& c : cases) {
    // The generation mode sits in the upper bits of this state, leaving coordinate index 0 in the
    // lower ones.
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, c.generation);
    drawSquare(0, 0, 0.5f, normal);
    // Exact equality works because the default point filter returns one texel unmixed.
    EXPECT_EQ(centre(), texels[c.row * 4 + c.column]) << c.what;
  }
}

TEST_F(GlPipelineTest, BlendedVertexMixesTheWorldMatricesItsIndicesName) {
  struct SkinVertex {  // 0x111C
    float x, y, z;
    // Three weights are stored and the fourth is what they leave of 1, here 1 - 0.25 - 0.75 = 0.
    float weights[3];
    // Takes the place of the last blend value in the format: four bytes, one matrix number for
    // each weight. The trailing zeros name matrix 0, which has no influence because its weights
    // are 0.
    BYTE indices[4];
    float nx, ny, nz;
    float u, v;
  };
  // Weights 0.25 for matrix 2 (x - 0.4) and 0.75 for matrix 5 (x + 0.4),
  // the fourth weight 0: the square moves to x = 0.2.
  SkinVertex quad[4];
  for (int corner = 0; corner < 4; ++corner) {
    const float dx = (corner & 1) ? 0.02f : -0.02f;
    const float dy = (corner & 2) ? -0.02f : 0.02f;
    quad[corner] = SkinVertex{
        dx, dy, 0.5f, {0.25f, 0.75f, 0.0f}, {2, 5, 0, 0}, 0, 0, -1, 0, 0};
  }
  const D3DMATRIX left = Translation(-0.4f, 0, 0);
  const D3DMATRIX right = Translation(0.4f, 0, 0);
  device->SetTransform(D3DTS_WORLDMATRIX(2), &left);
  device->SetTransform(D3DTS_WORLDMATRIX(5), &right);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  // Without indexing, the weights would apply to world matrices 0, 1, 2 and 3 in order, and the
  // matrices set at 2 and 5 would not be picked by the vertex.
  device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_3WEIGHTS);
  device->SetVertexShader(0x111C);
  ASSERT_EQ(
      device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]),
      D3D_OK);
  const auto frame = presentAndRead();
  // The offset is 0.25 * -0.4 + 0.75 * 0.4 = 0.2, which is column 400 + 0.2 * 400 = 480. Swapped
  // weights would put the square at column 320.
  EXPECT_EQ(PixelAt(frame, 480, 300), 0xFFFFFFFFu);  // x = 0.2
  EXPECT_EQ(PixelAt(frame, 400, 300), 0xFF000000u);
}

// Buffers drawn by index, as meshes draw: the scene's two-stream declaration
// with only stream 0 bound, a base vertex, and contents locked again.
TEST_F(GlPipelineTest, IndexedDrawsReadTheBoundBuffersAfterEachUnlock) {
  DWORD declaration = 0;
  ASSERT_EQ(
      device->CreateVertexShader(kTweenDeclaration, nullptr, &declaration, 0),
      D3D_OK);
  ComPtr<IDirect3DVertexBuffer8> vertices;
  ComPtr<IDirect3DIndexBuffer8> indices;
  ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(MeshVertex),
                                       D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                       0x112, D3DPOOL_DEFAULT, vertices.out()),
            D3D_OK);
  ASSERT_EQ(
      device->CreateIndexBuffer(6 * sizeof(WORD), D3DUSAGE_WRITEONLY,
                                D3DFMT_INDEX16, D3DPOOL_DEFAULT, indices.out()),
      D3D_OK);
  // Vertices 4..7 hold a square around the point at x; 0..3 are unused.
  const auto fillSquareAt = [&](float x) {
    BYTE* data = nullptr;
    // Discarding gives up the old contents, so everything the draw reads has to be written again
    // under this lock.
    ASSERT_EQ(vertices->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    // The step of 4 vertices matches the base vertex given to SetIndices; change both together.
    auto* square = reinterpret_cast<MeshVertex*>(data) + 4;
    for (int corner = 0; corner < 4; ++corner) {
      const float dx = (corner & 1) ? 0.02f : -0.02f;
      const float dy = (corner & 2) ? -0.02f : 0.02f;
      square[corner] = MeshVertex{x + dx, dy, 0.5f, 0, 0, -1, 0, 0};
    }
    vertices->Unlock();
  };
  // The indices count from the base vertex, so 0 to 3 reach vertices 4 to 7.
  const WORD list[6] = {0, 1, 2, 2, 1, 3};
  BYTE* data = nullptr;
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
  std::memcpy(data, list, sizeof list);
  indices->Unlock();

  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device->SetVertexShader(declaration);
  device->SetStreamSource(0, vertices.get(), sizeof(MeshVertex));
  device->SetIndices(indices.get(), 4);
  // The buffers stay bound while their contents change, so the second pass shows whether a draw
  // picks up what was written since the last one.
  for (const float x : {-0.5f, 0.5f}) {
    fillSquareAt(x);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2),
              D3D_OK);
    const auto frame = presentAndRead();
    // Maps clip x to the 800-pixel width: -0.5 gives column 200 and 0.5 gives 600.
    const int column = static_cast<int>((x + 1) / 2 * 800);
    EXPECT_EQ(PixelAt(frame, column, 300), 0xFFFFFFFFu) << x;
    // The mirrored column is where the other pass puts its square, so stale vertices would show up
    // white here.
    EXPECT_EQ(PixelAt(frame, 800 - column, 300), 0xFF000000u) << x;
  }
}

// The programs are compiled and linked side by side and asked about only
// at the end: a shader that does not compile still fails the whole set, with
// the compiler's reason rather than the linker's.
TEST_F(GlPipelineTest, AShaderThatDoesNotCompileIsNamedAsSuch) {
  std::string error;
  // The #error directive makes compilation fail whatever else the source holds, and the version
  // line stands before it because GLSL wants it first.
  EXPECT_EQ(PipelinePrograms::Create(error, "#version 330 core\n#error no\n"),
            nullptr);
  // Only the prefix is compared, as the compiler's own wording differs between drivers.
  EXPECT_TRUE(error.starts_with("shader does not compile: ")) << error;
}

}  // namespace
