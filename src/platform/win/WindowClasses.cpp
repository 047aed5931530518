// Window classes, and the icons, cursors and stock objects they name: the
// part of the window system that is the same on every backend.
#include "platform/win/WindowClasses.h"

#include <map>
#include <string>

const char* const IDC_ARROW = "arrow";

namespace {

std::map<std::string, WNDCLASSEXA>& WindowClasses() {
  static std::map<std::string, WNDCLASSEXA> classes;
  return classes;
}

// Tokens standing for icons, cursors and stock objects; only their identity
// matters.
const char kShowIcon[] = "icon";
const char kBlackBrush[] = "black brush";
const char kSystemFont[] = "system font";

}  // namespace

namespace platform {

const WNDCLASSEXA* FindWindowClass(const char* name) {
  const auto found = WindowClasses().find(name ? name : "");
  return found == WindowClasses().end() ? nullptr : &found->second;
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
