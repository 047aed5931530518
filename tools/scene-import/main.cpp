// scene-import [--scale S] [--animation N] MODEL OUT.3d: writes a model as a
// scene with its pictures beside it. Exit status 0 when the scene was
// written, 1 when the model cannot be read or the scene cannot be written,
// 2 for a wrong command line.
#include <cstdio>
#include <string>
#include <vector>

#include "scene-import/ImportOptions.h"
#include "scene-import/SceneImport.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const scene_import::ImportOptions::Result parsed =
      scene_import::ImportOptions::Parse(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "scene-import: %s (--help lists the options)\n",
                 parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(scene_import::ImportUsage(), stdout);
    return 0;
  }
  return scene_import::ImportScene(parsed.options, stderr);
}
