// A GL device on a hidden 800 x 600 window of its own, for programs that
// render without showing a window: tools, tests and benchmarks. The window is
// made once per process, with the current platform settings.
#pragma once

#include "platform/d3d/Direct3D8.h"
#include "platform/d3d/Presentation.h"

// The hidden window; null when the window system cannot make one.
HWND HiddenDeviceWindow();

// A new device on the hidden window drawing the frames asked for (the caller
// owns the reference); null when no GL context can be made.
IDirect3DDevice8* CreateHiddenWindowDevice(
    const platform::FrameRequest& frames = {});
