// The make-data command's failures: a usage line, or one line naming what
// could not be done, and a non-zero exit, before any slow work.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
  int exitCode;
  std::string errors;
};

// Runs make-data with the arguments, keeping its standard error.
Outcome RunMakeData(const std::string& arguments) {
  const std::string command = std::string(SHOW_BINARY_DIR) +
                              "/tools/make-data/make-data " + arguments +
                              " 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string errors;
  std::array<char, 256> chunk;
  while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
    errors += chunk.data();
  }
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(MakeDataCommand, ReportsEachFailureInOneLine) {
  const std::string scratch =
      (std::filesystem::temp_directory_path() / "make-data-command-test")
          .string();
  struct Case {
    std::string arguments;
    int exitCode;
    std::string mentions;
  };
  for (const Case& c :
       {Case{"", 2, "usage"}, Case{"--out", 2, "usage"},
        Case{"--bogus x", 2, "usage"},
        Case{"--out " + scratch + " --fonts /nonexistent-fonts", 1,
             "/nonexistent-fonts/"},
        Case{"--out /proc/make-data-test", 1, "/proc/make-data-test"}}) {
    const Outcome outcome = RunMakeData(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments;
    EXPECT_EQ(Lines(outcome.errors), 1)
        << c.arguments << ": " << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.mentions), std::string::npos)
        << c.arguments << ": " << outcome.errors;
  }
  std::filesystem::remove_all(scratch);
}

}  // namespace
