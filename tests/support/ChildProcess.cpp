// Child processes of the tests: fork, redirect, exec, wait.
#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "ScratchFolder.h"

namespace test_support {

// Runs the program in a forked child whose output goes to two files, waits for it, and reads them
// back while the scratch folder `output` is still in scope. As files and not pipes take the
// output, a child that prints a lot never blocks on a reader.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingDirectory,
                      const EnvironmentList& environment) {
  const ScratchFolder output("program-output");
  const std::filesystem::path out = output / "stdout.txt";
  const std::filesystem::path err = output / "stderr.txt";
  // What is still buffered here would otherwise be written again by the child.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // Failures in the child leave through _exit, which skips the exit handlers and buffers copied
    // from the parent. 126 means the set-up failed.
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    if (!freopen(out.c_str(), "w", stdout) ||
        !freopen(err.c_str(), "w", stderr)) {
      _exit(126);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Set last, so a caller's value replaces the defaults above.
    for (const auto& [name, value] : environment) {
      setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails, since on success it does not return.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun run;
  // A program ended by signal 11 gives 128 + 11 = 139.
  run.exitCode =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadText(out);
  run.err = ReadText(err);
  return run;
}

std::string ArgumentLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    line += (line.empty() ? "" : " ") + argument;
  }
  return line;
}

}  // namespace test_support
