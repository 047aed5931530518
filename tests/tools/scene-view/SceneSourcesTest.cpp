// Where a scene, its textures and the flare picture are read from, for
// scenes in folders with and without the flare picture.
#include "scene-info/SceneSources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "platform/win/FileSystem.h"
#include "platform/win/PlatformSettings.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

// Also for files that do not exist.
bool SameFile(const std::string& resolved, const fs::path& expected) {
  return fs::weakly_canonical(resolved) == fs::weakly_canonical(expected);
}

// A scratch working directory with a scene folder "data/sub", a plain
// folder "scenes" and a build data folder; the working directory and the
// data folder setting come back afterwards.
class SceneSourcesTest : public testing::Test {
 protected:
  SceneSourcesTest()
      : previousDirectory_(fs::current_path()),
        previousData_(platform::CurrentSettings().dataDirectory) {
    fs::current_path(root_.path());
  }
  ~SceneSourcesTest() override {
    fs::current_path(previousDirectory_);
    platform::CurrentSettings().dataDirectory = previousData_;
  }

  // Chooses for the scene and checks, with the choice in force, that the
  // scene name, a texture of the scene and the flare picture reach the
  // expected files.
  void ExpectSources(const fs::path& scene, const fs::path& flare,
                     const fs::path& buildData) {
    Touch(scene);
    Touch(scene.parent_path() / "wood.tga");
    const SceneSources sources = SceneSources::For(scene, buildData);
    platform::CurrentSettings().dataDirectory = sources.dataDirectory;
    EXPECT_TRUE(SameFile(platform::ResolvePath(sources.sceneName), scene))
        << sources.sceneName;
    EXPECT_TRUE(
        SameFile(platform::ResolvePath(sources.textureDirectory + "\\wood.tga"),
                 scene.parent_path() / "wood.tga"))
        << sources.textureDirectory;
    EXPECT_TRUE(SameFile(platform::ResolvePath("data\\flarka.tga"), flare))
        << sources.dataDirectory;
  }

  test_support::ScratchFolder root_{"scene-view-sources"};
  fs::path previousDirectory_;
  std::string previousData_;
};

}  // namespace

TEST_F(SceneSourcesTest, TheFlarePictureBesideTheSceneWins) {
  Touch(root_ / "build" / "flarka.tga");
  Touch(root_ / "data" / "sub" / "FLARKA.TGA");
  ExpectSources("data/sub/tunel.3d", root_ / "data" / "sub" / "FLARKA.TGA",
                root_ / "build");
}

TEST_F(SceneSourcesTest, AFolderWithoutTheFlareBorrowsTheBuildData) {
  Touch(root_ / "build" / "flarka.tga");
  ExpectSources("scenes/ring.3d", root_ / "build" / "flarka.tga",
                root_ / "build");
  ExpectSources(root_ / "scenes" / "abs.3d", root_ / "build" / "flarka.tga",
                root_ / "build");
}

// Borrowing would send "data\..." names, the scene's own path among them,
// to the build's folder: such a scene keeps its folder, without the flare.
TEST_F(SceneSourcesTest, AScenePathInADataFolderIsNeverRedirected) {
  Touch(root_ / "build" / "flarka.tga");
  ExpectSources("data/sub/wieza.3d", root_ / "data" / "sub" / "flarka.tga",
                root_ / "build");
  ExpectSources("Data/walec.3d", root_ / "Data" / "flarka.tga",
                root_ / "build");
}
