// Plays one scene in a window on the viewer's clock, or renders the frame of
// one scene time offscreen and writes it as a PNG picture. Every frame is
// drawn as a 3D step of the show draws it: lighting off, then the scene
// part's frame (a clear to opaque blue, no backdrop, the scene with the near
// and far planes 5 and 50000, its flare), on the show's 800 x 600 frame
// scaled to the window with its 4:3 shape kept.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/Host.h"
#include "parts/ScenePart.h"
#include "scene-info/SceneSources.h"
#include "scene-view/SceneClock.h"
#include "scene-view/ViewerOptions.h"

class SceneViewer {
 public:
  // `buildData`: the data folder to borrow the flare picture from when the
  // scene's folder has none (see SceneSources).
  SceneViewer(ViewerOptions options, std::filesystem::path buildData)
      : options_(std::move(options)), buildData_(std::move(buildData)) {}

  // Runs to the end; the exit status: 0, or 1 after a failure that has been
  // reported in one line on stderr.
  int Run();

 private:
  // Window, device, texture cache and scene; false after a failure.
  bool Open();
  bool LoadScene();
  void DrawFrame(int time);
  // The frame at the options' time to the options' file.
  bool WriteFrame();
  // Until the window closes or Escape is pressed.
  void Play();
  void ShowTime(const SceneClock& clock);
  void Close();

  ViewerOptions options_;
  std::filesystem::path buildData_;
  SceneSources sources_;
  Host host_;
  std::unique_ptr<ScenePart> part_;
  std::string title_;
};
