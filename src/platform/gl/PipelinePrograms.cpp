// Compiling and linking the pipeline's programs.
#include "platform/gl/PipelinePrograms.h"

#include "platform/gl/GlCheck.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/PipelineShaders.h"

namespace {

// The prelude, the header, then `definitions`, then the source; 0 on
// failure, with the log in `error`.
GLuint Compile(GLenum kind, const char* prelude, const char* source,
               std::string& error, const char* definitions = "") {
  return CompileShader(kind, {prelude, kPipelineHeader, definitions, source},
                       error);
}

// Links and sets the fixed bindings; 0 on failure.
GLuint Link(GLuint vertex, GLuint fragment, std::string& error) {
  const GLuint program = LinkProgram(vertex, fragment, error);
  if (!program) return 0;
  const GLuint block = GL_VALUE(glGetUniformBlockIndex(program, "Pipeline"));
  GL_CALL(glUniformBlockBinding(program, block, kPipelineBlockBinding));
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
    if (location >= 0) GL_CALL(glUniform1i(location, sampler.unit));
  }
  GL_CALL(glUseProgram(0));
  return program;
}

}  // namespace

std::unique_ptr<PipelinePrograms> PipelinePrograms::Create(
    std::string& error, const char* prelude) {
  const GLuint vertex[2] = {
      Compile(GL_VERTEX_SHADER, prelude, kPipelineVertexShader, error),
      Compile(GL_VERTEX_SHADER, prelude, kPipelineVertexShader, error,
              kLeanVerticesDefinition)};
  Programs programs{};
  bool linked = vertex[0] != 0 && vertex[1] != 0;
  for (int fragment = 0; linked && fragment < kFullPrograms; ++fragment) {
    const std::string source = fragment == 0
                                   ? std::string(kPipelineFragmentShader)
                                   : SingleStageFragmentShader(fragment - 1);
    const GLuint shader =
        Compile(GL_FRAGMENT_SHADER, prelude, source.c_str(), error);
    for (const bool lean : {false, true}) {
      if (!shader || (lean && fragment >= kLeanPrograms)) continue;
      GLuint& program = programs[ProgramNumber(fragment, lean)];
      program = Link(vertex[lean], shader, error);
      linked = linked && program != 0;
    }
    if (shader) GL_CALL(glDeleteShader(shader));
    linked = linked && shader != 0;
  }
  for (const GLuint shader : vertex) {
    if (shader) GL_CALL(glDeleteShader(shader));
  }
  if (!linked) {
    for (const GLuint program : programs) {
      if (program) GL_CALL(glDeleteProgram(program));
    }
    return nullptr;
  }
  return std::make_unique<PipelinePrograms>(programs);
}

PipelinePrograms::PipelinePrograms(const Programs& programs)
    : programs_(programs) {}

PipelinePrograms::~PipelinePrograms() {
  for (const GLuint program : programs_) GL_CALL(glDeleteProgram(program));
}
