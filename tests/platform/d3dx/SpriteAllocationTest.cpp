// The zoom echo brackets every one of its eighteen pictures a frame with its
// own Begin and End: a frame of sprite drawing must not touch the heap. The
// global allocation functions of this test program count their calls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/d3dx/D3DX.h"

namespace {

std::atomic<unsigned long> allocations{0};

TEST(D3DXSpriteAllocationTest, AFrameOfSpritesAllocatesNothing) {
  // The null device keeps nothing, so only the sprite and the device front
  // end can allocate.
  ComPtr<IDirect3DDevice8> device(CreateNullDevice());
  ComPtr<ID3DXSprite> sprite;
  ComPtr<IDirect3DTexture8> texture;
  ASSERT_EQ(D3DXCreateSprite(device.get(), sprite.out()), D3D_OK);
  ASSERT_EQ(device->CreateTexture(800, 600, 1, 0, D3DFMT_X8R8G8B8,
                                  D3DPOOL_DEFAULT, texture.out()),
            D3D_OK);
  const auto frame = [&] {
    for (int layer = 0; layer < 18; ++layer) {
      const D3DXVECTOR2 scale{1.0f + layer * 0.1f, 1.0f + layer * 0.1f};
      const D3DXVECTOR2 centre{400, 300};
      const D3DXVECTOR2 position{-40.0f * layer, -30.0f * layer};
      sprite->Begin();
      sprite->Draw(texture.get(), nullptr, &scale, &centre, 0.01f * layer,
                   &position, D3DCOLOR_ARGB(255 - 10 * layer, 255, 255, 255));
      sprite->End();
    }
  };
  frame();  // the device may size its caches once
  const unsigned long before = allocations;
  frame();
  EXPECT_EQ(allocations - before, 0u);
}

}  // namespace

// Every form of new and delete is replaced, so that memory always returns
// to the allocator it came from.
namespace {

void* Allocate(std::size_t size) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
