// The window on the page's canvas and the cursor (window classes and stock
// objects are the portable ones).
#include <memory>
#include <vector>

#include "platform/web/Page.h"
#include "platform/web/PageWindow.h"
#include "platform/win/WindowClasses.h"

namespace {

std::vector<std::unique_ptr<PlatformWindow>>& Windows() {
  static std::vector<std::unique_ptr<PlatformWindow>> windows;
  return windows;
}

}  // namespace

namespace platform {

HWND FirstWindow() {
  return Windows().empty() ? nullptr : Windows().front().get();
}

}  // namespace platform

// The page has one canvas: the first window is shown on it; position and
// size are the page's (the canvas keeps the show's 800 x 600).
HWND CreateWindowExA(DWORD, const char* className, const char* title,
                     DWORD style, int, int, int, int, HWND, HMENU, HINSTANCE,
                     void*) {
  const WNDCLASSEXA* found = platform::FindWindowClass(className);
  if (!found) return nullptr;
  auto window = std::make_unique<PlatformWindow>();
  window->procedure = found->lpfnWndProc;
  window->style = style;
  Windows().push_back(std::move(window));
  if (style & WS_VISIBLE) {
    platform::page::OpenWindow(title ? title : "", (style & WS_POPUP) != 0);
  }
  return Windows().back().get();
}

BOOL ShowWindow(HWND window, int command) {
  if (!window) return FALSE;
  return platform::page::ShowWindow(command != SW_HIDE) ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, const char* text) {
  if (!window) return FALSE;
  platform::page::SetTitle(text ? text : "");
  return TRUE;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (!window || index != GWL_STYLE) return 0;
  const auto previous = static_cast<LONG>(window->style);
  const auto style = static_cast<DWORD>(value);
  const bool fullScreen = (style & WS_POPUP) != 0;
  if (fullScreen != ((window->style & WS_POPUP) != 0)) {
    platform::page::SetFullScreen(fullScreen);
  }
  window->style = style;
  return previous;
}

HCURSOR SetCursor(HCURSOR cursor) {
  static HCURSOR current = IDC_ARROW;
  const HCURSOR previous = current;
  current = cursor;
  platform::page::ShowCursor(cursor != nullptr);
  return previous;
}
