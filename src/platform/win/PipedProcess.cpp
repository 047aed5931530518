// Programs fed through a pipe, on POSIX (posix_spawn, writev).
#include "platform/win/PipedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <type_traits>

// Runs a program with a pipe as its standard input and collects its exit status. Start makes the
// pipe, spawns the child and hands the writing end and the process id to a PipedProcess, which
// owns both from then on. Write feeds the pipe until Finish closes it and waits for the child; the
// destructor goes through Finish as well.
extern char** environ;

namespace {

// Large enough for whole frames to pass in few steps.
constexpr int kPipeCapacity = 1 << 20;
static_assert(std::is_same_v<pid_t, int>, "a process id is kept as an int");

// posix_spawn's actions and attributes, released whatever happens.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The child reads the pipe as its input and writes its output to our
// standard error, with default signal handling and nothing blocked.
void Prepare(SpawnSetup& setup, int readEnd) {
  posix_spawn_file_actions_adddup2(&setup.actions, readEnd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions, STDERR_FILENO,
                                   STDOUT_FILENO);
  sigset_t signals;
  sigfillset(&signals);
  // An ignored signal stays ignored across exec, so without this the child would inherit the
  // SIGPIPE setting made in Start.
  posix_spawnattr_setsigdefault(&setup.attributes, &signals);
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&setup.attributes, &signals);
  // The two signal sets above take effect only with these flags.
  posix_spawnattr_setflags(&setup.attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // An exit with status 3 gives 3; an end by signal 9 gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status)
                           : PipedProcess::kSignalled + WTERMSIG(status);
}

}  // namespace

bool PipedProcess::Supported() { return true; }

std::unique_ptr<PipedProcess> PipedProcess::Start(
    const std::vector<std::string>& arguments, std::string& error,
    const std::vector<std::string>& extraEnvironment) {
  if (arguments.empty()) {
    error = "no program named";
    return nullptr;
  }
  signal(SIGPIPE, SIG_IGN);
  int ends[2];
  // Close-on-exec keeps the writing end out of the child, which would otherwise hold its own input
  // open and never see it end. The copy dup2 makes on standard input stays open.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  fcntl(ends[1], F_SETPIPE_SZ, kPipeCapacity);  // a smaller pipe also works
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    // The pointers borrow the caller's strings, which need to last only until the spawn call
    // returns.
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environment.push_back(*entry);
  }
  for (const std::string& entry : extraEnvironment) {
    environment.push_back(const_cast<char*>(entry.c_str()));
  }
  environment.push_back(nullptr);
  SpawnSetup setup;
  Prepare(setup, ends[0]);
  pid_t child = 0;
  const int failure =
      posix_spawnp(&child, argv[0], &setup.actions, &setup.attributes,
                   argv.data(), environment.data());
  // With our copy of the reading end open, a write after the child has gone would fill the pipe
  // and block instead of failing with EPIPE.
  close(ends[0]);
  if (failure != 0) {
    close(ends[1]);
    error = std::strerror(failure);
    return nullptr;
  }
  return std::make_unique<PipedProcess>(child, ends[1]);
}

PipedProcess::~PipedProcess() { Finish(); }

bool PipedProcess::Write(std::span<const std::span<const std::byte>> pieces,
                         std::string& error) {
  std::vector<iovec> left;
  left.reserve(pieces.size());
  for (const auto piece : pieces) {
    left.push_back(iovec{const_cast<std::byte*>(piece.data()), piece.size()});
  }
  std::size_t next = 0;
  while (next < left.size()) {
    // One writev call accepts at most IOV_MAX pieces; the loop sends the rest.
    const int count =
        static_cast<int>(std::min<std::size_t>(left.size() - next, IOV_MAX));
    const ssize_t written = writev(input_, left.data() + next, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno == EPIPE ? "it stopped reading" : std::strerror(errno);
      return false;
    }
    // Skip what went out: whole pieces, then part of the next one.
    std::size_t done = static_cast<std::size_t>(written);
    // With pieces of 4 and 10 bytes and 6 written, the first is skipped and the second goes on
    // from byte 2 with 8 left. Using >= also steps over empty pieces, which would otherwise keep
    // the loop from ending.
    while (next < left.size() && done >= left[next].iov_len) {
      done -= left[next++].iov_len;
    }
    if (done > 0) {
      left[next].iov_base = static_cast<char*>(left[next].iov_base) + done;
      left[next].iov_len -= done;
    }
  }
  return true;
}

int PipedProcess::Finish() {
  // The descriptor is -1 once finished, so later calls return the stored status. Closing comes
  // before waiting, because a child that reads to the end of its input would otherwise never exit.
  if (input_ >= 0) {
    close(input_);
    input_ = -1;
    status_ = WaitFor(child_);
  }
  return status_;
}
