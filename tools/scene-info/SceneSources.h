// Where the scene tools read a scene from. The show reads everything through
// names beginning with "data\": its scenes, the scenes' textures (the
// texture directory "data") and the flare picture "data\flarka.tga". The
// tools make the scene's folder the data folder, so that the textures and
// the flare picture beside the scene are found as the show finds its own. A
// folder without the flare picture borrows the build's data folder instead,
// when that has the picture. The scene and its textures are read by the
// user's paths, unless the data folder would redirect those (a path that
// begins with a folder named "data"): then by "data\" names.
#pragma once

#include <filesystem>
#include <string>

struct SceneSources {
  std::string dataDirectory;     // where "data\" names go
  std::string sceneName;         // the name the scene is opened by
  std::string textureDirectory;  // the texture cache's fallback directory

  // Chooses the sources of `sceneFile` (a path as the user gave it), with
  // `buildData` as the data folder to borrow the flare picture from (empty:
  // none).
  static SceneSources For(const std::filesystem::path& sceneFile,
                          const std::filesystem::path& buildData);
};
