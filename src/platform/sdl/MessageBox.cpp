// Message boxes on SDL. Without a display a yes/no box answers No; where a
// display is there but the box cannot be shown, the call fails (0).
#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

namespace {

// IDYES or IDNO; 0 when the box cannot be shown (no usable display, no
// fonts for it).
int AskYesNo(const char* text, const char* caption) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
  };
  const SDL_MessageBoxData box = {
      SDL_MESSAGEBOX_INFORMATION, nullptr, caption, text,
      SDL_arraysize(buttons),     buttons, nullptr};
  int answer = IDNO;
  if (SDL_ShowMessageBox(&box, &answer) != 0) return 0;
  return answer == IDYES ? IDYES : IDNO;
}

}  // namespace

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  text = text ? text : "";
  caption = caption ? caption : "";
  const bool canShow = !platform::CurrentSettings().headless;
  if (type == MB_YESNO) return canShow ? AskYesNo(text, caption) : IDNO;

  std::fprintf(stderr, "%s %s\n", caption, text);
  if (canShow) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
  }
  return IDOK;
}
