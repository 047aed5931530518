// The device front end on the recording backend: state, bindings, vertex
// shaders and draw validation.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "engine/scene/TweenDeclaration.h"
#include "platform/d3d/Device.h"
#include "support/RecordingBackend.h"

namespace {

// The recorder is reached through the device, so a test that resets device must not call
// recorder() afterwards.
class DeviceTest : public testing::Test {
 protected:
  test_support::RecordingBackend& recorder() {
    return test_support::Recorder(*device);
  }

  // A vertex buffer of `count` 0x112 vertices bound to stream 0, and a
  // 16-bit index buffer with `indices` bound with base vertex `base`.
  void bindMesh(UINT count, const std::vector<WORD>& indices, UINT base = 0) {
    // Both ComPtrs let go at the end of this helper; from then on the device's bindings alone keep
    // the buffers alive.
    ComPtr<IDirect3DVertexBuffer8> vertices;
    // A 0x112 vertex takes 32 bytes: position 12, normal 12 and one texture coordinate pair 8. The
    // contents stay unwritten, since the tests that use this mesh check sizes and index values
    // only. A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_EQ(device->CreateVertexBuffer(count * 32, D3DUSAGE_WRITEONLY, 0x112,
                                         D3DPOOL_DEFAULT, vertices.out()),
              D3D_OK);
    ComPtr<IDirect3DIndexBuffer8> list;
    const UINT length = static_cast<UINT>(indices.size() * 2);
    ASSERT_EQ(
        device->CreateIndexBuffer(length, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                  D3DPOOL_DEFAULT, list.out()),
        D3D_OK);
    BYTE* data = nullptr;
    // A size of 0 locks the buffer to its end. The indices must really be written, because the
    // device reads them when it validates a draw.
    ASSERT_EQ(list->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, indices.data(), length);
    list->Unlock();
    device->SetStreamSource(0, vertices.get(), 32);
    device->SetIndices(list.get(), base);
    // This also replaces whatever layout was selected before, so a test that wants another one has
    // to select it after calling bindMesh.
    device->SetVertexShader(0x112);
  }

  ComPtr<IDirect3DDevice8> device{test_support::CreateRecordingDevice()};
};

// Render states are DWORDs, and those that hold a float carry its bit pattern: 1.0f is passed as
// 0x3F800000, not as 1.
DWORD Bits(float value) { return std::bit_cast<DWORD>(value); }

TEST_F(DeviceTest, FreshDeviceHasTheDocumentedDefaults) {
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } renderDefaults[] = {
      {D3DRS_ZENABLE, D3DZB_TRUE},
      {D3DRS_ZWRITEENABLE, TRUE},
      {D3DRS_CULLMODE, D3DCULL_CCW},
      {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
      {D3DRS_SRCBLEND, D3DBLEND_ONE},
      {D3DRS_DESTBLEND, D3DBLEND_ZERO},
      {D3DRS_ALPHABLENDENABLE, FALSE},
      {D3DRS_LIGHTING, TRUE},
      {D3DRS_FOGENABLE, FALSE},
      {D3DRS_FOGEND, Bits(1.0f)},
      {D3DRS_LOCALVIEWER, TRUE},
      {D3DRS_COLORVERTEX, TRUE},
      {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
      {D3DRS_COLORWRITEENABLE, 0x0F},
      {D3DRS_AMBIENT, 0},
  };
  for (const auto& entry : renderDefaults) {
    // Filled with a value no entry expects, so a getter that returns D3D_OK without writing is
    // caught, even where the default is 0.
    DWORD value = 0xDEADBEEF;
    ASSERT_EQ(device->GetRenderState(entry.state, &value), D3D_OK);
    EXPECT_EQ(value, entry.value) << "render state " << entry.state;
  }
  // Stage 0 starts out modulating and later stages start disabled. The default coordinate index is
  // the stage's own number, hence 3 for stage 3.
  const struct {
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
  } stageDefaults[] = {
      {0, D3DTSS_COLOROP, D3DTOP_MODULATE},
      {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
      {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
      {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
      {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
      {1, D3DTSS_COLORARG2, D3DTA_CURRENT},
      {3, D3DTSS_TEXCOORDINDEX, 3},
      {0, D3DTSS_MINFILTER, D3DTEXF_POINT},
      {0, D3DTSS_MIPFILTER, D3DTEXF_NONE},
      {1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
  };
  for (const auto& entry : stageDefaults) {
    DWORD value = 0xDEADBEEF;
    ASSERT_EQ(device->GetTextureStageState(entry.stage, entry.type, &value),
              D3D_OK);
    EXPECT_EQ(value, entry.value)
        << "stage " << entry.stage << " state " << entry.type;
  }
  // World matrix 7 stands in for the whole palette. Comparing it with the projection shows that
  // both start out equal, and the two elements checked after that fit an identity matrix.
  D3DMATRIX world{};
  ASSERT_EQ(device->GetTransform(D3DTS_WORLDMATRIX(7), &world), D3D_OK);
  EXPECT_EQ(std::memcmp(&world, &device->state().projection, sizeof world), 0);
  EXPECT_EQ(world._11, 1.0f);
  EXPECT_EQ(world._12, 0.0f);
}

TEST_F(DeviceTest, EverySetIsGivenBackAndBadSlotsAreRefused) {
  ASSERT_EQ(device->SetRenderState(D3DRS_FOGCOLOR, 0x00B3A483), D3D_OK);
  // The generation flag sits above the 16 bits of the coordinate index, so the state has to be
  // kept as a whole DWORD and not cut down to an index.
  ASSERT_EQ(
      device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX,
                                   D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR),
      D3D_OK);
  DWORD value = 0;
  device->GetRenderState(D3DRS_FOGCOLOR, &value);
  EXPECT_EQ(value, 0x00B3A483u);
  device->GetTextureStageState(1, D3DTSS_TEXCOORDINDEX, &value);
  EXPECT_EQ(value, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);

  // World matrices run from 0 to 255, so this list ends with the last valid one; 256 is refused
  // further down.
  const D3DTRANSFORMSTATETYPE transforms[] = {D3DTS_VIEW, D3DTS_PROJECTION,
                                              D3DTS_TEXTURE1, D3DTS_WORLD,
                                              D3DTS_WORLDMATRIX(255)};
  for (const D3DTRANSFORMSTATETYPE type : transforms) {
    D3DMATRIX matrix{};
    // Gives every element its own value, so a transposed or shifted copy fails the comparison. For
    // i = 6 the element is m[1][2]. The values are small whole numbers, exact as floats, which
    // makes memcmp a fair test.
    for (int i = 0; i < 16; ++i) matrix.m[i / 4][i % 4] = float(type + i);
    ASSERT_EQ(device->SetTransform(type, &matrix), D3D_OK) << type;
    D3DMATRIX back{};
    ASSERT_EQ(device->GetTransform(type, &back), D3D_OK);
    EXPECT_EQ(std::memcmp(&matrix, &back, sizeof matrix), 0) << type;
  }

  D3DMATERIAL8 material{};
  material.Power = 25.0f;
  device->SetMaterial(&material);
  D3DMATERIAL8 materialBack{};
  device->GetMaterial(&materialBack);
  EXPECT_EQ(materialBack.Power, 25.0f);

  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_POINT;
  light.Range = 500.0f;
  // Slot 3 is set while the slots below it are not. The GetLight(2) call further down shows that
  // setting a light does not bring the lower slots into being.
  ASSERT_EQ(device->SetLight(3, &light), D3D_OK);
  ASSERT_EQ(device->LightEnable(3, TRUE), D3D_OK);
  D3DLIGHT8 lightBack{};
  BOOL enabled = FALSE;
  ASSERT_EQ(device->GetLight(3, &lightBack), D3D_OK);
  ASSERT_EQ(device->GetLightEnable(3, &enabled), D3D_OK);
  EXPECT_EQ(lightBack.Range, 500.0f);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(device->GetLight(2, &lightBack), D3DERR_INVALIDCALL);
  // Enabling a slot never set gives it the default light.
  ASSERT_EQ(device->LightEnable(5, TRUE), D3D_OK);
  ASSERT_EQ(device->GetLight(5, &lightBack), D3D_OK);
  EXPECT_EQ(lightBack.Type, D3DLIGHT_DIRECTIONAL);
  EXPECT_EQ(lightBack.Direction.z, 1.0f);

  D3DMATRIX matrix{};
  // The two counts are the first values past their tables, so these calls check the exact upper
  // bound.
  EXPECT_EQ(device->SetRenderState(D3DRENDERSTATETYPE(kRenderStateCount), 0),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetTextureStageState(kTextureStageCount, D3DTSS_COLOROP, 0),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetTransform(D3DTS_WORLDMATRIX(256), &matrix),
            D3DERR_INVALIDCALL);
  // 5 is smaller than many valid transform types but names none of them: it falls in the gap
  // between the projection and the first texture matrix. A check against the upper limit alone
  // would let it through.
  EXPECT_EQ(device->SetTransform(D3DTRANSFORMSTATETYPE(5), &matrix),
            D3DERR_INVALIDCALL);
  // The largest index there is: adding one to it to get a table size would wrap to 0.
  EXPECT_EQ(device->SetLight(0xFFFFFFFF, &light), D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, BindingsHoldAReferenceUntilReplacedOrDeviceGoes) {
  // Raw pointers, so that the counts returned by AddRef and Release are exactly those of this test
  // and the device.
  IDirect3DTexture8* texture = nullptr;
  IDirect3DVertexBuffer8* buffer = nullptr;
  IDirect3DIndexBuffer8* indices = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                  &texture),
            D3D_OK);
  ASSERT_EQ(device->CreateVertexBuffer(64, 0, 0, D3DPOOL_DEFAULT, &buffer),
            D3D_OK);
  ASSERT_EQ(device->CreateIndexBuffer(64, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                                      &indices),
            D3D_OK);
  device->SetTexture(0, texture);
  device->SetTexture(1, texture);
  device->SetStreamSource(0, buffer, 32);
  device->SetIndices(indices, 0);
  EXPECT_EQ(texture->AddRef(), 4u);  // creator, two stages, this one
  texture->Release();

  IDirect3DBaseTexture8* got = nullptr;
  ASSERT_EQ(device->GetTexture(0, &got), D3D_OK);
  EXPECT_EQ(got, texture);
  // GetTexture raised the count from 3 to 4, and this Release brings it back. A caller that
  // forgets it leaks the texture.
  EXPECT_EQ(got->Release(), 3u);  // GetTexture gave out a reference

  device->SetTexture(1, nullptr);
  // Clearing stage 1 gave up one reference at once: the creator, stage 0 and this AddRef make 3,
  // and 2 remain after the next line.
  EXPECT_EQ(texture->AddRef(), 3u);
  texture->Release();

  device.reset();  // releases the stage 0 texture, the stream and indices
  // Only the creator's reference is left on each object, so each Release returns 0 and destroys
  // it. A higher count would mean the device kept a binding beyond its own life.
  EXPECT_EQ(texture->Release(), 0u);
  EXPECT_EQ(buffer->Release(), 0u);
  EXPECT_EQ(indices->Release(), 0u);
}

TEST_F(DeviceTest, ResourceCreationRefusesBadArguments) {
  IDirect3DTexture8* texture = nullptr;
  // The three refused textures have a zero side, a side one above the limit and a format that is
  // not supported. Other arguments stay valid, so each call fails for one reason.
  EXPECT_EQ(device->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                  &texture),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CreateTexture(kMaxTextureSize + 1, 4, 1, 0, D3DFMT_A8R8G8B8,
                                  D3DPOOL_MANAGED, &texture),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED,
                                  &texture),
            D3DERR_INVALIDCALL);
  // A refused creation leaves the out pointer as it was, so a caller may test it for null.
  EXPECT_EQ(texture, nullptr);
  IDirect3DIndexBuffer8* indices = nullptr;
  EXPECT_EQ(device->CreateIndexBuffer(8, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                      &indices),
            D3DERR_INVALIDCALL);
  IDirect3DVertexBuffer8* buffer = nullptr;
  // A size that cannot be allocated is reported as out of memory, which callers can tell apart
  // from an invalid call.
  EXPECT_EQ(
      device->CreateVertexBuffer(0xFFFFFFFF, 0, 0, D3DPOOL_DEFAULT, &buffer),
      E_OUTOFMEMORY);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(DeviceTest, DeclarationHandlesSelectTheirLayoutUntilDeleted) {
  DWORD handle = 0;
  ASSERT_EQ(device->CreateVertexShader(kTweenDeclaration, nullptr, &handle, 0),
            D3D_OK);
  // SetVertexShader takes format codes and handles through the same argument. Handles start at a
  // fixed lower bound, which lets the device tell them from codes such as 0x112.
  EXPECT_GE(handle, kFirstDeclarationHandle);
  const DWORD function[] = {0xFFFE0101, 0x0000FFFF};
  DWORD unused = 0;
  // The same declaration was accepted above with a null function, so it is the shader function
  // that gets this call refused.
  EXPECT_EQ(device->CreateVertexShader(kTweenDeclaration, function, &unused, 0),
            D3DERR_INVALIDCALL);

  // Drawn from stream 0 alone: stream 1's elements are left out.
  bindMesh(3, {0, 1, 2});
  // Must come after bindMesh, which selects 0x112.
  ASSERT_EQ(device->SetVertexShader(handle), D3D_OK);
  ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1),
            D3D_OK);
  ASSERT_EQ(recorder().draws().size(), 1u);
  const VertexDeclaration& drawn = recorder().draws()[0].layout;
  ASSERT_EQ(drawn.elements.size(), 3u);
  for (const VertexElement& element : drawn.elements) {
    EXPECT_EQ(element.stream, 0u);
  }

  ASSERT_EQ(device->DeleteVertexShader(handle), D3D_OK);
  // Still selected, it no longer draws.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1),
            D3DERR_INVALIDCALL);
  // The refusal came before the backend was reached, so its record still holds the one earlier
  // draw.
  EXPECT_EQ(recorder().draws().size(), 1u);
  // A deleted handle can be neither selected nor deleted again. The last call makes the same check
  // for a handle that was never given out.
  EXPECT_EQ(device->SetVertexShader(handle), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DeleteVertexShader(handle), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetVertexShader(kFirstDeclarationHandle + 99),
            D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, IndexedDrawsReadingPastTheBuffersAreRefused) {
  // A draw must pass three checks. The index range has to fit: two triangles need 6 indices, and 3
  // are too few. The stated vertex range has to fit: minIndex 2 plus 3 vertices is 5, above 4,
  // even though the indices themselves are fine. Each index plus the base has to name a vertex: 2
  // + 1 = 3 is the last of 4, while 3 + 1 = 4 is past the end. In the huge start case, 0xFFFFFFFE
  // + 3 wraps to 1 in 32 bits, so a plain sum would seem to fit.
  const struct {
    const char* what;
    UINT vertices;
    std::vector<WORD> indices;
    UINT base, minIndex, numVertices, startIndex, count;
    HRESULT result;
  } cases[] = {
      {"fits", 4, {0, 1, 2, 1, 2, 3}, 0, 0, 4, 0, 2, D3D_OK},
      {"second triangle", 4, {0, 1, 2, 1, 2, 3}, 0, 0, 4, 3, 1, D3D_OK},
      {"based", 4, {0, 1, 2}, 1, 0, 3, 0, 1, D3D_OK},
      {"index past end", 4, {0, 1, 4}, 0, 0, 4, 0, 1, D3DERR_INVALIDCALL},
      {"base pushes past", 4, {0, 1, 3}, 1, 0, 3, 0, 1, D3DERR_INVALIDCALL},
      {"too many indices", 4, {0, 1, 2}, 0, 0, 4, 0, 2, D3DERR_INVALIDCALL},
      {"start past end", 4, {0, 1, 2}, 0, 0, 4, 3, 1, D3DERR_INVALIDCALL},
      {"range past end", 4, {0, 1, 2}, 0, 2, 3, 0, 1, D3DERR_INVALIDCALL},
      {"huge start", 4, {0, 1, 2}, 0, 0, 4, 0xFFFFFFFE, 1, D3DERR_INVALIDCALL},
  };
  for (const auto& c : cases) {
    bindMesh(c.vertices, c.indices, c.base);
    // No scene is begun in this test, so draws pile up over the cases and only the growth in one
    // round tells whether that draw got through.
    const auto before = recorder().draws().size();
    EXPECT_EQ(
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, c.minIndex,
                                     c.numVertices, c.startIndex, c.count),
        c.result)
        << c.what;
    const bool drawn = recorder().draws().size() > before;
    EXPECT_EQ(drawn, c.result == D3D_OK) << c.what;
  }
}

TEST_F(DeviceTest, IndexedDrawNeedsALayoutStreamAndIndices) {
  // Each round binds everything again and then takes something away, so an earlier round cannot be
  // the cause of a later refusal.
  bindMesh(4, {0, 1, 2});
  device->SetStreamSource(0, nullptr, 0);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1),
            D3DERR_INVALIDCALL);
  bindMesh(4, {0, 1, 2});
  device->SetIndices(nullptr, 0);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1),
            D3DERR_INVALIDCALL);
  bindMesh(4, {0, 1, 2});
  // The skinned layout needs 48 bytes a vertex; the buffer has 4 x 32.
  device->SetVertexShader(0x111C);
  device->SetStreamSource(0, nullptr, 0);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1),
            D3DERR_INVALIDCALL);
  EXPECT_TRUE(recorder().draws().empty());
  // No primitives: nothing to draw, and no fault.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 0, 0),
            D3D_OK);
}

TEST_F(DeviceTest, UserPointerDrawCopiesVerticesAndUnbindsStreamZero) {
  // Laid out to match the format code selected below: four floats, one colour and two floats make
  // 16 + 4 + 8 = 28 bytes without padding.
  struct SpriteVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
  };
  const SpriteVertex quad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                                {8, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                                {0, 8, 0, 1, 0xFFFFFFFF, 0, 1},
                                {8, 8, 0, 1, 0xFFFFFFFF, 1, 1}};
  // Puts a buffer on stream 0 first; otherwise the check that the draw unbinds it would pass
  // without proving anything.
  bindMesh(4, {0, 1, 2});
  device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // A strip of 2 triangles uses 2 + 2 = 4 vertices, so 4 x 28 = 112 bytes are taken from the
  // caller.
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad,
                                    sizeof(SpriteVertex)),
            D3D_OK);
  ASSERT_EQ(recorder().draws().size(), 1u);
  const test_support::RecordingBackend::DrawRecord& draw =
      recorder().draws()[0];
  EXPECT_EQ(draw.call.numVertices, 4u);
  EXPECT_TRUE(draw.layout.pretransformed);
  // The record holds the state as it was at the draw, so blending set just before the call must
  // show up in it.
  EXPECT_EQ(draw.state.renderStates[D3DRS_ALPHABLENDENABLE], TRUE);
  ASSERT_EQ(draw.vertices.size(), sizeof quad);
  EXPECT_EQ(std::memcmp(draw.vertices.data(), quad, sizeof quad), 0);

  IDirect3DVertexBuffer8* stream = nullptr;
  UINT stride = 99;
  // After a user pointer draw stream 0 is empty, so code that goes on with an indexed draw has to
  // bind its vertex buffer again.
  ASSERT_EQ(device->GetStreamSource(0, &stream, &stride), D3D_OK);
  EXPECT_EQ(stream, nullptr);

  // A stride shorter than the layout would read past the caller's vertices.
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, 16),
            D3DERR_INVALIDCALL);
  // The stride of 28 is correct here, which leaves the null pointer as the only reason for the
  // refusal.
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, nullptr, 28),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(recorder().draws().size(), 1u);
}

TEST_F(DeviceTest, ScenesPairAndTheRecordStartsAfreshEachScene) {
  // Both halves of the pairing are checked: an end without a begin, and a second begin inside an
  // open scene.
  EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF181818,
                1.0f, 0);
  ASSERT_EQ(recorder().clears().size(), 1u);
  EXPECT_EQ(recorder().clears()[0].color, 0xFF181818u);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  device->Present(nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_TRUE(recorder().clears().empty());
  // Only the draw and clear lists start afresh with a scene; presents and begun scenes are counted
  // over the device's life. The refused BeginScene is not among the 2.
  EXPECT_EQ(recorder().presents(), 1u);
  EXPECT_EQ(recorder().scenesBegun(), 2u);
  // Clearing is for the whole target only, so even a valid rectangle is refused.
  const D3DRECT rect{0, 0, 1, 1};
  EXPECT_EQ(device->Clear(1, &rect, D3DCLEAR_TARGET, 0, 1.0f, 0),
            D3DERR_INVALIDCALL);
}

}  // namespace
