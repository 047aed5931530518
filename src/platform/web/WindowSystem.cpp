// Window classes and the window on the page's canvas, the cursor and the
// stock objects.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/Page.h"
#include "platform/web/PageWindow.h"

const char* const IDC_ARROW = "arrow";

namespace {

std::map<std::string, WNDCLASSEXA>& WindowClasses() {
  static std::map<std::string, WNDCLASSEXA> classes;
  return classes;
}

std::vector<std::unique_ptr<PlatformWindow>>& Windows() {
  static std::vector<std::unique_ptr<PlatformWindow>> windows;
  return windows;
}

// Tokens standing for icons, cursors and stock objects; only their identity
// matters. The page has its own icon.
const char kShowIcon[] = "icon";
const char kBlackBrush[] = "black brush";
const char kSystemFont[] = "system font";

}  // namespace

namespace platform {

HWND FirstWindow() {
  return Windows().empty() ? nullptr : Windows().front().get();
}

}  // namespace platform

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName ||
      !windowClass->lpfnWndProc) {
    return 0;
  }
  auto& classes = WindowClasses();
  if (classes.count(windowClass->lpszClassName)) return 0;
  classes[windowClass->lpszClassName] = *windowClass;
  return static_cast<ATOM>(classes.size());
}

// The page has one canvas: the first window is shown on it; position and
// size are the page's (the canvas keeps the show's 800 x 600).
HWND CreateWindowExA(DWORD, const char* className, const char* title,
                     DWORD style, int, int, int, int, HWND, HMENU, HINSTANCE,
                     void*) {
  const auto found = WindowClasses().find(className ? className : "");
  if (found == WindowClasses().end()) return nullptr;
  auto window = std::make_unique<PlatformWindow>();
  window->procedure = found->second.lpfnWndProc;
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

HICON LoadIconA(HINSTANCE, int resource) {
  return resource == IDI_APPLICATION_ICON ? kShowIcon : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, const char* name) { return name; }

HGDIOBJ GetStockObject(int object) {
  switch (object) {
    case BLACK_BRUSH:
      return kBlackBrush;
    case SYSTEM_FONT:
      return kSystemFont;
    default:
      return nullptr;
  }
}
