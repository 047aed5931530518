// Inside the browser window system: what a window handle points to. The
// show's one window is the page's canvas.
#pragma once

#include "platform/win/Win.h"

struct PlatformWindow {
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  bool destroyed = false;
};

namespace platform {

// The first window created, or null.
HWND FirstWindow();

}  // namespace platform
