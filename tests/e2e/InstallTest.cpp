// The install tree: `cmake --install` into a scratch prefix, then the
// installed program run from a folder with no data plays the installed data
// set exactly as the build tree's program plays the build's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoRun.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::ReadBytes;
using test_support::RunProgram;
using test_support::ScratchFolder;

// An install of this build under a scratch prefix.
class InstallTree : public testing::Test {
 protected:
  // Runs once before the first test, so both tests share a single install. The scratch folder is
  // held by pointer so that it can be made here and outlive each test's fixture object.
  static void SetUpTestSuite() {
    root_ = new ScratchFolder("install");
    const ProgramRun install =
        RunProgram(SHOW_CMAKE,
                   {"--install", SHOW_BINARY_DIR, "--prefix",
                    (*root_ / "prefix").string()},
                   root_->path());
    // The exit code is the whole check here; both output streams are printed on failure because
    // the install's messages could be in either.
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  }
  static void TearDownTestSuite() { delete root_; }

  // Must name the same folder as the --prefix argument in SetUpTestSuite. It dereferences root_,
  // so it is usable only between set-up and tear-down of the suite.
  static fs::path Prefix() { return *root_ / "prefix"; }
  static fs::path Program() { return Prefix() / SHOW_INSTALLED_PROGRAM; }

  static ScratchFolder* root_;
};

ScratchFolder* InstallTree::root_ = nullptr;

TEST_F(InstallTree, PlaysTheBuildTreesFramesFromAFolderWithoutData) {
  const ScratchFolder work("installed-run");
  // The list ends with "--out" on purpose: withOut appends the folder right behind it, and further
  // options may only follow after that.
  const std::vector<std::string> frames = {"--headless", "--fps",  "100",
                                           "--frames",   "0,1501", "--until",
                                           "1501",       "--out"};
  auto withOut = [&frames](const fs::path& out) {
    std::vector<std::string> arguments = frames;
    arguments.push_back(out.string());
    return arguments;
  };
  // No --data is passed and the working folder is new, so the installed program has to find its
  // data by itself.
  const ProgramRun installed =
      RunProgram(Program(), withOut(work / "installed"), work.path());
  ASSERT_EQ(installed.exitCode, 0) << installed.err;
  EXPECT_EQ(installed.out, kShowOutput);
  EXPECT_EQ(installed.err, "");  // nothing missing

  auto arguments = withOut(work / "built");
  // The build's program is told its data folder outright, which makes it the reference for the
  // comparison.
  arguments.insert(arguments.end(), {"--data", DataDirectory()});
  const ProgramRun built = RunDemo(arguments, work.path());
  ASSERT_EQ(built.exitCode, 0) << built.err;
  // These clocks repeat the "0,1501" of the --frames option; a clock not listed there would have
  // no picture to read.
  for (unsigned clock : {0u, 1501u}) {
    const auto picture =
        ReadBytes(FramePath((work / "installed").string(), clock));
    // Two empty reads would compare equal, so an empty picture has to fail before the comparison.
    ASSERT_FALSE(picture.empty()) << clock;
    EXPECT_EQ(picture, ReadBytes(FramePath((work / "built").string(), clock)))
        << "frame " << clock;
  }
}

TEST_F(InstallTree, SaysItsVersionAndTheDataFolderItWouldPlay) {
  const ScratchFolder work("installed-help");
  const ProgramRun version = RunProgram(Program(), {"--version"}, work.path());
  EXPECT_EQ(version.exitCode, 0);
  // The macros are joined with the literals at compile time, so both must expand to string
  // literals.
  EXPECT_EQ(version.out, SHOW_COMMAND " " SHOW_VERSION "\n");

  const std::string installedData = (Prefix() / SHOW_INSTALLED_DATA).string();
  ProgramRun help = RunProgram(Program(), {"--help"}, work.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: " SHOW_COMMAND " [options]"),
            std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("Data folder: " + installedData +
                          " (installed with the program)\n"),
            std::string::npos)
      << help.out;

  // A data folder in the working directory comes first, as it always has.
  fs::create_directory(work / "data");
  // Run again from the same folder, where the only change is the new, empty data folder: its mere
  // presence changes the answer.
  help = RunProgram(Program(), {"--help"}, work.path());
  EXPECT_NE(help.out.find("Data folder: data in the working directory\n"),
            std::string::npos)
      << help.out;
}

}  // namespace
