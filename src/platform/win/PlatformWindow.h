// What a window handle points to: the window layer's record of a window,
// the same on every backend, with the backend's native window inside.
#pragma once

#include <memory>

#include "platform/win/WindowBackend.h"

struct PlatformWindow {
  WNDPROC procedure = nullptr;  // of the class it was created from
  DWORD style = 0;
  bool destroyed = false;  // closed: hidden, and WM_DESTROY sent
  std::unique_ptr<platform::NativeWindow> native;
};

namespace platform {

// The first window created, or null.
HWND FirstWindow();

}  // namespace platform
