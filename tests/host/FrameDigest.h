// A backend that draws nothing and sums up each scene it is handed as one
// 64-bit digest: every clear and draw with the state in force, the bytes the
// draw reads and a sample of every bound texture. Two frames with the same
// digest asked the device for the same picture. Frames run with drawing off
// reach no clear or draw, so their digest is that of an empty scene.
#pragma once

#include <cstdint>

#include "platform/d3d/NullBackend.h"

namespace test_support {

class FrameDigest final : public NullBackend {
 public:
  void Clear(const DeviceState& state, DWORD flags, D3DCOLOR color, float z,
             DWORD stencil) override;
  void Draw(const DeviceState& state, const DrawCall& call) override;
  void BeginScene() override { scene_ = kEmpty; }
  void EndScene() override { lastScene_ = scene_; }

  // The digest of the last scene ended.
  std::uint64_t lastScene() const { return lastScene_; }

 private:
  static constexpr std::uint64_t kEmpty = 0xcbf29ce484222325;  // FNV-1a

  void Add(const void* bytes, std::size_t size);
  template <class T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  void AddState(const DeviceState& state);
  void AddTexture(const IDirect3DBaseTexture8* texture);
  void AddVertices(const DeviceState& state, const DrawCall& call);

  std::uint64_t scene_ = kEmpty;
  std::uint64_t lastScene_ = kEmpty;
};

}  // namespace test_support
