// Message boxes: the yes/no question is the backend's; without a display it
// answers No unasked. Other boxes need no answer and their text goes to
// stderr too.
#include <cstdio>

#include "platform/win/PlatformSettings.h"
#include "platform/win/WindowBackend.h"

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  text = text ? text : "";
  caption = caption ? caption : "";
  const bool canShow = !platform::CurrentSettings().headless;
  platform::WindowBackend& backend = platform::TheWindowBackend();
  if (type == MB_YESNO) return canShow ? backend.Ask(text, caption) : IDNO;
  std::fprintf(stderr, "%s %s\n", caption, text);
  if (canShow) backend.Tell(caption, text);
  return IDOK;
}
