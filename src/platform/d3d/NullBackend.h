// A backend that draws nothing and keeps a record of what it was asked to
// do, for tools and tests. The record starts afresh at every BeginScene, so
// it holds the calls of the current (or last) scene and any made outside
// scenes since; counts of scenes and presents run on.
#pragma once

#include <deque>
#include <vector>

#include "platform/d3d/DeviceBackend.h"

class NullBackend : public DeviceBackend {
 public:
  struct Clear {
    DWORD flags;
    D3DCOLOR color;
    float z;
    DWORD stencil;
  };
  struct Draw {
    DrawCall call;               // its layout points to `layout` below
    VertexDeclaration layout;    // the resolved layout at the time
    DeviceState state;           // the state at the time (pointers not held)
    std::vector<BYTE> vertices;  // the bytes of a user-pointer draw
  };

  void clear(const DeviceState& state, DWORD flags, D3DCOLOR color, float z,
             DWORD stencil) override;
  void draw(const DeviceState& state, const DrawCall& call) override;
  void beginScene() override;
  void endScene() override { ++scenesEnded_; }
  void present() override { ++presents_; }
  std::vector<std::uint32_t> readFrame() override { return {}; }

  const std::vector<Clear>& clears() const { return clears_; }
  const std::deque<Draw>& draws() const { return draws_; }
  unsigned scenesBegun() const { return scenesBegun_; }
  unsigned scenesEnded() const { return scenesEnded_; }
  unsigned presents() const { return presents_; }

 private:
  std::vector<Clear> clears_;
  std::deque<Draw> draws_;  // stable addresses: records point into themselves
  unsigned scenesBegun_ = 0;
  unsigned scenesEnded_ = 0;
  unsigned presents_ = 0;
};
