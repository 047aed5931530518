// The demo program: options, platform settings, then the show.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/DataFolder.h"
#include "host/WinMain.h"
#include "platform/win/PipedProcess.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/ProgramFolder.h"
#include "platform/win/WindowSystem.h"

namespace {

// Turns the command line into platform settings, runs the show and makes its outcome the exit
// code: WinMain's own result, 1 after an exception, 2 for bad options or an unsupported capture.
// The settings are one shared object, filled in before WinMain starts. The version needs no data
// folder and is answered first; the help prints the folder's description and so waits until it is
// chosen.
void ApplySettings(const CommandLine& options, const DataFolder& data) {
  platform::Settings& settings = platform::CurrentSettings();
  settings.headless = options.headless || !platform::DisplayAvailable() ||
                      !options.capture.empty();
  // Reads the headless flag just set, so it must come after it: a capture is headless even with a
  // display, and vsync is then off whatever the options say.
  settings.vsync = options.vsync && !settings.headless;
  settings.virtualFps = options.fps;
  settings.dataDirectory = data.path();
  settings.frameSize = options.size;
  settings.multisample = options.msaa;
  settings.verbose = options.verbose;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed =
      CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "demo: %s (try --help)\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.version) {
    std::puts(SHOW_COMMAND " " SHOW_VERSION);
    return 0;
  }
  const DataFolder data = DataFolder::Choose(parsed.options.dataDirectory, ".",
                                             platform::ProgramFolder());
  if (parsed.options.help) {
    std::printf("Usage: %s [options]\n%s\n%s\n",
                std::filesystem::path(argv[0]).filename().c_str(), UsageText(),
                data.Description().c_str());
    return 0;
  }
  if (!parsed.options.capture.empty() && !PipedProcess::Supported()) {
    std::fputs("demo: this build has no --capture: it starts no encoder\n",
               stderr);
    return 2;
  }
  ApplySettings(parsed.options, data);
  try {
    return WinMain(parsed.options);
  } catch (const std::exception& error) {
    // Progress text such as "- bass init..." may still sit in stdout's buffer; flushing puts it
    // ahead of the error.
    std::fflush(stdout);
    std::fprintf(stderr, "demo: %s\n", error.what());
  } catch (...) {
    std::fflush(stdout);
    std::fprintf(stderr, "demo: stopped by an unexpected error\n");
  }
  return 1;
}
