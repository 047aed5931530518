// Which data folder a run plays, and how --help names it.
#include "host/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Origin = DataFolder::Origin;

// A working directory and an install tree, each with or without its data.
struct Layout {
  test_support::ScratchFolder root{"data-folder"};
  fs::path work = root / "work";
  fs::path program = root / "prefix" / "games";

  Layout(bool workingData, bool installedData) {
    fs::create_directories(workingData ? work / "data" : work);
    fs::create_directories(program);
    if (installedData) fs::create_directories(DataFolder::Installed(program));
  }
};

TEST(DataFolder, GivenFirstThenTheWorkingDirectorysThenTheInstalledOne) {
  struct Case {
    bool given, workingData, installedData;
    Origin origin;
  };
  for (const Case& c : {Case{true, true, true, Origin::CommandLine},
                        Case{false, true, true, Origin::WorkingDirectory},
                        Case{false, true, false, Origin::WorkingDirectory},
                        Case{false, false, true, Origin::Installed},
                        Case{false, false, false, Origin::Missing}}) {
    SCOPED_TRACE(testing::Message()
                 << "given " << c.given << ", working " << c.workingData
                 << ", installed " << c.installedData);
    const Layout layout(c.workingData, c.installedData);
    const DataFolder data = DataFolder::Choose(
        c.given ? std::optional<std::string>("/d") : std::nullopt, layout.work,
        layout.program);
    EXPECT_EQ(data.origin(), c.origin);
    const std::string expected =
        c.origin == Origin::CommandLine ? "/d"
        : c.origin == Origin::Installed
            ? DataFolder::Installed(layout.program).string()
            : "data";
    EXPECT_EQ(data.path(), expected);
    EXPECT_NE(data.Description().find(expected), std::string::npos)
        << data.Description();
  }
}

TEST(DataFolder, InstalledBesideTheProgramUnderAnyPrefix) {
  const Layout layout(false, true);
  const fs::path installed = DataFolder::Installed(layout.program);
  EXPECT_TRUE(installed.is_absolute());
  EXPECT_EQ(installed, installed.lexically_normal());
  // The program's folder as the system gives it, with a trailing separator.
  EXPECT_EQ(DataFolder::Installed(layout.program.string() + "/"), installed);
  // Not known (a page's module): the working directory's, as ever.
  EXPECT_EQ(DataFolder::Choose(std::nullopt, layout.work, "").origin(),
            Origin::Missing);
}

}  // namespace
