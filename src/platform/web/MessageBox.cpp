// Message boxes on the page: a yes/no question is its start screen; other
// boxes are shown without waiting for an answer, their text also on
// stderr. Without a display a yes/no box answers No unasked.
#include <cstdio>

#include "platform/web/Page.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  text = text ? text : "";
  caption = caption ? caption : "";
  const bool canShow = !platform::CurrentSettings().headless;
  if (type == MB_YESNO) {
    if (!canShow) return IDNO;
    return platform::page::Ask(text) ? IDYES : IDNO;
  }
  std::fprintf(stderr, "%s %s\n", caption, text);
  if (canShow) platform::page::Tell(caption, text);
  return IDOK;
}
