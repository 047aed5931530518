// The window-system operations the show is written against: one window with
// a message procedure, a non-blocking message loop, a yes/no box, the cursor,
// a millisecond timer and the current directory. The timer and the directory
// are portable; the rest is the window system backend's (SDL natively).
#pragma once

#include <cstdint>

#include "platform/base/BaseTypes.h"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = WORD;
using HINSTANCE = const void*;
using HICON = const void*;
using HCURSOR = const void*;
using HBRUSH = const void*;
using HGDIOBJ = const void*;
using HMENU = const void*;

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_KEYDOWN = 0x0100;
// A key pressed with Alt held: the high word of lParam has KF_ALTDOWN.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_APP = 0x8000;  // the first of a program's private messages
// Bits of the high word of a key message's lParam: Alt was held (bit 29 of
// lParam), the key was already down (an auto-repeat; bit 30).
constexpr WORD KF_ALTDOWN = 0x2000;
constexpr WORD KF_REPEAT = 0x4000;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;  // Page Up
constexpr WPARAM VK_NEXT = 0x22;   // Page Down
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
// Digits and letters are their upper-case characters, '0' to '9' and 'A' to
// 'Z'. F1 to F24 are VK_F1 to VK_F24 in order.
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F24 = 0x87;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr DWORD CS_VREDRAW = 0x1;
constexpr DWORD CS_HREDRAW = 0x2;
constexpr DWORD CS_OWNDC = 0x20;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr int GWL_STYLE = -16;

constexpr int BLACK_BRUSH = 4;
constexpr int SYSTEM_FONT = 13;
constexpr int IDI_APPLICATION_ICON = 101;  // the show's icon resource
extern const char* const IDC_ARROW;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time = 0;  // GetTickCount() when the input was queued
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
  HICON hIconSm;
};

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// Full screen (WS_POPUP) covers the desktop; otherwise a captioned window
// whose outer size is width x height (its client area is a little smaller).
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title,
                     DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance,
                     void* parameter);
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax,
                  UINT remove);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Hides or shows the window at once; TRUE when it was visible before.
BOOL ShowWindow(HWND window, int command);
// Sets the window's title (its caption); FALSE for no window.
BOOL SetWindowTextA(HWND window, const char* text);
// GWL_STYLE only: gives the window the style and returns the one it had (0
// for no window or another index). The change shows at once, without the
// frame-changed repositioning the classic call waits for: WS_POPUP covers
// the display; without it the window is captioned again, where it was
// before (800 x 600 at the top left if it never was).
LONG SetWindowLongA(HWND window, int index, LONG value);

// Shows the box where a display is available. Without a display (headless)
// a yes/no box answers IDNO and an MB_OK box IDOK; where there is a display
// but the box cannot be shown, the result is 0. The text of an MB_OK box
// always goes to stderr too.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIconA(HINSTANCE instance, int resource);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HGDIOBJ GetStockObject(int object);

// Milliseconds since an arbitrary start; the virtual clock when one is set.
DWORD timeGetTime();
// Real milliseconds since an arbitrary start, whatever the show's timer does.
DWORD GetTickCount();
// Writes the current directory; returns its length, or the size needed
// (including the terminator) when the buffer is too small.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
