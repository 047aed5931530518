// The window list, the windows' styles and the cursor, over the backend's
// native windows (window classes and stock objects: WindowClasses.cpp).
#include <memory>
#include <vector>

#include "platform/win/PlatformWindow.h"
#include "platform/win/WindowClasses.h"
#include "platform/win/WindowSystem.h"

namespace {

// Opened windows stay in one list that owns their records, and the classic calls act on a record's
// native window through its handle. The handle is the record's own address, so the list holds
// pointers: when it grows, the records stay where they are and handles remain valid.
// CreateWindowExA adds a record only once the backend has opened its window, so the other calls
// can use the native window unchecked.
std::vector<std::unique_ptr<PlatformWindow>>& Windows() {
  static std::vector<std::unique_ptr<PlatformWindow>> windows;
  return windows;
}

}  // namespace

namespace platform {

HWND FirstWindow() {
  return Windows().empty() ? nullptr : Windows().front().get();
}

bool DisplayAvailable() { return TheWindowBackend().DisplayAvailable(); }

}  // namespace platform

HWND CreateWindowExA(DWORD, const char* className, const char* title,
                     DWORD style, int x, int y, int width, int height, HWND,
                     HMENU, HINSTANCE, void*) {
  const WNDCLASSEXA* found = platform::FindWindowClass(className);
  if (!found) return nullptr;
  auto window = std::make_unique<PlatformWindow>();
  window->procedure = found->lpfnWndProc;
  window->style = style;
  // The values are matched to WindowRequest's fields by position, so their order must follow that
  // struct.
  const platform::WindowRequest request{title ? title : "",
                                        (style & WS_POPUP) != 0,
                                        (style & WS_VISIBLE) != 0,
                                        found->hIcon != nullptr,
                                        x,
                                        y,
                                        width,
                                        height};
  // The record has to exist first, because its address is the handle the backend is given to name
  // in events.
  window->native =
      platform::TheWindowBackend().OpenWindow(window.get(), request);
  // The record is freed on this return and was never listed, so FirstWindow cannot find a window
  // that failed to open.
  if (!window->native) return nullptr;
  Windows().push_back(std::move(window));
  return Windows().back().get();
}

BOOL ShowWindow(HWND window, int command) {
  if (!window) return FALSE;
  return window->native->Show(command != SW_HIDE) ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, const char* text) {
  if (!window) return FALSE;
  window->native->SetTitle(text ? text : "");
  return TRUE;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (!window || index != GWL_STYLE) return 0;
  const auto previous = static_cast<LONG>(window->style);
  const auto style = static_cast<DWORD>(value);
  const bool fullScreen = (style & WS_POPUP) != 0;
  const bool wasFullScreen = (window->style & WS_POPUP) != 0;
  window->style = style;
  // Only a change of WS_POPUP reaches the native window. Other bits, WS_VISIBLE among them, are
  // just recorded; showing and hiding is left to ShowWindow.
  if (fullScreen != wasFullScreen) window->native->SetFullScreen(fullScreen);
  return previous;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // Starts as the arrow, so the first call returns IDC_ARROW as the previous cursor.
  static HCURSOR current = IDC_ARROW;
  const HCURSOR previous = current;
  current = cursor;
  platform::TheWindowBackend().ShowCursor(cursor != nullptr);
  return previous;
}
