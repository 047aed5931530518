// Materials: the device state Apply sets for every flag, what Restore puts
// back, and the textures they bind by name from the texture cache.
#include "engine/scene/Material.h"

#include <gtest/gtest.h>

#include <ostream>

#include "PictureBytes.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/SceneContext.h"
#include "platform/d3d/Device.h"

namespace {

// Applies materials to a null device and compares the state the device then holds with expected
// values. NullScene hands the device to a Material without owning it; the fixture creates the
// device, sets what a scene finds before it draws, and gathers the states into one Observed value.
// A table of flag combinations covers Apply, and single tests cover Restore, colours and generated
// coordinates. The texture tests also fill the program's texture cache first and shut it down
// afterwards.
class NullScene : public SceneContext {
 public:
  explicit NullScene(IDirect3DDevice8* device) : device_(device) {}
  IDirect3DDevice8* Device() const override { return device_; }
  float NearPlane() const override { return 5; }
  float FarPlane() const override { return 50000; }
  float Aspect() const override { return 0.75f; }

 private:
  IDirect3DDevice8* device_;
};

// The states a material decides, as the device holds them.
struct Observed {
  // The order of these members matters: Observe and the builders of expected states fill them by
  // position, and neighbours of the same type would be swapped without a compile error.
  DWORD stage0AlphaOp, stage0TexCoord, stage0TransformFlags;
  DWORD stage1ColorOp, stage1AlphaOp, stage1TexCoord, stage1TransformFlags;
  DWORD blending, sourceBlend, destinationBlend, cull, zWrite;
  bool operator==(const Observed&) const = default;
};

// GoogleTest uses this to print both sides of a failed comparison by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Observed& o) {
  return out << "stage 0 alpha " << o.stage0AlphaOp << " texcoord "
             << o.stage0TexCoord << "/" << o.stage0TransformFlags
             << "; stage 1 colour " << o.stage1ColorOp << " alpha "
             << o.stage1AlphaOp << " texcoord " << o.stage1TexCoord << "/"
             << o.stage1TransformFlags << "; blend " << o.blending << " "
             << o.sourceBlend << "/" << o.destinationBlend << " cull " << o.cull
             << " zwrite " << o.zWrite;
}

class MaterialTest : public testing::Test {
 protected:
  // device_ is declared before scene_, so it is created first and outlives the plain pointer that
  // scene_ keeps.
  MaterialTest() : device_(CreateNullDevice()), scene_(device_.get()) {
    // What the show's 3D step has set before a scene draws.
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    // No blend mode tested here sets ZERO, so finding it afterwards shows that Apply left the
    // blend factors alone.
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  }

  DWORD Render(D3DRENDERSTATETYPE state) const {
    DWORD value = 0;
    device_->GetRenderState(state, &value);
    return value;
  }
  DWORD Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const {
    DWORD value = 0;
    device_->GetTextureStageState(stage, type, &value);
    return value;
  }
  Observed Observe() const {
    // Same order as the members of Observed.
    return {Stage(0, D3DTSS_ALPHAOP),
            Stage(0, D3DTSS_TEXCOORDINDEX),
            Stage(0, D3DTSS_TEXTURETRANSFORMFLAGS),
            Stage(1, D3DTSS_COLOROP),
            Stage(1, D3DTSS_ALPHAOP),
            Stage(1, D3DTSS_TEXCOORDINDEX),
            Stage(1, D3DTSS_TEXTURETRANSFORMFLAGS),
            Render(D3DRS_ALPHABLENDENABLE),
            Render(D3DRS_SRCBLEND),
            Render(D3DRS_DESTBLEND),
            Render(D3DRS_CULLMODE),
            Render(D3DRS_ZWRITEENABLE)};
  }
  const IDirect3DBaseTexture8* Bound(DWORD stage) const {
    // Read straight from the device's state, so no reference is taken that would have to be
    // released.
    return device_->state().textures[stage];
  }

  ComPtr<IDirect3DDevice8> device_;
  NullScene scene_;
};

// What Apply leaves for the flags and blend mode; everything it does not
// touch keeps the device's defaults or the state set above.
struct ApplyCase {
  const char* name;
  std::uint32_t flags;
  std::uint32_t blendMode;
  Observed expected;
};

// The way coordinates are generated sits in the high bits of the coordinate index; the low bits,
// which choose a vertex coordinate set, are 0 in both constants.
constexpr DWORD kNormal = D3DTSS_TCI_CAMERASPACENORMAL;
constexpr DWORD kReflection = D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR;

// Expected states of a material without stage 1 or blending.
constexpr Observed Plain(DWORD stage0AlphaOp) {
  // The 1 is the index Direct3D gives stage 1 by default, so it shows that Apply did not touch
  // that stage's coordinates.
  return {stage0AlphaOp,
          0,
          0,
          D3DTOP_DISABLE,
          D3DTOP_DISABLE,
          1,
          0,
          FALSE,
          D3DBLEND_ZERO,
          D3DBLEND_ZERO,
          D3DCULL_CW,
          TRUE};
}

// Blending changes more than the factors: culling is turned off, so back faces show as well, and
// depth writes stop, so a transparent surface does not hide what is drawn behind it later.
constexpr Observed Blended(DWORD stage0AlphaOp, DWORD source,
                           DWORD destination) {
  return {
      stage0AlphaOp, 0,      0,           D3DTOP_DISABLE, D3DTOP_DISABLE, 1, 0,
      TRUE,          source, destination, D3DCULL_NONE,   FALSE};
}

// Stage 1 takes its coordinates from the reflection vector in all these cases; only its two
// operations vary.
constexpr Observed SecondStage(DWORD colorOp, DWORD alphaOp) {
  return {D3DTOP_SELECTARG2, 0,          0,
          colorOp,           alphaOp,    kReflection,
          D3DTTFF_COUNT2,    FALSE,      D3DBLEND_ZERO,
          D3DBLEND_ZERO,     D3DCULL_CW, TRUE};
}

class MaterialApply : public MaterialTest,
                      public testing::WithParamInterface<ApplyCase> {};

TEST_P(MaterialApply, SetsTheStatesOfItsFlags) {
  // Every case gets a new fixture and so a new device; no state carries over from the case before.
  Material material(&scene_);
  material.flags = GetParam().flags;
  material.blendMode = GetParam().blendMode;
  material.Apply();
  EXPECT_EQ(Observe(), GetParam().expected);
  // These three are the same for every flag combination, so they stay out of the table.
  EXPECT_EQ(Stage(0, D3DTSS_COLOROP), DWORD{D3DTOP_MODULATE});
  EXPECT_EQ(Render(D3DRS_DITHERENABLE), DWORD{TRUE});
  EXPECT_EQ(Render(D3DRS_WRAP0), 0u);
}

// Flags combine bit by bit. 0x014 is 0x010 (alpha from the texture) with 0x004 (blending), and
// 0x301 is stage 1 with 0x100 and 0x200. Without 0x100, as in 0x201, the operation becomes
// MODULATEALPHA_ADDCOLOR, and 0x002 wins over 0x100. Blend mode 0 uses source alpha and one, 1
// uses source alpha and its inverse, and 7 adds. The function at the end makes the test names, so
// each name must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Flags, MaterialApply,
    testing::Values(
        ApplyCase{"Textured", 0x000, 0, Plain(D3DTOP_SELECTARG2)},
        ApplyCase{"TextureAlpha", 0x010, 0, Plain(D3DTOP_SELECTARG1)},
        ApplyCase{"Untextured", 0x040, 0, Plain(D3DTOP_SELECTARG1)},
        ApplyCase{"SphereMap",
                  0x020,
                  0,
                  {D3DTOP_SELECTARG2, kNormal, D3DTTFF_COUNT2, D3DTOP_DISABLE,
                   D3DTOP_DISABLE, 1, 0, FALSE, D3DBLEND_ZERO, D3DBLEND_ZERO,
                   D3DCULL_CW, TRUE}},
        // What the reader makes of a texture with an alpha mask.
        ApplyCase{"MaskedTexture", 0x014, 0,
                  Blended(D3DTOP_SELECTARG1, D3DBLEND_SRCALPHA, D3DBLEND_ONE)},
        ApplyCase{"AlphaBlend", 0x004, 1,
                  Blended(D3DTOP_SELECTARG2, D3DBLEND_SRCALPHA,
                          D3DBLEND_INVSRCALPHA)},
        ApplyCase{"AddBlend", 0x004, Material::kBlendAdd,
                  Blended(D3DTOP_SELECTARG2, D3DBLEND_ONE, D3DBLEND_ONE)},
        ApplyCase{"OtherBlendModeAdds", 0x004, 7,
                  Blended(D3DTOP_SELECTARG2, D3DBLEND_ONE, D3DBLEND_ONE)},
        ApplyCase{"SecondAdds", 0x001, 0,
                  SecondStage(D3DTOP_ADD, D3DTOP_SELECTARG2)},
        ApplyCase{"SecondModulates", 0x003, 0,
                  SecondStage(D3DTOP_MODULATE, D3DTOP_SELECTARG2)},
        ApplyCase{"ModulateWinsOverBlend", 0x103, 0,
                  SecondStage(D3DTOP_MODULATE, D3DTOP_SELECTARG2)},
        ApplyCase{"SecondBlendsByTextureAlpha", 0x301, 0,
                  SecondStage(D3DTOP_BLENDTEXTUREALPHA, D3DTOP_SELECTARG2)},
        ApplyCase{
            "SecondModulatesAlphaAddsColour", 0x201, 0,
            SecondStage(D3DTOP_MODULATEALPHA_ADDCOLOR, D3DTOP_SELECTARG2)},
        ApplyCase{"SecondTextureAlpha", 0x081, 0,
                  SecondStage(D3DTOP_ADD, D3DTOP_SELECTARG1)},
        // Stage-1 bits count only with 0x001.
        ApplyCase{"SecondBitsAlone", 0x382, 0, Plain(D3DTOP_SELECTARG2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialTest, RestorePutsBackWhatEveryOtherDrawExpects) {
  // 0x025 joins stage 1, blending and the sphere map; 0x3F7 sets every flag bit the table above
  // uses. All four share one device, so anything a Restore leaves behind meets the next material.
  for (std::uint32_t flags : {0x000u, 0x014u, 0x025u, 0x3F7u}) {
    Material material(&scene_);
    material.flags = flags;
    material.blendMode = 0;
    material.Apply();
    material.Restore();
    const Observed restored = Observe();
    // Not the SELECTARG2 that Apply sets for a plain textured material, so Restore has to write
    // this state itself.
    EXPECT_EQ(restored.stage0AlphaOp, DWORD{D3DTOP_SELECTARG1}) << flags;
    EXPECT_EQ(restored.stage0TexCoord, 0u) << flags;
    EXPECT_EQ(restored.stage0TransformFlags, DWORD{D3DTTFF_DISABLE}) << flags;
    EXPECT_EQ(restored.stage1ColorOp, DWORD{D3DTOP_DISABLE}) << flags;
    EXPECT_EQ(restored.stage1AlphaOp, DWORD{D3DTOP_DISABLE}) << flags;
    // The blend factors are not compared: with blending off they have no effect.
    EXPECT_EQ(restored.blending, DWORD{FALSE}) << flags;
    EXPECT_EQ(restored.cull, DWORD{D3DCULL_CW}) << flags;
    EXPECT_EQ(restored.zWrite, DWORD{TRUE}) << flags;
    EXPECT_EQ(Render(D3DRS_WRAP0), 0u);
    EXPECT_EQ(Bound(0), nullptr);
    EXPECT_EQ(Bound(1), nullptr);
  }
  // Stage 1's coordinates are reset only by materials that used it.
  Material second(&scene_);
  second.flags = Material::kSecondTexture;
  second.Apply();
  second.Restore();
  // Apply had put the reflection mode here. Restore writes 0, not the default 1 that an untouched
  // stage 1 holds.
  EXPECT_EQ(Stage(1, D3DTSS_TEXCOORDINDEX), 0u);
}

TEST_F(MaterialTest, DiffuseColourComesFromTheMaterialOnlyWhenFlagged) {
  // Without 0x020 or 0x040 the diffuse colour is white and the material's own is ignored. The
  // opacity goes into alpha in all three cases. The fractions are exact in binary, so they can be
  // compared for equality.
  const std::pair<std::uint32_t, D3DCOLORVALUE> cases[] = {
      {0x000, {1.0f, 1.0f, 1.0f, 0.5f}},
      {0x020, {0.25f, 0.5f, 0.75f, 0.5f}},
      {0x040, {0.25f, 0.5f, 0.75f, 0.5f}}};
  for (const auto& [flags, diffuse] : cases) {
    Material material(&scene_);
    material.flags = flags;
    material.opacity = 0.5f;
    material.red = 0.25f;
    material.green = 0.5f;
    material.blue = 0.75f;
    material.Apply();
    D3DMATERIAL8 set{};
    device_->GetMaterial(&set);
    EXPECT_EQ(set.Diffuse.r, diffuse.r) << flags;
    EXPECT_EQ(set.Diffuse.g, diffuse.g) << flags;
    EXPECT_EQ(set.Diffuse.b, diffuse.b) << flags;
    EXPECT_EQ(set.Diffuse.a, diffuse.a) << flags;
    EXPECT_EQ(set.Ambient.r, 1.0f);
    EXPECT_EQ(set.Ambient.a, 0.0f);
    EXPECT_EQ(set.Specular.r, 0.0f);
    EXPECT_EQ(set.Emissive.g, 0.0f);
    EXPECT_EQ(set.Power, 0.0f);
  }
}

TEST_F(MaterialTest, GeneratedCoordinatesAreMappedFromMinusOneOneToZeroOne) {
  Material material(&scene_);
  // One flag for each stage, so that both get a texture matrix.
  material.flags = Material::kSphereMap | Material::kSecondTexture;
  material.Apply();
  for (D3DTRANSFORMSTATETYPE stage : {D3DTS_TEXTURE0, D3DTS_TEXTURE1}) {
    D3DMATRIX m{};
    device_->GetTransform(stage, &m);
    // Direct3D multiplies a row vector by the matrix, so each output sums over the rows of one
    // column. Every coordinate becomes 0.5 * v + 0.5: -1 gives 0, 1 gives 1 and 0 gives 0.5, while
    // w stays 1.
    const float v[4] = {-1.0f, 1.0f, 0.0f, 1.0f};
    float out[4] = {};
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row)
        out[column] += v[row] * m.m[row][column];
    }
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[3], 1.0f);
  }
}

TEST_F(MaterialTest, WithoutADeviceNothingHappens) {
  NullScene unbound(nullptr);
  Material material(&unbound);
  material.flags = 0x3FF;
  material.Apply();
  material.Restore();
  // The fixture's own device still holds the states set in its constructor, and Direct3D's
  // defaults elsewhere.
  EXPECT_EQ(Observe(), Plain(D3DTOP_SELECTARG1));  // the defaults
}

// Textures come from the program's cache by name.
class MaterialTextures : public MaterialTest {
 protected:
  // The order counts: the files must exist, and the cache needs its directory and device, before
  // the names are loaded. The device comes from the base class and is already there.
  MaterialTextures() {
    WriteTga("base.tga", 2);
    WriteTga("second.tga", 2);
    WriteTga("empty.tga", 0);  // a texture that cannot be filled
    SetTextureDirectory(folder_.path().string().c_str());
    InitTextureCache(device_.get(), D3DFMT_A8R8G8B8);
    // The texture that cannot be filled is reported on stderr; the text is caught and dropped to
    // keep the test output readable.
    testing::internal::CaptureStderr();
    for (const char* name : {"base.tga", "second.tga", "empty.tga"}) {
      LoadTexture(name);
    }
    testing::internal::GetCapturedStderr();
  }
  // Runs before the base class releases its device, so the cached textures go first, and the next
  // test starts with an empty cache.
  ~MaterialTextures() override { ShutdownTextureCache(); }

  // A 16-bit Targa one pixel high (no pixels when the width is 0).
  void WriteTga(const char* name, std::uint16_t width) const {
    // A 16-bit pixel takes two bytes, so width 2 needs four. Width 0 also sets the height to 0 and
    // leaves a header alone.
    test_support::WriteBytes(
        folder_ / name,
        test_support::Tga(width, width > 0 ? 1 : 0, 16,
                          test_support::Bytes(2 * width, 0x7F)));
  }

  test_support::ScratchFolder folder_{"material"};
};

TEST_F(MaterialTextures, BindsTheRegisteredTexturesAndNoneForAFailedOne) {
  Material material(&scene_);
  material.flags = Material::kSecondTexture;
  // Spelled differently from the loaded name on purpose: the lookup ignores letter case.
  material.textureName = "BASE.TGA";
  material.secondTextureName = "second.tga";
  material.Apply();
  // Checked first, since the comparison below would also hold if both sides were null.
  ASSERT_NE(FindTexture("base.tga"), nullptr);
  EXPECT_EQ(Bound(0), FindTexture("base.tga"));
  EXPECT_EQ(Bound(1), FindTexture("second.tga"));
  material.Restore();
  EXPECT_EQ(Bound(0), nullptr);
  EXPECT_EQ(Bound(1), nullptr);

  // An entry without a texture, no entry and no name at all must end the same way, with nothing
  // bound to stage 0.
  const std::pair<std::optional<std::string>, const char*> untextured[] = {
      {"empty.tga", "registered without texture"},
      {"unknown.tga", "never loaded"},
      {std::nullopt, "no name"}};
  for (const auto& [name, why] : untextured) {
    Material plain(&scene_);
    plain.textureName = name;
    plain.Apply();
    EXPECT_EQ(Bound(0), nullptr) << why;
    plain.Restore();
  }
}

TEST_F(MaterialTextures, TheSecondTextureIsBoundOnlyWithItsFlag) {
  Material material(&scene_);
  // The name alone is not enough: a new material does not have the flag set, so stage 1 stays
  // empty.
  material.secondTextureName = "second.tga";
  material.Apply();
  EXPECT_EQ(Bound(1), nullptr);
}

}  // namespace
