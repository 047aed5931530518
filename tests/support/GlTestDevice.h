// The GL device of the tests that draw real frames. Where none can be made
// the test fails rather than skips: a broken GL set-up must never turn frame
// checks and golden pictures into passes.
#pragma once

#include <gtest/gtest.h>

#include "platform/d3d/HiddenDevice.h"
#include "platform/win/PlatformSettings.h"

namespace test_support {

// Makes `device` a new device on the hidden window, drawn with no display and
// presented without waiting for a refresh. Fails the calling test fatally
// when no GL context can be made (the reason is on stderr); call it under
// ASSERT_NO_FATAL_FAILURE.
inline void CreateGlTestDevice(ComPtr<IDirect3DDevice8>& device) {
  platform::CurrentSettings().headless = true;
  platform::CurrentSettings().vsync = false;
  device.reset(CreateHiddenWindowDevice());
  ASSERT_TRUE(device) << "no GL device could be made";
}

}  // namespace test_support
