// A backend that draws nothing and keeps a record of what it was asked to
// do, for tests that check the calls a piece of the show makes. The record
// starts afresh at every BeginScene, so it holds the calls of the current
// (or last) scene and any made outside scenes since; counts of scenes and
// presents run on.
#pragma once

#include <deque>
#include <vector>

#include "platform/d3d/Device.h"
#include "platform/d3d/NullBackend.h"

namespace test_support {

class RecordingBackend : public NullBackend {
 public:
  struct ClearCall {
    DWORD flags;
    D3DCOLOR color;
    float z;
    DWORD stencil;
  };
  struct DrawRecord {
    DrawCall call;               // its layout points to `layout` below
    VertexDeclaration layout;    // the resolved layout at the time
    DeviceState state;           // the state at the time (pointers not held)
    std::vector<BYTE> vertices;  // the bytes of a user-pointer draw
  };

  void Clear(const DeviceState& state, DWORD flags, D3DCOLOR color, float z,
             DWORD stencil) override;
  void Draw(const DeviceState& state, const DrawCall& call) override;
  void BeginScene() override;
  void EndScene() override { ++scenesEnded_; }
  void Present() override { ++presents_; }

  const std::vector<ClearCall>& clears() const { return clears_; }
  const std::deque<DrawRecord>& draws() const { return draws_; }
  unsigned scenesBegun() const { return scenesBegun_; }
  unsigned scenesEnded() const { return scenesEnded_; }
  unsigned presents() const { return presents_; }

 private:
  std::vector<ClearCall> clears_;
  // Stable addresses: records point into themselves.
  std::deque<DrawRecord> draws_;
  unsigned scenesBegun_ = 0;
  unsigned scenesEnded_ = 0;
  unsigned presents_ = 0;
};

// A device on a new recording backend (the caller owns the reference).
IDirect3DDevice8* CreateRecordingDevice();
// The recording backend of a device made by CreateRecordingDevice.
RecordingBackend& Recorder(IDirect3DDevice8& device);

// A recording device, released when the object goes.
class RecordingDevice {
 public:
  RecordingDevice() : device_(CreateRecordingDevice()) {}
  ~RecordingDevice() { device_->Release(); }
  RecordingDevice(const RecordingDevice&) = delete;
  RecordingDevice& operator=(const RecordingDevice&) = delete;
  IDirect3DDevice8* get() const { return device_; }
  IDirect3DDevice8& operator*() const { return *device_; }
  IDirect3DDevice8* operator->() const { return device_; }

 private:
  IDirect3DDevice8* device_;
};

}  // namespace test_support
