// A backend that draws nothing and keeps no pixels: the device of tools that
// load and walk scenes without a display. Reads of presented frames lend
// black frames, one for each read begun.
#pragma once

#include "platform/d3d/DeviceBackend.h"

class NullBackend : public DeviceBackend {
 public:
  void Clear(const DeviceState&, DWORD, D3DCOLOR, float, DWORD) override {}
  void Draw(const DeviceState&, const DrawCall&) override {}
  void BeginScene() override {}
  void EndScene() override {}
  void Present() override {}
  std::vector<std::uint32_t> ReadFrame() override { return {}; }
  void BeginReadFrame() override { ++blankReads_; }
  bool FinishReadFrame(const FrameUser& use) override;

 private:
  unsigned blankReads_ = 0;
};
