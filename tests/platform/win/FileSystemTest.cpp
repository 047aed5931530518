// Show names reach files written Windows-style and in any letter case.
#include "platform/win/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchFolder.h"
#include "platform/win/PlatformSettings.h"

namespace fs = std::filesystem;

// Puts a four-byte file, Data/Sub/Picture.JPG, in a scratch folder and makes that folder current,
// so relative show names resolve against it. The tests ask for the file in other spellings and
// from a moved data folder, then for names that cannot be read. The current directory and
// dataDirectory outlast a test, so TearDown resets both.
class FileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "Data" / "Sub");
    // The temporary stream closes at the end of this statement, so the bytes are written before a
    // test reads them.
    std::ofstream(root_ / "Data" / "Sub" / "Picture.JPG") << "jpeg";
    previous_ = fs::current_path();
    fs::current_path(root_.path());
    platform::CurrentSettings().dataDirectory = "data";
  }
  void TearDown() override {
    // Runs before root_ is destroyed, so the process has left the scratch folder by then.
    fs::current_path(previous_);
    platform::CurrentSettings().dataDirectory = "data";
  }
  test_support::ScratchFolder root_{"fs"};
  fs::path previous_;
};

TEST_F(FileSystemTest, ResolvesBackslashesAndLetterCase) {
  const std::string expected =
      (fs::path("Data") / "Sub" / "Picture.JPG").string();
  for (const char* name :
       {"data\\sub\\picture.jpg", "DATA/SUB/PICTURE.JPG",
        "Data\\Sub\\Picture.JPG", "./data/sub/picture.jpg"}) {
    EXPECT_EQ(fs::path(platform::ResolvePath(name)).lexically_normal(),
              fs::path(expected))
        << name;
  }
}

TEST_F(FileSystemTest, AbsoluteNameUnderCurrentDirectoryMeansTheSame) {
  const std::string name =
      fs::current_path().string() + "\\data\\sub\\picture.jpg";
  EXPECT_EQ(platform::ReadWholeFile(name).bytes.size(), 4u);
}

TEST_F(FileSystemTest, DataFolderCanLiveElsewhere) {
  // No Data folder is left under the current directory, so only the setting can lead to the file.
  fs::rename(root_ / "Data", root_ / "elsewhere");
  platform::CurrentSettings().dataDirectory = (root_ / "elsewhere").string();
  const auto contents = platform::ReadWholeFile("data\\Sub\\picture.jpg");
  ASSERT_TRUE(contents.ok()) << contents.error;
  EXPECT_EQ(std::string(contents.bytes.begin(), contents.bytes.end()), "jpeg");
}

TEST_F(FileSystemTest, MissingFileReportsWhy) {
  const auto contents = platform::ReadWholeFile("data\\nothing.jpg");
  EXPECT_FALSE(contents.ok());
  EXPECT_TRUE(contents.bytes.empty());
  EXPECT_EQ(platform::OpenFile("data\\nothing.jpg", "rb"), nullptr);
  EXPECT_FALSE(platform::ReadWholeFile("data\\sub").ok()) << "a folder";
}
