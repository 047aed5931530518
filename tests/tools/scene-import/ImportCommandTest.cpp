// The scene-import program as a user runs it: its command line, and the
// runs that fail, each with one line on stderr and nothing left behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GltfFile.h"
#include "ImportTesting.h"
#include "ScratchFolder.h"

namespace scene_import_test {
namespace {

using test_support::ProgramRun;

// A folder holding a model with one animation and a coloured material (so
// that an import writes a picture as well as the scene).
class ImportCommand : public testing::Test {
 protected:
  ImportCommand() {
    CopyFlarePicture(scratch_.path());
    GltfFile gltf;
    gltf.Add("materials",
             R"({"pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1]}})");
    TriangleMesh(gltf, "Tri", "0");
    gltf.Add("nodes", R"({"name":"Tri","mesh":0})");
    // This also writes model.bin, so the listings taken before a run hold it too.
    gltf.Save(scratch_ / "model.gltf");
    // A file that exists and opens but is not a model, as opposed to one that is absent.
    test_support::WriteBytes(scratch_ / "notes.gltf", {'n', 'o', 't', 'e'});
    // A folder standing where a scene should go makes the final write fail, even though everything
    // before it works.
    std::filesystem::create_directory(scratch_ / "taken.3d");
  }

  std::set<std::string> Files() const {
    // Names only, with folders among them; a set makes the comparison independent of the order in
    // which the directory is read.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(scratch_.path())) {
      files.insert(entry.path().filename().string());
    }
    return files;
  }

  test_support::ScratchFolder scratch_{"scene-import-command"};
};

TEST_F(ImportCommand, WritesTheSceneAndItsPictureAndNothingElse) {
  const std::set<std::string> before = Files();
  // The program runs inside the scratch folder, so the bare names in its arguments resolve there.
  const ProgramRun run =
      RunImport({"--scale", "2.5", "model.gltf", "out.3d"}, scratch_.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  std::set<std::string> after = before;
  // The picture takes the scene's name and the material's number, counted from one.
  after.insert({"out.3d", "out-1.jpg"});
  EXPECT_EQ(Files(), after);
  // --scale: a metre of the model is 2.5 scene units.
  const JsonValue scene = SceneInfo(scratch_ / "out.3d", {}, true);
  const JsonValue* tri = FindObject(scene, "Tri");
  ASSERT_NE(tri, nullptr);
  // Vertex 1 is (1, 0, 0) in the model. The eight numbers are its position times 2.5, its normal
  // and its texture coordinates; the normal points to -1 because the scene mirrors z.
  EXPECT_TRUE(Near((*tri)["vertexData"].items()[1].numbers(),
                   {2.5, 0, 0, 0, 0, -1, 1, 0}, 1e-6));
}

TEST_F(ImportCommand, EachFailureIsOneLineAndLeavesNothingBehind) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string mentions;
  };
  // Exit code 2 marks a mistake in the command line, 1 a failure while reading the model or
  // writing the scene. The last column is a piece of the message, so a reason worded by the system
  // can be left out, as after "cannot create: ".
  const Case cases[] = {
      {{}, 2, "give the model"},
      {{"model.gltf"}, 2, "give the model"},
      {{"model.gltf", "a.3d", "b.3d"}, 2, "give the model"},
      {{"--scale"}, 2, "--scale needs a value"},
      {{"--scale", "0", "model.gltf", "out.3d"}, 2, "\"0\""},
      {{"--scale", "-1", "model.gltf", "out.3d"}, 2, "\"-1\""},
      {{"--scale", "inf", "model.gltf", "out.3d"}, 2, "\"inf\""},
      {{"--animation", "0", "model.gltf", "out.3d"}, 2, "\"0\""},
      {{"--animation", "two", "model.gltf", "out.3d"}, 2, "\"two\""},
      {{"--zoom", "model.gltf", "out.3d"}, 2, "--zoom"},
      {{"absent.gltf", "out.3d"}, 1, "absent.gltf: cannot be read"},
      {{"notes.gltf", "out.3d"}, 1, "notes.gltf: cannot be read"},
      {{"--animation", "2", "model.gltf", "out.3d"},
       1,
       "model.gltf: has 0 animations; --animation 2 names none"},
      {{"model.gltf", "nowhere/out.3d"},
       1,
       "nowhere/out.3d: cannot be written (nowhere/out-1.jpg: cannot create: "},
      // The picture is written before the scene fails; it goes again.
      {{"model.gltf", "taken.3d"},
       1,
       "taken.3d: cannot be written (taken.3d: Is a directory)"},
  };
  // Taken once for all the cases, which works because each must leave the folder as it was; a
  // leftover fails its own case and those after it.
  const std::set<std::string> before = Files();
  for (const Case& c : cases) {
    // The same checks serve every case, so the label tells which command line failed. They are
    // EXPECTs, so one failing case does not hide the next.
    const std::string label = test_support::ArgumentLine(c.arguments);
    const ProgramRun run = RunImport(c.arguments, scratch_.path());
    EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
    // Counting lines catches a second message that a search for the text alone would let through.
    EXPECT_EQ(Lines(run.err).size(), 1u) << label << ": " << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos)
        << label << ": " << run.err;
    EXPECT_EQ(run.out, "") << label;
    EXPECT_EQ(Files(), before) << label;
  }
}

TEST_F(ImportCommand, HelpListsTheOptions) {
  const ProgramRun run = RunImport({"--help"}, scratch_.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  // Help goes to stdout with exit code 0, unlike the failures, which leave stdout empty.
  for (const char* option : {"--scale", "--animation", "MODEL OUT.3d"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace scene_import_test
