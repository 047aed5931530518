// A context lost with every GL object and made again, as a WebGL context is
// after a GPU reset: the backend makes everything anew, the resources' copies
// from the device's own, and draws the same frames as before. A fresh native
// context on the test window stands in for the restored one; it numbers its
// objects from the start again, so a name of the old life deleted into it
// would delete an object of the new one.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "GlDeviceFixture.h"
#include "platform/d3d/Device.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlBackend.h"
#include "platform/win/GraphicsOutput.h"

namespace {

// The test window's surface, seen, whose context the test can have lost and
// restored during a swap, as the page's is while the browser has its turn.
class LosableSurface final : public platform::GlSurface {
 public:
  explicit LosableSurface(std::unique_ptr<platform::GlSurface> real)
      : real_(std::move(real)) {}
  void MakeCurrent() override { real_->MakeCurrent(); }
  void Swap() override {
    real_->Swap();
    if (!loseAtSwap_) return;
    loseAtSwap_ = false;
    std::string error;
    auto fresh = platform::CreateGlSurface(TestWindow(), false, error);
    ASSERT_TRUE(fresh) << error;
    real_ = std::move(fresh);
    ++generation_;
  }
  void DrawableSize(int& width, int& height) const override {
    real_->DrawableSize(width, height);
  }
  bool Visible() const override { return true; }
  unsigned ContextGeneration() const override { return generation_; }

  void LoseAtNextSwap() { loseAtSwap_ = true; }

 private:
  std::unique_ptr<platform::GlSurface> real_;
  unsigned generation_ = 0;
  bool loseAtSwap_ = false;
};

// The ways of this build, on a context that can be lost.
GlCapabilities Losable() {
  GlCapabilities offered = GlOffers();
  offered.contextLasts = false;
  return offered;
}

class LostContextTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    ASSERT_NE(TestWindow(), nullptr);
    std::string error;
    auto real = platform::CreateGlSurface(TestWindow(), false, error);
    ASSERT_TRUE(real) << error;
    auto surface = std::make_unique<LosableSurface>(std::move(real));
    surface_ = surface.get();
    auto backend = GlBackend::Create(
        std::move(surface),
        platform::FrameRequest{platform::FrameSize{800, 600}}, error);
    ASSERT_TRUE(backend) << error;
    device.reset(new IDirect3DDevice8(std::move(backend)));
  }

  // A 2 x 2 texture of four colours.
  ComPtr<IDirect3DTexture8> makeQuarters(DWORD first) {
    return makeTexture(2, 2, {first, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00});
  }

  // A textured screen rectangle from user vertices, and a plain one from
  // vertex and index buffers, on black; the frame presented.
  std::vector<std::uint32_t> drawScene(IDirect3DTexture8* texture) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetTexture(0, texture);
    drawScreenRect(100, 100, 200, 200, 0xFFFFFFFF);
    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, vertices_.get(), sizeof(ScreenVertex));
    device->SetIndices(indices_.get(), 0);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2),
              D3D_OK);
    return presentAndRead();
  }

  void makeBuffers() {
    const ScreenVertex quad[4] = {{500, 100, 0, 1, 0xFFFF00FF},
                                  {700, 100, 0, 1, 0xFFFF00FF},
                                  {500, 300, 0, 1, 0xFFFF00FF},
                                  {700, 300, 0, 1, 0xFFFF00FF}};
    const WORD list[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_EQ(device->CreateVertexBuffer(sizeof quad, D3DUSAGE_WRITEONLY,
                                         kScreenVertexFormat, D3DPOOL_MANAGED,
                                         vertices_.out()),
              D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(sizeof list, D3DUSAGE_WRITEONLY,
                                        D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                        indices_.out()),
              D3D_OK);
    BYTE* data = nullptr;
    ASSERT_EQ(vertices_->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, quad, sizeof quad);
    vertices_->Unlock();
    ASSERT_EQ(indices_->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, list, sizeof list);
    indices_->Unlock();
  }

  ScopedGlOffers losable_{Losable()};
  LosableSurface* surface_ = nullptr;
  ComPtr<IDirect3DVertexBuffer8> vertices_;
  ComPtr<IDirect3DIndexBuffer8> indices_;
};

TEST_F(LostContextTest, FramesAfterTheRestoreAreTheFramesBefore) {
  ASSERT_NO_FATAL_FAILURE(makeBuffers());
  const auto texture = makeQuarters(0xFFFF0000);
  const auto before = drawScene(texture.get());
  EXPECT_EQ(PixelAt(before, 150, 150), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(before, 600, 200), 0xFFFF00FFu);
  // Loaded once, the texture keeps its own copy all the same.
  EXPECT_TRUE(texture->resident(0));

  surface_->LoseAtNextSwap();
  ASSERT_NO_FATAL_FAILURE(drawScene(texture.get()));
  EXPECT_EQ(drawScene(texture.get()), before);
}

TEST_F(LostContextTest, ResourcesOfTheLostLifeLeaveTheNewOnesAlone) {
  ASSERT_NO_FATAL_FAILURE(makeBuffers());
  auto old = makeQuarters(0xFFFF0000);
  surface_->LoseAtNextSwap();
  ASSERT_NO_FATAL_FAILURE(drawScene(old.get()));
  // The new life numbers the new texture's copy as it numbered the old one.
  const auto texture = makeQuarters(0xFF00FFFF);
  const auto drawn = drawScene(texture.get());
  EXPECT_EQ(PixelAt(drawn, 150, 150), 0xFF00FFFFu);
  old.reset();
  EXPECT_EQ(drawScene(texture.get()), drawn);
}

}  // namespace
