// The make-data command's failures: a usage line, or one line naming what
// could not be done, and a non-zero exit, before any slow work.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ScratchFolder.h"

namespace {

using test_support::ArgumentLine;
using test_support::ProgramRun;

// Counts newline characters, so a last line without one is not counted. A result of 1 therefore
// also requires the message to end in a newline.
int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(MakeDataCommand, ReportsEachFailureInOneLine) {
  const test_support::ScratchFolder scratch("make-data-command");
  // The output folder lies in the scratch folder, so that in the fonts case the missing fonts are
  // the only thing that can go wrong.
  const std::string out = (scratch / "out").string();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string mentions;
  };
  // Exit code 2 marks arguments that cannot be understood, 1 a well-formed request that fails. The
  // fonts case expects a slash after the folder, so a message naming the bare folder does not
  // pass.
  for (const Case& c :
       {Case{{}, 2, "usage"}, Case{{"--out"}, 2, "usage"},
        Case{{"--bogus", "x"}, 2, "usage"},
        Case{{"--out", out, "--fonts", "/nonexistent-fonts"},
             1,
             "/nonexistent-fonts/"},
        Case{{"--out", "/proc/make-data-test"}, 1, "/proc/make-data-test"}}) {
    const ProgramRun run = test_support::RunProgram(
        std::string(SHOW_BINARY_DIR) + "/tools/make-data/make-data",
        c.arguments, scratch.path());
    const std::string label = ArgumentLine(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << label;
    EXPECT_EQ(Lines(run.err), 1) << label << ": " << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos)
        << label << ": " << run.err;
  }
}

}  // namespace
