// A program started with an argument vector (never through a shell) whose
// standard input is a pipe from this process. Its standard output goes to
// our standard error, which keeps our standard output for the show's lines.
// Where the platform starts no processes (a page), Supported() is false and
// Start always fails.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

class PipedProcess {
 public:
  // Whether this platform can start programs at all.
  static bool Supported();
  // Starts arguments[0], looked up on PATH, with this process's
  // environment and the NAME=VALUE entries of `extraEnvironment` after it.
  // Null, with the reason in `error`, when it cannot be started. SIGPIPE is
  // ignored in this process from then on (a reader that goes away shows as a
  // failed write); the program itself starts with every signal at its
  // default.
  static std::unique_ptr<PipedProcess> Start(
      const std::vector<std::string>& arguments, std::string& error,
      const std::vector<std::string>& extraEnvironment = {});
  // The started program `child` (a process id) reading the pipe whose
  // writing end is the descriptor `input`.
  PipedProcess(int child, int input) : child_(child), input_(input) {}
  // Closes the pipe and waits for the program, if Finish has not.
  ~PipedProcess();
  PipedProcess(const PipedProcess&) = delete;
  PipedProcess& operator=(const PipedProcess&) = delete;

  // Writes the pieces in order, all of them; false, with the reason in
  // `error`, when the program stopped reading or the pipe broke.
  bool Write(std::span<const std::span<const std::byte>> pieces,
             std::string& error);
  // Closes the pipe (the program sees the end of its input) and waits for
  // the program to end. Its exit status, or kSignalled + the signal that
  // ended it.
  int Finish();

  static constexpr int kSignalled = 128;

 private:
  // Never set where the platform starts no processes.
  [[maybe_unused]] int child_;
  [[maybe_unused]] int input_;
  int status_ = -1;
};

// How a program ended, for messages: "exit status 1", "signal 9".
inline std::string DescribeExit(int status) {
  if (status >= PipedProcess::kSignalled) {
    return "signal " + std::to_string(status - PipedProcess::kSignalled);
  }
  return "exit status " + std::to_string(status);
}
