// scene-view: plays one .3d scene in a window, or writes one frame of it as
// a PNG picture. Exit status 0; 1 when the scene, the display or the picture
// fails; 2 for a wrong command line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "scene-view/SceneViewer.h"
#include "scene-view/ViewerOptions.h"

int main(int argc, char** argv) {
  const auto parsed =
      ViewerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "scene-view: %s (try --help)\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(ViewerUsage(), stdout);
    return 0;
  }
  try {
    return SceneViewer(parsed.options, SCENE_VIEW_DATA_DIR).Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "scene-view: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "scene-view: stopped by an unexpected error\n");
  }
  return 1;
}
