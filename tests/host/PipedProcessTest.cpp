// Programs fed through a pipe.
#include "platform/win/PipedProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>

#include "ScratchFolder.h"

namespace fs = std::filesystem;

using test_support::ReadText;
using test_support::ScratchFolder;

TEST(PipedProcess, PiecesArriveWholeAndInOrder) {
  const ScratchFolder folder("piped-copy");
  const fs::path out = folder / "copy";
  std::string error;
  // The name goes to the program as one argument: no shell parses it.
  auto process = PipedProcess::Start(
      {"dd", "of=" + out.string(), "bs=1M", "status=none"}, error);
  ASSERT_TRUE(process) << error;
  // More than the pipe holds, in more pieces than one writev takes.
  std::string expected;
  // The spans built below only point into these strings, so they are made once the vector has
  // stopped growing, and the strings must outlive the write.
  std::vector<std::string> chunks;
  for (int i = 0; i < 3000; ++i) {
    // Lengths from 1000 to 3999 and changing letters make a lost or swapped piece visible;
    // together they are 7498500 bytes.
    chunks.push_back(std::string(1000 + i, static_cast<char>('a' + i % 26)));
    expected += chunks.back();
  }
  std::vector<std::span<const std::byte>> pieces;
  for (const std::string& chunk : chunks)
    pieces.push_back(std::as_bytes(std::span(chunk)));
  ASSERT_TRUE(process->Write(pieces, error)) << error;
  // dd stops only at the end of its input, so Finish has to close the pipe and then wait. The copy
  // can be read only after that.
  EXPECT_EQ(process->Finish(), 0);
  EXPECT_EQ(ReadText(out), expected);
}

TEST(PipedProcess, ExtraEnvironmentComesAfterOurs) {
  const ScratchFolder folder("piped-environment");
  const fs::path out = folder / "environment";
  std::string error;
  setenv("PIPED_PROCESS_TEST_INHERITED", "kept", 1);
  auto process = PipedProcess::Start(
      {"sh", "-c",
       "echo \"$PIPED_PROCESS_TEST_INHERITED $PIPED_PROCESS_TEST_ADDED\" > " +
           out.string()},
      error, {"PIPED_PROCESS_TEST_ADDED=added"});
  // The child got its environment when it started, so removing the variable here does not affect
  // it.
  unsetenv("PIPED_PROCESS_TEST_INHERITED");
  ASSERT_TRUE(process) << error;
  EXPECT_EQ(process->Finish(), 0);
  EXPECT_EQ(ReadText(out), "kept added\n");
}

TEST(PipedProcess, ReaderThatGoesAwayIsAFailedWriteNotASignal) {
  std::string error;
  auto process = PipedProcess::Start({"sh", "-c", "exit 3"}, error);
  ASSERT_TRUE(process) << error;
  // At 8 MiB this is far more than a pipe buffers, so the write cannot succeed even if it begins
  // before the shell has exited.
  std::string big(8 << 20, 'x');
  const auto piece = std::as_bytes(std::span(big));
  EXPECT_FALSE(process->Write({&piece, 1}, error));
  EXPECT_EQ(error, "it stopped reading");
  // A failed write does not lose the exit status; the caller can still ask for it.
  EXPECT_EQ(process->Finish(), 3);
  EXPECT_EQ(DescribeExit(3), "exit status 3");
  // An ending by signal is coded as 128 plus its number, so 137 reads as signal 9.
  EXPECT_EQ(DescribeExit(128 + 9), "signal 9");
}

TEST(PipedProcess, MissingProgramIsReportedAtStart) {
  std::string error;
  // The failure must come from Start itself, not later as a failed write or an exit status.
  EXPECT_FALSE(PipedProcess::Start({"no-such-program-here"}, error));
  EXPECT_NE(error, "");
}
