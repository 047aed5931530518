// scene-info [--at T] [--buffers] FILE.3d: loads a scene on a device that
// draws nothing and prints it as JSON on stdout. Textures are looked up next
// to the file. Exit status 0 when the whole scene was read, 1 when loading
// stopped early (what was read is still printed), 2 for a wrong command
// line or a file that cannot be opened.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/TextureCache.h"
#include "engine/scene/NRT_CException.h"
#include "engine/scene/Scene3D.h"
#include "platform/d3d/Device.h"
#include "platform/win/PlatformSettings.h"
#include "scene-info/SceneInfo.h"
#include "scene-info/SceneSources.h"

namespace {

// The planes the show's 3D step gives its scenes.
constexpr float kNearPlane = 5.0f;
constexpr float kFarPlane = 50000.0f;

struct CommandLine {
  std::optional<float> at;
  bool buffers = false;
  std::string file;
};

int Usage() {
  std::fprintf(stderr, "usage: scene-info [--at T] [--buffers] FILE.3d\n");
  return 2;
}

std::optional<float> ParseTime(const char* text) {
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(text, &end);
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<CommandLine> Parse(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--at" && i + 1 < argc) {
      line.at = ParseTime(argv[++i]);
      if (!line.at) return std::nullopt;
    } else if (argument == "--buffers") {
      line.buffers = true;
    } else if (argument.starts_with("-") || !line.file.empty()) {
      return std::nullopt;
    } else {
      line.file = argument;
    }
  }
  if (line.file.empty()) return std::nullopt;
  return line;
}

// Loads, animates when asked, and prints; the exit status.
int Describe(const CommandLine& line, IDirect3DDevice8* device) {
  const SceneSources sources = SceneSources::For(line.file, {});
  platform::CurrentSettings().dataDirectory = sources.dataDirectory;
  SetTextureDirectory(sources.textureDirectory.c_str());
  InitTextureCache(device, D3DFMT_A8R8G8B8);

  Scene3D scene;
  scene.Init(device);
  bool complete = false;
  try {
    complete = scene.Load(device, sources.sceneName.c_str());
  } catch (const NRT_CException& failure) {
    std::fprintf(stderr, "%s: loading stopped with error code %u\n",
                 line.file.c_str(), static_cast<unsigned>(failure.code));
  }
  scene.nearPlane = kNearPlane;
  scene.farPlane = kFarPlane;
  if (line.at) scene.Animate(*line.at);
  const std::string json = SceneInfoJson(
      scene, {.animated = line.at.has_value(), .buffers = line.buffers});
  std::fwrite(json.data(), 1, json.size(), stdout);
  return complete ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<CommandLine> line = Parse(argc, argv);
  if (!line) return Usage();
  std::error_code error;
  if (!std::filesystem::is_regular_file(line->file, error)) {
    std::fprintf(stderr, "%s: no such scene file\n", line->file.c_str());
    return 2;
  }
  IDirect3DDevice8* device = CreateNullDevice();
  const int status = Describe(*line, device);
  ShutdownTextureCache();
  device->Release();
  return status;
}
