// Parsing of the demo's options.
#include "host/CommandLine.h"

#include <array>
#include <charconv>
#include <filesystem>

#include "platform/d3d/DeviceState.h"
#include "timeline/Schedule.h"

namespace {

// Accepts plain decimal digits that fill the whole text. Empty text, a sign, a leading space, a
// trailing character as in "12a" and a number too large for unsigned all give no value.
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
  // Without a point this is npos, and substr(0, npos) then takes the whole text as the seconds.
  const auto point = text.find('.');
  const auto whole = ParseNumber(text.substr(0, point));
  // The limit keeps the result within 32 bits: 1000000 seconds and 99 hundredths make 100000099.
  if (!whole || *whole > 1000000) return std::nullopt;
  unsigned hundredths = 0;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    const auto digits = ParseNumber(fraction);
    if (fraction.empty() || fraction.size() > 2 || !digits) return std::nullopt;
    // A single digit counts tenths: "12.5" gives 50 and so 1250, while "12.05" gives 5 and so
    // 1205.
    hundredths = fraction.size() == 1 ? *digits * 10 : *digits;
  }
  return *whole * 100 + hundredths;
}

// "100,250,2000-2010": single clocks and inclusive ranges.
bool ParseClockList(std::string_view text, std::set<unsigned>& clocks) {
  // Each pass takes one item off the front. A trailing comma leaves nothing to read and is
  // accepted, but an empty item before a comma fails as a number.
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const auto dash = item.find('-');
    const auto first = ParseNumber(item.substr(0, dash));
    const auto last = dash == std::string_view::npos
                          ? first
                          : ParseNumber(item.substr(dash + 1));
    // The order is tested before the difference is taken, because for "20-10" the unsigned
    // subtraction would wrap.
    if (!first || !last || *last < *first || *last - *first > 100000) {
      return false;
    }
    // Both ends are included, and clocks named twice or by overlapping ranges merge in the set.
    for (unsigned clock = *first; clock <= *last; ++clock) clocks.insert(clock);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Empty text never enters the loop and is refused here.
  return !clocks.empty();
}

// "1600x1200": a frame size within the frame limits.
std::optional<platform::FrameSize> ParseSize(std::string_view text) {
  const auto cross = text.find('x');
  // Needed before the split: npos + 1 wraps to 0, so "800" would otherwise be read as both the
  // width and the height.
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
  // The usage text below gives 8192x8192 as its example of the largest frame. Changing the pixel
  // limit stops the build here until that text is brought into line.
  static_assert(platform::kMostFramePixels == 8192u * 8192u);
  return "--size takes WIDTHxHEIGHT such as 1600x1200: each side " +
         std::to_string(platform::kSmallestFrameSide) + " to " +
         std::to_string(platform::kLargestFrameSide) + " pixels, at most " +
         std::to_string(platform::kMostFramePixels) +
         " pixels in all (such as 8192x8192)";
}

// The show's length in whole seconds, as messages give it.
std::string ShowSeconds() { return std::to_string(ShowEndClock() / 100); }

// What is wrong with the capture options; empty when nothing is.
std::string CaptureConflict(const CommandLine& options) {
  // The same defaults as in CapturePlan::Of, so the range checked here is the range the capture
  // will keep.
  const unsigned showEnd = ShowEndClock();
  const unsigned from = options.from.value_or(0);
  const unsigned to = options.to.value_or(showEnd);
  if (!options.frames.empty() || options.until) {
    return "--capture cannot be combined with --frames or --until";
  }
  // Ask stands for neither switch given; any other value means that --windowed or --fullscreen was
  // on the command line.
  if (options.screen != CommandLine::Screen::Ask) {
    return "--capture renders offscreen: leave out --windowed/--fullscreen";
  }
  if (options.start || options.loop || options.volume || options.mute) {
    return "--capture has no sound output and plays once from --from: leave "
           "out --start, --loop, --volume and --mute";
  }
  if (to > showEnd) {
    return "--to is past the end of the show (" + ShowSeconds() + " s)";
  }
  // Equal values are refused too, since the range leaves out its end and would hold no frame. A
  // --from past the show's end without --to also stops here.
  if (from >= to) return "--from must come before --to";
  return {};
}

// Reads an option's value (empty for a switch) into the options; what is
// wrong with the value, or empty.
using ReadOption = std::string (*)(CommandLine& options,
                                   const std::string& name,
                                   const std::string& value);

// One option: the names it is given by, the name of its value in the usage
// (null for a switch), what the usage says of it, and how it is read.
struct OptionRow {
  // A row with one name leaves the second pointer null, so loops over the names must skip nulls.
  std::array<const char*, 2> names;  // the second may be null
  // Also decides the parsing: when this is set, Parse takes the next argument as the value.
  const char* value;
  const char* help;
  // A plain function pointer, which the captureless lambdas below convert to, so the table can be
  // constexpr.
  ReadOption read;
};

// Every option, in the order the usage lists them.
constexpr OptionRow kOptions[] = {
    {{"--windowed"},
     nullptr,
     "play in an 800 x 600 window (no question)",
     [](CommandLine& o, const std::string&, const std::string&) {
       // Shares one field with --fullscreen, so the later of the two on the command line wins.
       o.screen = CommandLine::Screen::Windowed;
       return std::string();
     }},
    {{"--fullscreen"},
     nullptr,
     "play full screen (no question)",
     [](CommandLine& o, const std::string&, const std::string&) {
       o.screen = CommandLine::Screen::FullScreen;
       return std::string();
     }},
    {{"--data"},
     "DIR",
     "read the show's data from DIR",
     [](CommandLine& o, const std::string&, const std::string& value) {
       o.dataDirectory = value;
       return std::string();
     }},
    {{"--headless"},
     nullptr,
     "render offscreen, without a display",
     [](CommandLine& o, const std::string&, const std::string&) {
       o.headless = true;
       return std::string();
     }},
    {{"--no-vsync"},
     nullptr,
     "do not wait for the display's refresh",
     [](CommandLine& o, const std::string&, const std::string&) {
       o.vsync = false;
       return std::string();
     }},
    {{"--fps"},
     "N",
     "virtual clock: every frame advances 1000/N ms",
     [](CommandLine& o, const std::string&, const std::string& value) {
       // Stored before the range test. A refused rate stays in the options, but the error text
       // makes Parse stop.
       o.fps = ParseNumber(value);
       if (o.fps && *o.fps > 0 && *o.fps <= 1000) return std::string();
       return std::string("--fps takes a frame rate from 1 to 1000");
     }},
    {{"--frames"},
     "LIST",
     "write the frames whose show clock (hundredths of a second) is in LIST, "
     "e.g. 0,1501,2000-2010",
     [](CommandLine& o, const std::string&, const std::string& value) {
       // Adds to the set, so clocks from several --frames options are all kept.
       if (ParseClockList(value, o.frames)) return std::string();
       return std::string(
           "--frames takes show clocks such as 0,1501,2000-2010");
     }},
    {{"--out"},
     "DIR",
     "folder for --frames pictures (NNNNNN.png)",
     [](CommandLine& o, const std::string&, const std::string& value) {
       o.outDirectory = value;
       return std::string();
     }},
    {{"--until"},
     "CLOCK",
     "end after the first frame past CLOCK",
     [](CommandLine& o, const std::string&, const std::string& value) {
       o.until = ParseNumber(value);
       return o.until ? std::string() : "--until takes a show clock";
     }},
    {{"--capture"},
     "OUT",
     "render the show offscreen into the video file OUT (H.264 and AAC "
     "through ffmpeg), or into numbered PNG frames when OUT is a folder (an "
     "existing one, or a name ending in /); the virtual clock runs at --fps "
     "(default 60)",
     [](CommandLine& o, const std::string&, const std::string& value) {
       o.capture = value;
       // An empty name must be refused, because Parse takes an empty capture field to mean that no
       // capture was asked for.
       return value.empty() ? "--capture takes a file name" : std::string();
     }},
    {{"--from", "--to"},
     "S",
     "capture only the show's seconds S to S",
     [](CommandLine& o, const std::string& name, const std::string& value) {
       // One row serves both names, so the name as typed decides which end of the range is set.
       auto& clock = name == "--from" ? o.from : o.to;
       clock = ParseSeconds(value);
       return clock ? std::string() : name + " takes seconds such as 12.5";
     }},
    {{"--start"},
     "S",
     "begin the show at second S (such as 93 or 204.5)",
     [](CommandLine& o, const std::string&, const std::string& value) {
       o.start = ParseSeconds(value);
       // A start exactly at the end clock is refused as well, since nothing would be left to play.
       if (o.start && *o.start < ShowEndClock()) return std::string();
       return "--start takes seconds before the end of the show (" +
              ShowSeconds() + ")";
     }},
    {{"--loop"},
     nullptr,
     "play the show again from the start at its end",
     [](CommandLine& o, const std::string&, const std::string&) {
       o.loop = true;
       return std::string();
     }},
    {{"--volume"},
     "P",
     "play the music at P percent (0 to 100)",
     [](CommandLine& o, const std::string&, const std::string& value) {
       o.volume = ParseNumber(value);
       if (o.volume && *o.volume <= 100) return std::string();
       return std::string("--volume takes a percentage from 0 to 100");
     }},
    {{"--mute"},
     nullptr,
     "play without sound (M switches it back on)",
     [](CommandLine& o, const std::string&, const std::string&) {
       o.mute = true;
       return std::string();
     }},
    {{"--size"},
     "WxH",
     "draw frames of W x H pixels, the 4:3 picture centred with black bars "
     "beside or above it (default: the window's or screen's own size, "
     "800x600 on a software renderer, for --frames and --capture)",
     [](CommandLine& o, const std::string&, const std::string& value) {
       o.size = ParseSize(value);
       return o.size ? std::string() : SizeUsage();
     }},
    {{"--msaa"},
     "N",
     "smooth the edges of 3D shapes with N samples per pixel (2, 4 or 8)",
     [](CommandLine& o, const std::string&, const std::string& value) {
       // Kept in a local until it has passed the test, so a refused count does not reach the
       // options.
       const auto samples = ParseNumber(value);
       if (!samples || (*samples != 2 && *samples != 4 && *samples != 8)) {
         return std::string("--msaa takes 2, 4 or 8 samples");
       }
       o.msaa = *samples;
       return std::string();
     }},
    {{"--verbose"},
     nullptr,
     "say on stderr how frames are drawn",
     [](CommandLine& o, const std::string&, const std::string&) {
       o.verbose = true;
       return std::string();
     }},
    {{"--version"},
     nullptr,
     "print the version",
     [](CommandLine& o, const std::string&, const std::string&) {
       o.version = true;
       return std::string();
     }},
    {{"--help", "-h"},
     nullptr,
     "show this text and the data folder of a run",
     [](CommandLine& o, const std::string&, const std::string&) {
       o.help = true;
       return std::string();
     }},
};

// Names must match in full: "--fps=30" is not found, because a value is a separate argument.
const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : kOptions) {
    for (const char* rowName : row.names) {
      // The null test comes first because comparing a std::string with a null pointer is
      // undefined.
      if (rowName && name == rowName) return &row;
    }
  }
  return nullptr;
}

// The usage's column for an option: "--fps N", "--from S, --to S".
std::string OptionColumn(const OptionRow& row) {
  std::string column;
  for (const char* name : row.names) {
    if (!name) continue;
    if (!column.empty()) column += ", ";
    column += name;
    // The value name is repeated after each name, as both --from and --to take one.
    if (row.value) column += std::string(" ") + row.value;
  }
  return column;
}

// The usage's lines of one option: its column, then what it does, wrapped
// into a second column.
std::string OptionUsage(const OptionRow& row) {
  constexpr std::size_t kIndent = 20;
  constexpr std::size_t kWidth = 74;
  std::string text = "  " + OptionColumn(row);
  // Pads to the help column if at least two spaces fit, else adds just two. "  --fps N" has 9
  // characters and gets 11 spaces; "  --from S, --to S" has 18 and gets 2.
  text.append(text.size() + 2 <= kIndent ? kIndent - text.size() : 2, ' ');
  // No newline has been added yet, so rfind gives npos and the sum wraps to 0, the start of the
  // text.
  std::size_t lineStart = text.rfind('\n') + 1;
  std::string_view words = row.help;
  while (!words.empty()) {
    const std::size_t space = words.find(' ');
    const std::string_view word = words.substr(0, space);
    const bool fits = text.size() - lineStart + word.size() <= kWidth;
    // A line breaks only after a word. Text ending in a space is still at the start of the help
    // column, where a word goes in even if it is too long; breaking there would leave an empty
    // line.
    if (!fits && text.back() != ' ') {
      text += "\n" + std::string(kIndent, ' ');
      // Points just past the newline, so the indent counts towards the line's width as the option
      // column does on the first line.
      lineStart = text.size() - kIndent;
    } else if (text.back() != ' ') {
      text += ' ';
    }
    text += word;
    // The last word has no space after it, and npos + 1 would remove nothing and loop for ever.
    words.remove_prefix(space == std::string_view::npos ? words.size()
                                                        : space + 1);
  }
  return text + "\n";
}

}  // namespace

CommandLine::Result CommandLine::Parse(
    const std::vector<std::string>& arguments) {
  Result result;
  CommandLine& options = result.options;
  // Returns a copy of the result that still holds the options read up to the error, so a caller
  // must look at the error before using them.
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const OptionRow* row = FindOption(argument);
    // A switch may stand last, but an option with a value needs one more argument. Both failures
    // share one message.
    if (!row || (row->value && i + 1 >= arguments.size())) {
      return fail("unknown option or missing value: " + argument);
    }
    // The increment steps over the value so that the loop does not read it as an option. The value
    // is taken whatever it looks like: "--data --mute" names a folder called "--mute".
    const std::string value = row->value ? arguments[++i] : std::string();
    if (std::string error = row->read(options, argument, value);
        !error.empty()) {
      return fail(std::move(error));
    }
  }
  // Checks that involve several options wait until the loop is done, because options may come in
  // any order.
  if (!options.frames.empty() && options.outDirectory.empty()) {
    return fail("--frames needs --out DIR");
  }
  if (!options.capture.empty()) {
    if (std::string error = CaptureConflict(options); !error.empty()) {
      return fail(std::move(error));
    }
    // Filled in here so that whoever reads the options sees the same rate that CapturePlan::Of
    // falls back to.
    if (!options.fps) options.fps = kDefaultCaptureFps;
    // H.264 with colour at half resolution needs even sides.
    if (options.size && !NamesPictureFolder(options.capture) &&
        (options.size->width % 2 || options.size->height % 2)) {
      // PNG folders are exempt, so 801x601 is accepted for "frames/" and refused for "show.mp4".
      return fail("a video needs a --size with even sides");
    }
  } else if (options.from || options.to) {
    return fail("--from and --to need --capture OUT");
  }
  // Frames that are written keep the show's own size unless one is given,
  // whatever the output.
  if (!options.size && (!options.capture.empty() || !options.frames.empty())) {
    // Comes after the checks above, so the even-sides test applies to a size given by the user.
    options.size = platform::FrameSize{kFrameWidth, kFrameHeight};
  }
  return result;
}

// The empty test guards back(), which is undefined on an empty string. A name ending in / counts
// before the folder exists; without the slash the disk decides, so the answer can change once a
// folder is created.
bool NamesPictureFolder(const std::string& out) {
  return !out.empty() &&
         (out.back() == '/' || std::filesystem::is_directory(out));
}

const char* UsageText() {
  // Built on the first call and kept until the program ends, which is what keeps the returned
  // pointer valid for callers.
  static const std::string usage = [] {
    std::string text =
        "Plays the show from the data folder in the working directory, or\n"
        "else from the one installed with the program.\n"
        "\n";
    // Generated from the same table that Parse searches, so a new row is both accepted and listed.
    for (const OptionRow& row : kOptions) text += OptionUsage(row);
    return text +
           "\n"
           "Keys: Space pauses and resumes; Left and Right seek 10 seconds;\n"
           "Page Up and Page Down go to the previous or next step; Home "
           "starts\n"
           "again; Up and Down set the volume, M mutes; F or Alt+Enter "
           "switches\n"
           "between window and full screen. Escape or closing the window "
           "ends\n"
           "the show.\n";
  }();
  return usage.c_str();
}
