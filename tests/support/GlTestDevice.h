// The GL device of the tests that draw real frames. Where none can be made
// the test fails rather than skips: a broken GL set-up must never turn frame
// checks and golden pictures into passes.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "platform/gl/HiddenDevice.h"
#include "platform/win/PlatformSettings.h"

namespace test_support {

// Makes `device` a new device on the hidden window, drawn with no display and
// presented without waiting for a refresh, into frames of `size` (none: the
// show's own) with `samples` per pixel. Fails the calling test fatally when
// no GL context can be made (the reason is on stderr); call it under
// ASSERT_NO_FATAL_FAILURE.
inline void CreateGlTestDevice(
    ComPtr<IDirect3DDevice8>& device,
    std::optional<platform::FrameSize> size = std::nullopt,
    unsigned samples = 0) {
  platform::Settings& settings = platform::CurrentSettings();
  settings.headless = true;
  settings.vsync = false;
  device.reset(CreateHiddenWindowDevice({size, samples}));
  ASSERT_TRUE(device) << "no GL device could be made";
}

}  // namespace test_support
