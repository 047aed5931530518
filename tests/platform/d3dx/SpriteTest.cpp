// The sprite on the null device: the quad it hands over, the state it draws
// with, and the device left exactly as it was found.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

#include "platform/d3dx/D3DX.h"
#include "support/RecordingBackend.h"

namespace {

// Draws sprites on a device that records its draws, then inspects the recorded vertices and the
// device state at the moment of drawing. Each test gets its own device, sprite and 64 x 32 picture
// from the fixture. Corners are looked up by texture coordinate, so the tests do not depend on
// vertex order. The restoration test copies the whole device state before Begin and compares it
// after End.
struct Vertex {
  // The recorded bytes are read through this struct, so the field order must match the vertex
  // format the sprite draws with: transformed position, diffuse colour and one texture coordinate
  // pair, 28 bytes in all.
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

class D3DXSpriteTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(D3DXCreateSprite(device_.get(), sprite_.out()), D3D_OK);
    picture_ = MakeTexture(64, 32);
  }

  ComPtr<IDirect3DTexture8> MakeTexture(UINT width, UINT height) {
    ComPtr<IDirect3DTexture8> texture;
    EXPECT_EQ(device_->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8,
                                     D3DPOOL_MANAGED, texture.out()),
              D3D_OK);
    return texture;
  }

  const test_support::RecordingBackend& backend() {
    return test_support::Recorder(*device_);
  }

  // Declared first and so destroyed last, after the sprite and the picture made from it.
  ComPtr<IDirect3DDevice8> device_{test_support::CreateRecordingDevice()};
  ComPtr<ID3DXSprite> sprite_;
  ComPtr<IDirect3DTexture8> picture_;
};

// The drawn vertex whose texture coordinates are (u, v).
const Vertex* CornerAt(const std::vector<BYTE>& bytes, float u, float v) {
  // The bound stops before a partial vertex at the end of the buffer.
  for (std::size_t at = 0; at + sizeof(Vertex) <= bytes.size();
       at += sizeof(Vertex)) {
    const auto* vertex = reinterpret_cast<const Vertex*>(&bytes[at]);
    // Exact comparison works because the coordinates looked for, such as 0.25 and 0.75, have exact
    // float values.
    if (vertex->u == u && vertex->v == v) return vertex;
  }
  return nullptr;
}

struct Corner {
  float u, v, x, y;
};

// Corners lie half a pixel up and left of the whole-number position, because Direct3D 8 puts pixel
// centres at whole coordinates. A 64 x 32 picture at (10, 20) therefore spans 9.5 to 73.5 across
// and 19.5 to 51.5 down.
TEST_F(D3DXSpriteTest, QuadCornersFollowScaleRotationAndTranslation) {
  const struct {
    const char* name;
    // Texture coordinates are the rectangle's edges over the picture size: 16 / 64 and 8 / 32 are
    // both 0.25, 48 / 64 and 24 / 32 both 0.75. The quad takes the rectangle's size, 32 x 16.
    std::optional<RECT> source;
    D3DXVECTOR2 scale, centre;
    float rotation;
    D3DXVECTOR2 position;
    D3DCOLOR color;
    // For the turned case, the top left corner lies (-64, -8) from the centre. A quarter turn
    // makes that (8, -64), adding the centre gives (72, -56), the position (172, 44), and the half
    // pixel (171.5, 43.5). The centre is thus measured in scaled pixels.
    Corner corners[4];
  } cases[] = {
      // Integer position: texel (0, 0) covers pixel (10, 20) exactly.
      {"translation",
       {},
       {1, 1},
       {0, 0},
       0,
       {10, 20},
       0x80FF0000,
       {{0, 0, 9.5f, 19.5f},
        {1, 0, 73.5f, 19.5f},
        {0, 1, 9.5f, 51.5f},
        {1, 1, 73.5f, 51.5f}}},
      // 128 x 16 after scaling, turned a quarter clockwise (on a screen
      // whose y points down) about its middle.
      {"scale and rotation about the centre",
       {},
       {2, 0.5f},
       {64, 8},
       std::numbers::pi_v<float> / 2,
       {100, 100},
       0xFFFFFFFF,
       {{0, 0, 171.5f, 43.5f},
        {1, 0, 171.5f, 171.5f},
        {0, 1, 155.5f, 43.5f},
        {1, 1, 155.5f, 171.5f}}},
      {"source rectangle",
       RECT{16, 8, 48, 24},
       {1, 1},
       {0, 0},
       0,
       {0, 0},
       0x20406080,
       {{0.25f, 0.25f, -0.5f, -0.5f},
        {0.75f, 0.25f, 31.5f, -0.5f},
        {0.25f, 0.75f, -0.5f, 15.5f},
        {0.75f, 0.75f, 31.5f, 15.5f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(sprite_->Begin(), D3D_OK);
    ASSERT_EQ(
        sprite_->Draw(picture_.get(), c.source ? &*c.source : nullptr, &c.scale,
                      &c.centre, c.rotation, &c.position, c.color),
        D3D_OK);
    ASSERT_EQ(sprite_->End(), D3D_OK);
    const test_support::RecordingBackend::DrawRecord& draw =
        backend().draws().back();
    // Checked before the lookup: four vertices for two triangles, with nothing left over from
    // another draw.
    ASSERT_EQ(draw.vertices.size(), 4 * sizeof(Vertex));
    EXPECT_EQ(draw.call.primitiveCount, 2u);
    for (const Corner& corner : c.corners) {
      const Vertex* vertex = CornerAt(draw.vertices, corner.u, corner.v);
      ASSERT_NE(vertex, nullptr) << corner.u << "," << corner.v;
      EXPECT_NEAR(vertex->x, corner.x, 1e-4) << corner.u << "," << corner.v;
      EXPECT_NEAR(vertex->y, corner.y, 1e-4) << corner.u << "," << corner.v;
      EXPECT_EQ(vertex->rhw, 1.0f);
      EXPECT_EQ(vertex->color, c.color);
    }
  }
}

TEST_F(D3DXSpriteTest, DrawsBlendedUnlitAndUntestedThroughStageZero) {
  sprite_->Begin();
  sprite_->Draw(picture_.get(), nullptr, nullptr, nullptr, 0, nullptr,
                0xFFFFFFFF);
  sprite_->End();
  ASSERT_EQ(backend().draws().size(), 1u);
  // This is the state recorded with the draw. The device's own state has been put back by End and
  // would no longer show it.
  const DeviceState& state = backend().draws().back().state;
  EXPECT_EQ(state.vertexShader, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  EXPECT_EQ(state.textures[0], picture_.get());
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } renderStates[] = {
      {D3DRS_ALPHABLENDENABLE, TRUE},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
      {D3DRS_ZENABLE, D3DZB_FALSE},
      {D3DRS_ZWRITEENABLE, FALSE},
      {D3DRS_CULLMODE, D3DCULL_NONE},
      {D3DRS_LIGHTING, FALSE},
      {D3DRS_FOGENABLE, FALSE},
      {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
  };
  for (const auto& expected : renderStates) {
    EXPECT_EQ(state.renderStates[expected.state], expected.value)
        << "render state " << expected.state;
  }
  // Multiplying texture and diffuse in both colour and alpha lets the colour passed to Draw tint
  // and fade the picture. Disabling stage 1 ends the texture cascade, so whatever was bound
  // further on has no effect.
  const struct {
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
  } stageStates[] = {
      {0, D3DTSS_COLOROP, D3DTOP_MODULATE},
      {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
      {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
      {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
      {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
      {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
      {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR},
      {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR},
      {0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
      {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
      {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
  };
  for (const auto& expected : stageStates) {
    EXPECT_EQ(state.stageStates[expected.stage][expected.type], expected.value)
        << "stage " << expected.stage << " state " << expected.type;
  }
}

// Drawn texel for texel a picture needs no mip level chosen; scaled or
// turned it does.
TEST_F(D3DXSpriteTest, MipFilterOnlyWherePicturesAreScaledOrTurned) {
  // The size of the scale counts, not its sign: -1 still maps one texel to one pixel. A change on
  // one axis is enough, as {1, 2} shows.
  const struct {
    const char* what;
    D3DXVECTOR2 scale;
    float rotation;
    DWORD mipFilter;
  } cases[] = {
      {"as it is", {1, 1}, 0, D3DTEXF_NONE},
      {"mirrored", {-1, 1}, 0, D3DTEXF_NONE},
      {"halved", {0.5f, 0.5f}, 0, D3DTEXF_LINEAR},
      {"stretched", {1, 2}, 0, D3DTEXF_LINEAR},
      {"turned", {1, 1}, 0.5f, D3DTEXF_LINEAR},
  };
  // One Begin covers all five draws, so the filter has to be decided per Draw and not once per
  // pass.
  sprite_->Begin();
  for (const auto& c : cases) {
    sprite_->Draw(picture_.get(), nullptr, &c.scale, nullptr, c.rotation,
                  nullptr, 0xFFFFFFFF);
    const DeviceState& state = backend().draws().back().state;
    EXPECT_EQ(state.stageStates[0][D3DTSS_MIPFILTER], c.mipFilter) << c.what;
  }
  sprite_->End();
}

// Gives sixteen consecutive values, so an element that is lost or moved shows up in the
// comparison.
D3DMATRIX Numbered(float first) {
  D3DMATRIX m;
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = first + i;
  return m;
}

// Compares raw bytes, so it suits flat structures and arrays. A container would have its internal
// pointers compared instead of its contents.
bool SameBytes(const auto& a, const auto& b) {
  static_assert(sizeof a == sizeof b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameState(const DeviceState& before, const DeviceState& after) {
  EXPECT_EQ(after.renderStates, before.renderStates);
  EXPECT_EQ(after.stageStates, before.stageStates);
  EXPECT_EQ(after.textures, before.textures);
  EXPECT_TRUE(SameBytes(after.view, before.view));
  EXPECT_TRUE(SameBytes(after.projection, before.projection));
  EXPECT_TRUE(SameBytes(after.textureTransforms, before.textureTransforms));
  EXPECT_TRUE(SameBytes(after.world, before.world));
  EXPECT_TRUE(SameBytes(after.material, before.material));
  // The sizes must agree before the loop indexes both lists. ASSERT leaves this helper only, and
  // the calling test goes on.
  ASSERT_EQ(after.lights.size(), before.lights.size());
  for (std::size_t i = 0; i < after.lights.size(); ++i) {
    EXPECT_TRUE(SameBytes(after.lights[i].light, before.lights[i].light));
    EXPECT_EQ(after.lights[i].enabled, before.lights[i].enabled);
    EXPECT_EQ(after.lights[i].set, before.lights[i].set);
  }
  EXPECT_TRUE(SameBytes(after.viewport, before.viewport));
  EXPECT_EQ(after.vertexShader, before.vertexShader);
  for (unsigned s = 0; s < kMaxStreams; ++s) {
    EXPECT_EQ(after.streams[s].buffer, before.streams[s].buffer);
    EXPECT_EQ(after.streams[s].stride, before.streams[s].stride);
  }
  EXPECT_EQ(after.indices, before.indices);
  EXPECT_EQ(after.baseVertexIndex, before.baseVertexIndex);
}

// References held on an object besides the caller's own.
DWORD OtherReferences(Unknown* object) {
  // Release returns the count that remains, so the added reference cancels out. With the caller
  // and one other holder the count goes from 2 to 3 and back to 2, and the result is 1.
  object->AddRef();
  return object->Release() - 1;
}

TEST_F(D3DXSpriteTest, EndPutsBackEveryStateAndBinding) {
  // Values no sprite would choose, in every state slot and binding.
  for (DWORD state = 0; state < kRenderStateCount; ++state) {
    // A different value per slot also exposes a state restored into the wrong slot.
    device_->SetRenderState(static_cast<D3DRENDERSTATETYPE>(state),
                            0xA000 + state);
  }
  for (DWORD stage = 0; stage < kTextureStageCount; ++stage) {
    for (DWORD type = 0; type < kTextureStageStateCount; ++type) {
      // The stage is part of the value, so a mix-up between stages shows: stage 1, type 2 gets
      // 0xB042.
      device_->SetTextureStageState(stage,
                                    static_cast<D3DTEXTURESTAGESTATETYPE>(type),
                                    0xB000 + stage * 64 + type);
    }
  }
  const ComPtr<IDirect3DTexture8> environment = MakeTexture(8, 8);
  const ComPtr<IDirect3DTexture8> detail = MakeTexture(4, 4);
  device_->SetTexture(0, environment.get());
  device_->SetTexture(1, detail.get());
  ComPtr<IDirect3DVertexBuffer8> vertices;
  ComPtr<IDirect3DIndexBuffer8> indices;
  device_->CreateVertexBuffer(3200, 0, 0x112, D3DPOOL_DEFAULT, vertices.out());
  device_->CreateIndexBuffer(600, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                             indices.out());
  device_->SetStreamSource(0, vertices.get(), 32);
  device_->SetIndices(indices.get(), 0);
  device_->SetVertexShader(0x112);
  const D3DTRANSFORMSTATETYPE transforms[] = {D3DTS_VIEW, D3DTS_PROJECTION,
                                              D3DTS_WORLD, D3DTS_TEXTURE0};
  for (D3DTRANSFORMSTATETYPE type : transforms) {
    // Each transform starts from its own number, so two matrices restored in exchange would be
    // noticed.
    const D3DMATRIX matrix = Numbered(static_cast<float>(type));
    device_->SetTransform(type, &matrix);
  }
  // This has to be a copy, as the live state changes during the pass.
  const DeviceState before = device_->state();
  // Counted after the copy is made, so references the copy may hold appear in both counts. A
  // higher count later means the sprite kept a reference, a lower one that it released too many.
  const DWORD environmentReferences = OtherReferences(environment.get());
  const DWORD vertexReferences = OtherReferences(vertices.get());

  ASSERT_EQ(sprite_->Begin(), D3D_OK);
  sprite_->Draw(picture_.get(), nullptr, nullptr, nullptr, 0, nullptr,
                0xFFFFFFFF);
  const RECT part{0, 0, 8, 8};
  const D3DXVECTOR2 scale{3, 3};
  // This refused draw sits inside the pass on purpose: End must restore the state after it as
  // well.
  sprite_->Draw(detail.get(), &part, &scale, nullptr, 1, nullptr, 0x80808080);
  ASSERT_EQ(sprite_->End(), D3D_OK);

  EXPECT_EQ(backend().draws().size(), 1u);  // the rectangle exceeds 4 x 4
  ExpectSameState(before, device_->state());
  EXPECT_EQ(OtherReferences(environment.get()), environmentReferences);
  EXPECT_EQ(OtherReferences(vertices.get()), vertexReferences);
  // A draw outside Begin and End brackets itself.
  sprite_->Draw(picture_.get(), nullptr, nullptr, nullptr, 0, nullptr, 0);
  // Colour 0 is fully transparent, yet the draw is still issued and recorded.
  EXPECT_EQ(backend().draws().size(), 2u);
  ExpectSameState(before, device_->state());
}

TEST_F(D3DXSpriteTest, RefusesMisuseWithoutDrawing) {
  EXPECT_EQ(sprite_->End(), D3DERR_INVALIDCALL);
  ASSERT_EQ(sprite_->Begin(), D3D_OK);
  // The refused second Begin must leave the first pass open, which the successful End below
  // confirms.
  EXPECT_EQ(sprite_->Begin(), D3DERR_INVALIDCALL);
  // Against the 64 x 32 picture these are one column too wide, left of zero, zero pixels wide, and
  // with the bottom above the top.
  const RECT outside[] = {
      {0, 0, 65, 32}, {-1, 0, 8, 8}, {8, 8, 8, 16}, {0, 20, 8, 10}};
  for (const RECT& rect : outside) {
    EXPECT_EQ(
        sprite_->Draw(picture_.get(), &rect, nullptr, nullptr, 0, nullptr, 0),
        D3DERR_INVALIDCALL);
  }
  EXPECT_EQ(sprite_->Draw(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->End(), D3D_OK);
  EXPECT_TRUE(backend().draws().empty());
  // A non-null start value shows that the failing call itself clears the output. It is a raw
  // pointer because nothing may call Release on such a value.
  ID3DXSprite* none = reinterpret_cast<ID3DXSprite*>(1);
  EXPECT_EQ(D3DXCreateSprite(nullptr, &none), D3DERR_INVALIDCALL);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
