// Files renamed into place when complete.
#include "host/PendingFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::ScratchFolder;

void Touch(const fs::path& path, const char* text) {
  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // before Commit renames it.
  std::ofstream(path) << text;
}

}  // namespace

TEST(PendingFile, TemporaryNameSitsBesideTheTargetWithItsExtension) {
  const PendingFile file("/videos/show.mp4");
  // In the same folder, the rename stays within one file system and never has to copy.
  EXPECT_EQ(file.temporary().parent_path(), "/videos");
  EXPECT_EQ(file.temporary().extension(), ".mp4");
  EXPECT_EQ(file.temporary().filename().string().front(), '.');
  EXPECT_NE(file.temporary(), file.target());
}

TEST(PendingFile, OnlyACommittedFileAppearsUnderItsName) {
  const ScratchFolder folder("pending-commit");
  {
    PendingFile file(folder / "kept.mp4");
    Touch(file.temporary(), "whole");
    std::string error;
    ASSERT_TRUE(file.Commit(error)) << error;
  }
  {
    PendingFile file(folder / "dropped.mp4");
    // Leaving the scope without Commit has to remove the temporary file.
    Touch(file.temporary(), "half");
  }
  // The whole folder is listed, names with a leading dot included, so a temporary file left behind
  // by either block would fail the comparison.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"kept.mp4"});
}

TEST(PendingFile, FailedCommitSaysWhy) {
  const ScratchFolder folder("pending-missing");
  PendingFile file(folder / "never-written.mp4");
  std::string error;
  // Nothing was written under the temporary name, so there is no file to rename.
  EXPECT_FALSE(file.Commit(error));
  EXPECT_NE(error, "");
}
