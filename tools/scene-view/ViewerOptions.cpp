// Parsing of the viewer's options.
#include "scene-view/ViewerOptions.h"

#include <charconv>

namespace {

// A scene time: a whole number from 0 up.
std::optional<int> ParseTime(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no plus sign. "12x" stops before the end, "3000000000" is
  // out of range for an int, and "-5" parses but is refused as negative.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

ViewerOptions::Result ViewerOptions::Parse(
    const std::vector<std::string>& arguments) {
  Result result;
  ViewerOptions& options = result.options;
  // Returns a copy of the result, with the options read so far still in it, so callers must test
  // error before using them.
  auto fail = [&result](std::string error) {
    result.error = std::move(error);
    return result;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue = argument == "--at" || argument == "--out";
    // Checked before either branch steps i, so arguments[++i] stays in range. The value is taken
    // as it stands: "--out --headless" names a file "--headless".
    if (takesValue && i + 1 == arguments.size()) {
      return fail(argument + " needs a value");
    }
    if (argument == "--at") {
      const std::optional<int> time = ParseTime(arguments[++i]);
      if (!time)
        return fail("--at wants a scene time from 0 up, not \"" + arguments[i] +
                    "\"");
      options.at = *time;
    } else if (argument == "--out") {
      options.outFile = arguments[++i];
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--windowed" || argument == "--fullscreen") {
      // The last of the two options wins.
      options.fullscreen = argument == "--fullscreen";
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument.starts_with("-")) {
      // Must come after the known options. A scene file whose name begins with a dash has to be
      // given with a folder, as in "./-a.3d".
      return fail("unknown option " + argument);
    } else if (!options.sceneFile.empty()) {
      return fail("one scene file only");
    } else {
      options.sceneFile = argument;
    }
  }
  // --help lifts only this check; an unknown option beside it still fails above.
  if (options.sceneFile.empty() && !options.help) {
    return fail("no scene file given");
  }
  return result;
}

const char* ViewerUsage() {
  return "usage: scene-view [options] FILE.3d\n"
         "Plays one scene on its own clock (100 units per second).\n"
         "Keys: space pause, left/right one second back/forward, Home "
         "restart, Escape quit.\n"
         "  --at T           start at scene time T (default 0)\n"
         "  --out FILE.png   write the frame at T as an 800 x 600 picture "
         "and quit\n"
         "  --headless       render offscreen, without a display\n"
         "  --windowed       play in a window (default)\n"
         "  --fullscreen     play full screen\n"
         "  --help           this text\n";
}
