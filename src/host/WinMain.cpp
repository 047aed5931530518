// Program entry, window and main loop.
#include "host/WinMain.h"

#include <cstdio>
#include <optional>

#include "engine/resources/TextureCache.h"
#include "host/CaptureSession.h"
#include "host/FrameCapture.h"
#include "host/FreedMemory.h"
#include "host/Host.h"
#include "host/ShowPlayer.h"
#include "platform/win/Allocator.h"

namespace {

bool AskFullscreen(CommandLine::Screen screen) {
  if (screen != CommandLine::Screen::Ask) {
    return screen == CommandLine::Screen::FullScreen;
  }
  const int answer =
      MessageBoxA(nullptr, "Fullscreen?", "Fullscreen?", MB_YESNO);
  if (answer == 0) {
    std::fputs(
        "demo: the question \"Fullscreen?\" cannot be shown on this display; "
        "the show plays in a window (--fullscreen chooses full screen)\n",
        stderr);
  }
  return answer == IDYES;
}

bool RegisterShowClass() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = nullptr;
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION_ICON);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = "Demo";
  windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION_ICON);
  return RegisterClassExA(&windowClass) != 0;
}

HWND CreateShowWindow(bool fullscreen) {
  const DWORD exStyle = fullscreen ? 0 : WS_EX_CLIENTEDGE;
  return CreateWindowExA(exStyle, "Demo", "Demo", ShowWindowStyle(fullscreen),
                         0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
}

ShowPlayer::Settings PlayerSettings(const CommandLine& options) {
  return ShowPlayer::Settings{options.loop, options.volume, options.mute};
}

// Where the show begins: a capture's first kept frame, or --start.
ShowClock StartClock(const CommandLine& options,
                     const CaptureSession* session) {
  return session ? session->plan().from : options.start.value_or(0);
}

// Says which wanted frames the show never reached; false if there were any.
bool AllFramesReached(const FrameCapture& capture) {
  const std::string missing = capture.UnwrittenClocks();
  if (missing.empty()) return true;
  std::fprintf(stderr,
               "demo: frames not written: the show had no frame at %s\n",
               missing.c_str());
  return false;
}

// One message at most per pass, never waiting; the player runs the director
// once per pass, also in the pass that takes the quit message. Keys go to the
// player before the window procedure. False when a wanted frame or the
// capture could not be written, or a wanted frame was never reached.
bool RunMessageLoop(Host& host, const CommandLine& options,
                    CaptureSession* session) {
  std::optional<FrameCapture> capture;
  if (!options.frames.empty()) {
    capture.emplace(options.frames, options.outDirectory);
  }
  bool framesWritten = true;
  // A capture counts the frames run on the way to its section too.
  const auto afterFrame = [&](ShowClock clock, bool shown) {
    if (session && !session->AfterFrame(clock, *host.device)) {
      PostQuitMessage(0);
    }
    if (!shown) return;
    if (capture && !capture->AfterFrame(clock, *host.device)) {
      framesWritten = false;
      PostQuitMessage(0);
    }
    if (options.until && clock > *options.until) PostQuitMessage(0);
  };
  ShowPlayer player(host, PlayerSettings(options), afterFrame,
                    TakeQueuedMessage);
  player.StartMusic();
  MSG message{};
  TakeQueuedMessage(&message, PM_REMOVE);
  if (const ShowClock start = StartClock(options, session); start > 0) {
    player.SeekTo(start);
  }
  while (message.message != WM_QUIT) {
    if (TakeQueuedMessage(&message, PM_REMOVE)) player.Handle(message);
    player.Pass();
  }
  if (session && !session->Finish(*host.device)) framesWritten = false;
  if (capture && framesWritten) framesWritten = AllFramesReached(*capture);
  return framesWritten;
}

void TearDown(Host& host) {
  if (host.music) {
    host.music->Close();
    host.music.reset();
  }
  std::fputs("ok\n", stdout);
  std::fflush(stdout);
  host.screenFont.reset();
  host.show.DeleteAll();
  ShutdownTextureCache();
  host.show.device = nullptr;
  host.device.reset();
  host.d3d.reset();
}

}  // namespace

BOOL TakeQueuedMessage(MSG* message, UINT remove) {
  return PeekMessageA(message, nullptr, 0, 0, remove);
}

DWORD ShowWindowStyle(bool fullscreen) {
  return fullscreen ? WS_POPUP | WS_VISIBLE
                    : WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:  // Escape with Alt held quits all the same
      if (wParam == VK_ESCAPE) PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool OpenShowWindow(Host& host) {
  if (!RegisterShowClass()) return false;
  host.mainWindow = CreateShowWindow(host.fullscreen);
  return true;
}

int OpenShow(Host& host) {
  if (!OpenShowWindow(host)) return -1;
  if (!InitGraphics(host)) {
    std::fflush(stdout);
    return 1;
  }
  return 0;
}

int WinMain(const CommandLine& options) {
  std::unique_ptr<CaptureSession> session;
  if (!options.capture.empty()) {
    std::string error;
    session = CaptureSession::Open(options, error);
    if (!session) {
      std::fprintf(stderr, "demo: cannot capture to \"%s\": %s\n",
                   options.capture.c_str(), error.c_str());
      return 1;
    }
  }
  return WinMain(options, session.get());
}

int WinMain(const CommandLine& options, CaptureSession* session) {
  platform::MapBlocksOnTheirOwnFrom(kOwnMappingThreshold);
  Host host;
  host.show.showState = 0;
  host.fullscreen = AskFullscreen(options.screen);
  if (const int failure = OpenShow(host)) return failure;
  std::fputs("- bass init...", stdout);
  if (!session) {  // a capture takes the music into its file instead
    host.music = std::make_unique<MusicPlayer>(host.mainWindow);
    host.music->Open("data\\demo.mp3");
  }
  const bool framesWritten = RunMessageLoop(host, options, session);
  // The show is over for the viewer: the window goes at once, not after the
  // teardown has freed everything.
  ShowWindow(host.mainWindow, SW_HIDE);
  TearDown(host);
  return framesWritten ? 0 : 1;
}
