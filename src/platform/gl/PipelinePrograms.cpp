// Compiling and linking the pipeline's programs.
#include "platform/gl/PipelinePrograms.h"

#include "platform/gl/GlCheck.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/PipelineShaders.h"

namespace {

// The prelude, the header, then `definitions`, then the source.
GLuint Start(GLenum kind, const char* prelude, const char* source,
             const char* definitions = "") {
  // The definitions have to stand before the source, because the preprocessor applies them only to
  // the text after them.
  return StartShader(kind, {prelude, kPipelineHeader, definitions, source});
}

// Sets the fixed bindings of a linked program.
void Bind(GLuint program) {
  const GLuint block = GL_VALUE(glGetUniformBlockIndex(program, "Pipeline"));
  GL_CALL(glUniformBlockBinding(program, block, kPipelineBlockBinding));
  // glUniform1i writes to the program in use, so this one must be current while its samplers get
  // their units.
  GL_CALL(glUseProgram(program));
  const struct {
    const char* name;
    GLint unit;
  } samplers[] = {{"stageTexture0", 0},
                  {"stageTexture1", 1},
                  {"blendMatrices", kBlendMatrixUnit}};
  for (const auto& sampler : samplers) {
    const GLint location =
        GL_VALUE(glGetUniformLocation(program, sampler.name));
    // The location is -1 when the linked program does not use that sampler, which is normal for
    // the short variants.
    if (location >= 0) GL_CALL(glUniform1i(location, sampler.unit));
  }
  GL_CALL(glUseProgram(0));
}

}  // namespace

std::unique_ptr<PipelinePrograms> PipelinePrograms::Create(
    std::string& error, const char* prelude) {
  // Every shader and program is started before the first result is asked
  // for, so that they may be compiled side by side.
  const GLuint vertex[2] = {
      Start(GL_VERTEX_SHADER, prelude, kPipelineVertexShader),
      Start(GL_VERTEX_SHADER, prelude, kPipelineVertexShader,
            kLeanVerticesDefinition)};
  GLuint fragments[kFullPrograms] = {};
  Programs programs{};
  struct Shaders {
    GLuint vertex, fragment;
  } shadersOf[kPipelinePrograms] = {};
  for (int fragment = 0; fragment < kFullPrograms; ++fragment) {
    // Fragment 0 is the full shader, and fragment n is single-stage variant n - 1, the counterpart
    // of the 1 + variant in ChooseProgram.
    const std::string source = fragment == 0
                                   ? std::string(kPipelineFragmentShader)
                                   : SingleStageFragmentShader(fragment - 1);
    fragments[fragment] = Start(GL_FRAGMENT_SHADER, prelude, source.c_str());
    for (const bool lean : {false, true}) {
      // Fragment shaders from kLeanPrograms on are linked with the full vertex shader only.
      if (lean && fragment >= kLeanPrograms) continue;
      // Stored under the same number that ChooseProgram writes into the block, so the two must
      // keep using ProgramNumber alike.
      const int number = ProgramNumber(fragment, lean);
      shadersOf[number] = {vertex[lean], fragments[fragment]};
      programs[number] = StartProgram(vertex[lean], fragments[fragment]);
    }
  }
  bool linked = true;
  // Stops at the first program that fails, so `error` speaks of that one and the rest are not
  // asked.
  for (int number = 0; linked && number < kPipelinePrograms; ++number) {
    const Shaders& shaders = shadersOf[number];
    linked = ProgramLinked(programs[number], shaders.vertex, shaders.fragment,
                           error);
    if (linked) Bind(programs[number]);
  }
  // The shaders are kept until here because ProgramLinked is given them. A shader still attached
  // to a program lives on until the program lets it go.
  for (const GLuint shader : vertex) GL_CALL(glDeleteShader(shader));
  for (const GLuint shader : fragments) GL_CALL(glDeleteShader(shader));
  if (!linked) {
    // Deletes linked and unlinked programs alike. GL ignores the name 0.
    for (const GLuint program : programs) GL_CALL(glDeleteProgram(program));
    return nullptr;
  }
  return std::make_unique<PipelinePrograms>(programs);
}

PipelinePrograms::PipelinePrograms(const Programs& programs)
    : programs_(programs) {}

PipelinePrograms::~PipelinePrograms() {
  // The object owns its programs, so the GL context they were made in must still be current when
  // it is destroyed.
  for (const GLuint program : programs_) GL_CALL(glDeleteProgram(program));
}
