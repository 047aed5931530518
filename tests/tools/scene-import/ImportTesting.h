// The scene tools as the importer's tests run them: scene-import, then
// scene-info on what it wrote, and the document read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "JsonValue.h"

namespace scene_import_test {

namespace fs = std::filesystem;

// build/<preset>/tools/NAME/NAME.
fs::path ToolProgram(const char* name);

// Copies the build's flare picture, which every data folder holds, into
// `folder`, so that the scene tools find it beside a scene.
void CopyFlarePicture(const fs::path& folder);

// scene-import with the arguments, run in `folder`.
test_support::ProgramRun RunImport(const std::vector<std::string>& arguments,
                                   const fs::path& folder);

// scene-info's document of `scene` (animated to `at` when given, with the
// buffers when asked); a null value, with a failure, when scene-info does
// not read the scene whole and silently.
JsonValue SceneInfo(const fs::path& scene, std::optional<float> at = {},
                    bool buffers = false);

// The node of that name anywhere in the document's tree; null for none.
const JsonValue* FindNode(const JsonValue& document, std::string_view name);
// The object of that name; null for none.
const JsonValue* FindObject(const JsonValue& document, std::string_view name);
// The document's objects of one class.
std::vector<const JsonValue*> ObjectsOf(const JsonValue& document,
                                        std::string_view objectClass);

// The world matrix of the node of that name (failing without one).
std::vector<double> NodeWorld(const JsonValue& document, std::string_view name);

// The text's lines.
std::vector<std::string> Lines(const std::string& text);

// Whether two sets of numbers agree within `tolerance`.
testing::AssertionResult Near(const std::vector<double>& actual,
                              const std::vector<double>& expected,
                              double tolerance);

// How far the scene's placements may lie from the model's, the scene working
// in single precision through its splines and matrix products: positions in
// scene units (and a share of their size), the other elements of a world
// matrix (rotation times scale) as numbers.
constexpr double kPositionTolerance = 0.01;
constexpr double kPositionShare = 1e-5;
constexpr double kTurnTolerance = 2e-4;

// Whether a world matrix of the scene matches the model's.
testing::AssertionResult SamePlace(const std::vector<double>& world,
                                   const std::vector<double>& model);

}  // namespace scene_import_test
