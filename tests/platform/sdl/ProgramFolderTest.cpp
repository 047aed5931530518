// The folder of the running executable, which installed data is found from.
#include "platform/win/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProgramFolder, IsTheAbsoluteFolderOfTheRunningProgram) {
  const std::filesystem::path folder = platform::ProgramFolder();
  ASSERT_TRUE(folder.is_absolute()) << folder;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_TRUE(std::filesystem::equivalent(folder, executable.parent_path()))
      << folder << " for " << executable;
}
