// A backend that draws nothing and keeps no pixels: the device of tools that
// load and walk scenes without a display. Its frames are the device's own
// 800 x 600; reads of presented frames lend black frames, one for each read
// begun, and an overlay has nowhere to show.
#pragma once

#include "platform/d3d/DeviceBackend.h"

class NullBackend : public DeviceBackend, public platform::Presentation {
 public:
  void Clear(const DeviceState&, DWORD, D3DCOLOR, float, DWORD) override {}
  void Draw(const DeviceState&, const DrawCall&) override {}
  void BeginScene() override {}
  void EndScene() override {}
  void Present() override {}
  platform::Presentation& presentation() override { return *this; }

  platform::FrameReport frame() const override;
  void OnNewFrame(FrameListener) override {}
  std::vector<std::uint32_t> ReadFrame() override { return {}; }
  void BeginReadFrame() override { ++blankReads_; }
  bool FinishReadFrame(const FrameUser& use) override;
  void SetOverlay(const platform::ScreenOverlay*) override {}
  bool windowStale() const override { return false; }

 private:
  unsigned blankReads_ = 0;
};
