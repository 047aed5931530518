// Parsing of the importer's options.
#include "scene-import/ImportOptions.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace scene_import {
namespace {

// Turns the argument list into options or an error text. Parse walks the list once, taking option
// values through ParseNumber and collecting everything else as files, and stops at the first
// mistake. The files are counted after the walk, so options may stand before, between or after
// them.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "10x" parses but leaves `stop`
  // short of the end and is refused.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

ImportOptions::Result ImportOptions::Parse(
    const std::vector<std::string>& arguments) {
  Result result;
  ImportOptions& options = result.options;
  // Works on the shared `result` and returns a copy, so options read before the mistake are still
  // in it.
  auto fail = [&result](std::string error) {
    result.error = std::move(error);
    return result;
  };
  std::vector<std::string> files;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue = argument == "--scale" || argument == "--animation";
    // Checked before either branch advances `i`, which would otherwise run past the last argument.
    if (takesValue && i + 1 == arguments.size()) {
      return fail(argument + " needs a value");
    }
    if (argument == "--scale") {
      const std::optional<float> scale = ParseNumber<float>(arguments[++i]);
      // from_chars also accepts "inf" and "nan", and NaN would pass the comparison with 0.
      if (!scale || !std::isfinite(*scale) || *scale <= 0.0f) {
        return fail("--scale wants a number above 0, not \"" + arguments[i] +
                    "\"");
      }
      options.scale = *scale;
    } else if (argument == "--animation") {
      const std::optional<unsigned> number =
          ParseNumber<unsigned>(arguments[++i]);
      if (!number || *number == 0) {
        return fail("--animation wants a number from 1, not \"" + arguments[i] +
                    "\"");
      }
      options.animation = *number;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument.starts_with("-")) {
      // Tested after the known options; a file name beginning with a dash therefore ends here as
      // well.
      return fail("unknown option " + argument);
    } else {
      files.push_back(argument);
    }
  }
  // Comes before the count so that `--help` works without files; a wrong option anywhere in the
  // list still fails first.
  if (options.help) return result;
  if (files.size() != 2) {
    return fail("give the model and the scene file to write, no more");
  }
  options.model = files[0];
  options.scene = files[1];
  return result;
}

const char* ImportUsage() {
  return "usage: scene-import [options] MODEL OUT.3d\n"
         "Writes the model (glTF 2.0 and whatever assimp reads) as a scene, "
         "its pictures beside it.\n"
         "  --scale S        scene units per unit of the model (default 100: "
         "a metre is 100 units)\n"
         "  --animation N    play the model's animation N (default 1, the "
         "first)\n"
         "  --help           this text\n";
}

}  // namespace scene_import
