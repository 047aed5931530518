// The scene viewer's window, frame and loop.
#include "scene-view/SceneViewer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/resources/TextureCache.h"
#include "engine/scene/NRT_CException.h"
#include "host/FrameCapture.h"
#include "host/WinMain.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"
#include "scene-view/ViewerKeys.h"

namespace {

// What keeps the file from being read as a scene; empty when nothing does.
std::string SceneFileProblem(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return "no such scene file";
  if (!std::filesystem::is_regular_file(file, error)) return "not a file";
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (!stream) return std::string("cannot open it: ") + std::strerror(errno);
  std::fclose(stream);
  return "";
}

}  // namespace

int SceneViewer::Run() {
  const std::string problem = SceneFileProblem(options_.sceneFile);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", options_.sceneFile.c_str(),
                 problem.c_str());
    return 1;
  }
  platform::Settings& settings = platform::CurrentSettings();
  settings.headless = options_.offscreen();
  settings.vsync = !settings.headless;
  sources_ = SceneSources::For(options_.sceneFile, buildData_);
  settings.dataDirectory = sources_.dataDirectory;

  bool ok = Open();
  if (ok && options_.outFile.empty()) Play();
  if (ok && !options_.outFile.empty()) ok = WriteFrame();
  Close();
  return ok ? 0 : 1;
}

// The show's window and display. A window or display that cannot be opened
// has been reported by the window layer or by CreateDisplay's message.
bool SceneViewer::Open() {
  host_.fullscreen = options_.fullscreen && !options_.offscreen();
  if (!OpenShowWindow(host_) || !host_.mainWindow || !CreateDisplay(host_)) {
    return false;
  }
  SetStartupStates(*host_.device);
  SetTextureDirectory(sources_.textureDirectory.c_str());
  InitTextureCache(host_.device.get(), D3DFMT_A8R8G8B8);
  return LoadScene();
}

// A scene that stops early is shown with what was read, as the show does;
// one that yields no animation tree at all is not a scene to show. The
// scene loader has named the file and the fault in both cases.
bool SceneViewer::LoadScene() {
  IDirect3DDevice8* device = host_.device.get();
  part_ = std::make_unique<ScenePart>(device);
  try {
    part_->Load(device, sources_.sceneName.c_str());
  } catch (const NRT_CException& failure) {
    std::fprintf(stderr, "%s: loading stopped with error code %u\n",
                 options_.sceneFile.c_str(),
                 static_cast<unsigned>(failure.code));
    return false;
  }
  return part_->scene()->root() != nullptr;
}

void SceneViewer::DrawFrame(int time) {
  IDirect3DDevice8& device = *host_.device;
  device.BeginScene();
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  part_->Render(&device, time);
  device.EndScene();
  device.Present(nullptr, nullptr, nullptr, nullptr);
}

bool SceneViewer::WriteFrame() {
  DrawFrame(options_.at);
  std::string error;
  if (WritePresentedFrame(*host_.device, options_.outFile, error)) return true;
  std::fprintf(stderr, "%s: cannot write the frame: %s\n",
               options_.outFile.c_str(), error.c_str());
  return false;
}

// At most one message per pass and never waiting, as the show's loop; keys
// are applied to the clock before the window sees them.
void SceneViewer::Play() {
  SceneClock clock(options_.at);
  DWORD last = timeGetTime();
  MSG message{};
  while (true) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      if (message.message == WM_KEYDOWN) ApplyKey(message.wParam, clock);
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    const DWORD now = timeGetTime();
    clock.Advance(now - last);
    last = now;
    ShowTime(clock);
    DrawFrame(clock.time());
  }
}

// "meczet.3d  12.34 s (1234)", and "paused" while it is.
void SceneViewer::ShowTime(const SceneClock& clock) {
  const int time = clock.time();
  char text[64];
  std::snprintf(text, sizeof text, "  %d.%02d s (%d)%s",
                time / SceneClock::kUnitsPerSecond,
                time % SceneClock::kUnitsPerSecond, time,
                clock.paused() ? "  paused" : "");
  const std::string title =
      std::filesystem::path(options_.sceneFile).filename().string() + text;
  if (title == title_) return;
  title_ = title;
  SetWindowTextA(host_.mainWindow, title_.c_str());
}

// The scene and its textures go before the device they were made on.
void SceneViewer::Close() {
  part_.reset();
  ShutdownTextureCache();
  host_.device.reset();
  host_.d3d.reset();
}
