// Running the scene tools for the importer's tests.
#include "ImportTesting.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace scene_import_test {
namespace {

// Runs the scene tools as child processes and turns what scene-info prints into a document the
// tests can query. A test calls RunImport, passes the scene to SceneInfo and looks things up in
// the result; the pointers it gets point into that document, so it must outlive them. Node lookup
// goes depth first, a parent before its children, and the first match wins. The comparisons return
// assertion results, so a failure names the number that is off.
const JsonValue* FindIn(const JsonValue& nodes, std::string_view name) {
  for (const JsonValue& node : nodes.items()) {
    if (node["name"].text() == name) return &node;
    if (const JsonValue* found = FindIn(node["children"], name)) return found;
  }
  return nullptr;
}

}  // namespace

fs::path ToolProgram(const char* name) {
  // The build folder is fixed when the tests are compiled, and each program sits in a folder of
  // its own name.
  return fs::path(SHOW_BINARY_DIR) / "tools" / name / name;
}

void CopyFlarePicture(const fs::path& folder) {
  fs::copy_file(fs::path(SHOW_DATA_DIR) / "flarka.tga", folder / "flarka.tga",
                fs::copy_options::overwrite_existing);
}

test_support::ProgramRun RunImport(const std::vector<std::string>& arguments,
                                   const fs::path& folder) {
  return test_support::RunProgram(ToolProgram("scene-import"), arguments,
                                  folder);
}

JsonValue SceneInfo(const fs::path& scene, std::optional<float> at,
                    bool buffers) {
  std::vector<std::string> arguments;
  if (at) {
    // The stream writes 100 as "100" and 199.5 as "199.5", without trailing zeros.
    std::ostringstream time;
    time << *at;
    arguments = {"--at", time.str()};
  }
  if (buffers) arguments.push_back("--buffers");
  arguments.push_back(scene.string());
  const test_support::ProgramRun run = test_support::RunProgram(
      ToolProgram("scene-info"), arguments, scene.parent_path());
  // These are EXPECTs because a fatal assertion cannot be used in a function that returns a value.
  // The caller therefore gets a document even after a failure.
  EXPECT_EQ(run.exitCode, 0) << scene << ": " << run.err;
  EXPECT_EQ(run.err, "") << scene;
  std::optional<JsonValue> document = JsonValue::Parse(run.out);
  EXPECT_TRUE(document.has_value()) << "not JSON:\n" << run.out;
  return document.value_or(JsonValue());
}

const JsonValue* FindNode(const JsonValue& document, std::string_view name) {
  return FindIn(document["nodes"], name);
}

const JsonValue* FindObject(const JsonValue& document, std::string_view name) {
  for (const JsonValue& object : document["objects"].items()) {
    if (object["name"].text() == name) return &object;
  }
  return nullptr;
}

std::vector<const JsonValue*> ObjectsOf(const JsonValue& document,
                                        std::string_view objectClass) {
  std::vector<const JsonValue*> objects;
  for (const JsonValue& object : document["objects"].items()) {
    if (object["class"].text() == objectClass) objects.push_back(&object);
  }
  return objects;
}

std::vector<double> NodeWorld(const JsonValue& document,
                              std::string_view name) {
  const JsonValue* node = FindNode(document, name);
  EXPECT_NE(node, nullptr) << name;
  // An empty list instead of a null dereference: the failure is already recorded, and SamePlace
  // then reports that there is no matrix.
  return node != nullptr ? (*node)["world"].numbers() : std::vector<double>();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // A final newline adds no line, so "a\n" is one line and an empty text has none; blank lines in
  // between are counted.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

testing::AssertionResult Near(const std::vector<double>& actual,
                              const std::vector<double>& expected,
                              double tolerance) {
  // The loop below indexes both lists by the same number, so the lengths must agree first.
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure()
           << actual.size() << " numbers, expected " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // Written as a negation so that NaN fails: each comparison with NaN is false, and a plain
    // "greater than" would let it pass.
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      return testing::AssertionFailure()
             << "number " << i << " is " << actual[i] << ", expected "
             << expected[i] << " within " << tolerance;
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult SamePlace(const std::vector<double>& world,
                                   const std::vector<double>& model) {
  if (world.size() != 16 || model.size() != 16) {
    return testing::AssertionFailure() << "no matrix";
  }
  double size = 0.0;
  // Elements 12 to 14 are the position, and the largest of them sets how much error is allowed.
  // For (300, 200, -300) that is 0.01 + 0.00001 * 300 = 0.013.
  for (int i = 12; i < 15; ++i) size = std::max(size, std::fabs(model[i]));
  // The first three rows hold rotation and scale, which do not grow with distance, so they get a
  // fixed tolerance of their own.
  testing::AssertionResult turned =
      Near({world.begin(), world.begin() + 12},
           {model.begin(), model.begin() + 12}, kTurnTolerance);
  if (!turned) return turned;
  return Near({world.begin() + 12, world.end()},
              {model.begin() + 12, model.end()},
              kPositionTolerance + kPositionShare * size);
}

}  // namespace scene_import_test
