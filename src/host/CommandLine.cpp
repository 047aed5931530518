// Parsing of the demo's options.
#include "host/CommandLine.h"

#include <charconv>
#include <filesystem>

#include "platform/d3d/DeviceState.h"
#include "timeline/Schedule.h"

namespace {

std::optional<unsigned> ParseNumber(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Seconds with at most two decimals ("12", "12.5", "12.25") as a show clock.
std::optional<unsigned> ParseSeconds(std::string_view text) {
  const auto point = text.find('.');
  const auto whole = ParseNumber(text.substr(0, point));
  if (!whole || *whole > 1000000) return std::nullopt;
  unsigned hundredths = 0;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    const auto digits = ParseNumber(fraction);
    if (fraction.empty() || fraction.size() > 2 || !digits) return std::nullopt;
    hundredths = fraction.size() == 1 ? *digits * 10 : *digits;
  }
  return *whole * 100 + hundredths;
}

// "100,250,2000-2010": single clocks and inclusive ranges.
bool ParseClockList(std::string_view text, std::set<unsigned>& clocks) {
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const auto dash = item.find('-');
    const auto first = ParseNumber(item.substr(0, dash));
    const auto last = dash == std::string_view::npos
                          ? first
                          : ParseNumber(item.substr(dash + 1));
    if (!first || !last || *last < *first || *last - *first > 100000) {
      return false;
    }
    for (unsigned clock = *first; clock <= *last; ++clock) clocks.insert(clock);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return !clocks.empty();
}

// "1600x1200": a frame size within the frame limits.
std::optional<platform::FrameSize> ParseSize(std::string_view text) {
  const auto cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = ParseNumber(text.substr(0, cross));
  const auto height = ParseNumber(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  const platform::FrameSize size{*width, *height};
  if (!platform::FrameSizeAllowed(size)) return std::nullopt;
  return size;
}

// What --size takes, naming the limits of a frame.
std::string SizeUsage() {
  static_assert(platform::kMostFramePixels == 8192u * 8192u);
  return "--size takes WIDTHxHEIGHT such as 1600x1200: each side " +
         std::to_string(platform::kSmallestFrameSide) + " to " +
         std::to_string(platform::kLargestFrameSide) + " pixels, at most " +
         std::to_string(platform::kMostFramePixels) +
         " pixels in all (such as 8192x8192)";
}

// What is wrong with the capture options, or null.
const char* CaptureConflict(const CommandLine& options) {
  const unsigned showEnd = ShowEndClock();
  const unsigned from = options.from.value_or(0);
  const unsigned to = options.to.value_or(showEnd);
  if (!options.frames.empty() || options.until) {
    return "--capture cannot be combined with --frames or --until";
  }
  if (options.screen != CommandLine::Screen::Ask) {
    return "--capture renders offscreen: leave out --windowed/--fullscreen";
  }
  if (options.start || options.loop || options.volume || options.mute) {
    return "--capture has no sound output and plays once from --from: leave "
           "out --start, --loop, --volume and --mute";
  }
  if (to > showEnd) return "--to is past the end of the show (380 s)";
  if (from >= to) return "--from must come before --to";
  return nullptr;
}

}  // namespace

CommandLine::Result CommandLine::Parse(
    const std::vector<std::string>& arguments) {
  Result result;
  CommandLine& options = result.options;
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    auto value = [&]() -> const std::string& { return arguments[++i]; };
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--windowed") {
      options.screen = Screen::Windowed;
    } else if (argument == "--fullscreen") {
      options.screen = Screen::FullScreen;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--no-vsync") {
      options.vsync = false;
    } else if (argument == "--data" && hasValue) {
      options.dataDirectory = value();
    } else if (argument == "--out" && hasValue) {
      options.outDirectory = value();
    } else if (argument == "--fps" && hasValue) {
      options.fps = ParseNumber(value());
      if (!options.fps || *options.fps == 0 || *options.fps > 1000) {
        return fail("--fps takes a frame rate from 1 to 1000");
      }
    } else if (argument == "--until" && hasValue) {
      options.until = ParseNumber(value());
      if (!options.until) return fail("--until takes a show clock");
    } else if (argument == "--capture" && hasValue) {
      options.capture = value();
      if (options.capture.empty()) return fail("--capture takes a file name");
    } else if ((argument == "--from" || argument == "--to") && hasValue) {
      auto& clock = argument == "--from" ? options.from : options.to;
      clock = ParseSeconds(value());
      if (!clock) return fail(argument + " takes seconds such as 12.5");
    } else if (argument == "--start" && hasValue) {
      options.start = ParseSeconds(value());
      if (!options.start || *options.start >= ShowEndClock()) {
        return fail("--start takes seconds before the end of the show (380)");
      }
    } else if (argument == "--loop") {
      options.loop = true;
    } else if (argument == "--volume" && hasValue) {
      options.volume = ParseNumber(value());
      if (!options.volume || *options.volume > 100) {
        return fail("--volume takes a percentage from 0 to 100");
      }
    } else if (argument == "--mute") {
      options.mute = true;
    } else if (argument == "--size" && hasValue) {
      options.size = ParseSize(value());
      if (!options.size) return fail(SizeUsage());
    } else if (argument == "--msaa" && hasValue) {
      const auto samples = ParseNumber(value());
      if (!samples || (*samples != 2 && *samples != 4 && *samples != 8)) {
        return fail("--msaa takes 2, 4 or 8 samples");
      }
      options.msaa = *samples;
    } else if (argument == "--verbose") {
      options.verbose = true;
    } else if (argument == "--frames" && hasValue) {
      if (!ParseClockList(value(), options.frames)) {
        return fail("--frames takes show clocks such as 0,1501,2000-2010");
      }
    } else {
      return fail("unknown option or missing value: " + argument);
    }
  }
  if (!options.frames.empty() && options.outDirectory.empty()) {
    return fail("--frames needs --out DIR");
  }
  if (!options.capture.empty()) {
    if (const char* error = CaptureConflict(options)) return fail(error);
    if (!options.fps) options.fps = kDefaultCaptureFps;
    // H.264 with colour at half resolution needs even sides.
    if (options.size && !NamesPictureFolder(options.capture) &&
        (options.size->width % 2 || options.size->height % 2)) {
      return fail("a video needs a --size with even sides");
    }
  } else if (options.from || options.to) {
    return fail("--from and --to need --capture OUT");
  }
  // Frames that are written keep the show's own size unless one is given,
  // whatever the output.
  if (!options.size && (!options.capture.empty() || !options.frames.empty())) {
    options.size = platform::FrameSize{kFrameWidth, kFrameHeight};
  }
  return result;
}

bool NamesPictureFolder(const std::string& out) {
  return !out.empty() &&
         (out.back() == '/' || std::filesystem::is_directory(out));
}

const char* UsageText() {
  return "Plays the show from the data folder in the working directory, or\n"
         "else from the one installed with the program.\n"
         "\n"
         "  --windowed        play in an 800 x 600 window (no question)\n"
         "  --fullscreen      play full screen (no question)\n"
         "  --data DIR        read the show's data from DIR\n"
         "  --headless        render offscreen, without a display\n"
         "  --no-vsync        do not wait for the display's refresh\n"
         "  --fps N           virtual clock: every frame advances 1000/N ms\n"
         "  --frames LIST     write the frames whose show clock (hundredths\n"
         "                    of a second) is in LIST, e.g. 0,1501,2000-2010\n"
         "  --out DIR         folder for --frames pictures (NNNNNN.png)\n"
         "  --until CLOCK     end after the first frame past CLOCK\n"
         "  --capture OUT     render the show offscreen into the video file\n"
         "                    OUT (H.264 and AAC through ffmpeg), or into\n"
         "                    numbered PNG frames when OUT is a folder (an\n"
         "                    existing one, or a name ending in /); the\n"
         "                    virtual clock runs at --fps (default 60)\n"
         "  --from S, --to S  capture only the show's seconds S to S\n"
         "  --start S         begin the show at second S (such as 93 or\n"
         "                    204.5)\n"
         "  --loop            play the show again from the start at its end\n"
         "  --volume P        play the music at P percent (0 to 100)\n"
         "  --mute            play without sound (M switches it back on)\n"
         "  --size WxH        draw frames of W x H pixels, the 4:3 picture\n"
         "                    centred with black bars beside or above it\n"
         "                    (default: the window's or screen's own size,\n"
         "                    800x600 on a software renderer, for --frames\n"
         "                    and --capture)\n"
         "  --msaa N          smooth the edges of 3D shapes with N samples\n"
         "                    per pixel (2, 4 or 8)\n"
         "  --verbose         say on stderr how frames are drawn\n"
         "  --version         print the version\n"
         "  --help            show this text and the data folder of a run\n"
         "\n"
         "Keys: Space pauses and resumes; Left and Right seek 10 seconds;\n"
         "Page Up and Page Down go to the previous or next step; Home starts\n"
         "again; Up and Down set the volume, M mutes; F or Alt+Enter switches\n"
         "between window and full screen. Escape or closing the window ends\n"
         "the show.\n";
}
