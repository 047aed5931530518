// The choice of the data folder for one scene.
#include "scene-info/SceneSources.h"

#include <system_error>
#include <utility>

#include "engine/scene/FlareSprite.h"
#include "platform/win/FileSystem.h"
#include "platform/win/PlatformSettings.h"

namespace {

namespace fs = std::filesystem;

// The file a show name stands for when "data\" names go to `dataDirectory`.
fs::path ResolveWith(const std::string& dataDirectory,
                     const std::string& name) {
  platform::Settings& settings = platform::CurrentSettings();
  const std::string previous =
      std::exchange(settings.dataDirectory, dataDirectory);
  fs::path path = platform::ResolvePath(name);
  settings.dataDirectory = previous;
  return path;
}

bool HasFlarePicture(const std::string& dataDirectory) {
  std::error_code error;
  return fs::is_regular_file(
      ResolveWith(dataDirectory, FlareSprite::kPictureName), error);
}

// Whether the scene's own path still names it when "data\" names go to
// `dataDirectory`; one beginning with a folder named "data" may not.
bool Reaches(const std::string& dataDirectory, const fs::path& sceneFile) {
  std::error_code error;
  return fs::equivalent(ResolveWith(dataDirectory, sceneFile.string()),
                        sceneFile, error);
}

}  // namespace

// The user's own names are kept wherever the data folder does not redirect
// them, so that messages name the files as the user does.
SceneSources SceneSources::For(const fs::path& sceneFile,
                               const fs::path& buildData) {
  const fs::path folder = sceneFile.parent_path();
  const std::string sceneFolder = folder.empty() ? "." : folder.string();
  const bool borrow = !HasFlarePicture(sceneFolder) && !buildData.empty() &&
                      HasFlarePicture(buildData.string());
  if (borrow && Reaches(buildData.string(), sceneFile)) {
    return {buildData.string(), sceneFile.string(), folder.string()};
  }
  if (Reaches(sceneFolder, sceneFile)) {
    return {sceneFolder, sceneFile.string(), folder.string()};
  }
  return {sceneFolder, "data\\" + sceneFile.filename().string(), "data"};
}
