// Files renamed into place when complete.
#include "host/PendingFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() /
                          ("pending-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void Touch(const fs::path& path, const char* text) {
  std::ofstream(path) << text;
}

}  // namespace

TEST(PendingFile, TemporaryNameSitsBesideTheTargetWithItsExtension) {
  const PendingFile file("/videos/show.mp4");
  EXPECT_EQ(file.temporary().parent_path(), "/videos");
  EXPECT_EQ(file.temporary().extension(), ".mp4");
  EXPECT_EQ(file.temporary().filename().string().front(), '.');
  EXPECT_NE(file.temporary(), file.target());
}

TEST(PendingFile, OnlyACommittedFileAppearsUnderItsName) {
  const fs::path folder = FreshFolder("commit");
  {
    PendingFile file(folder / "kept.mp4");
    Touch(file.temporary(), "whole");
    std::string error;
    ASSERT_TRUE(file.Commit(error)) << error;
  }
  {
    PendingFile file(folder / "dropped.mp4");
    Touch(file.temporary(), "half");
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"kept.mp4"});
  fs::remove_all(folder);
}

TEST(PendingFile, FailedCommitSaysWhy) {
  PendingFile file(FreshFolder("missing") / "never-written.mp4");
  std::string error;
  EXPECT_FALSE(file.Commit(error));
  EXPECT_NE(error, "");
}
