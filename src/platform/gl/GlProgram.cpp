// Shaders and programs, and their logs.
#include "platform/gl/GlProgram.h"

#include <algorithm>
#include <vector>

#include "platform/gl/GlCheck.h"

namespace {

// Splits shader and program building into starting the GL work and asking for its result, since a
// status query can make the caller wait for the driver. CompileShader and LinkProgram run both
// halves in a row and delete the object that failed, so a returned 0 leaves nothing to clean up.
// The logs are fetched after a failed status.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  GL_CALL(glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length));
  // GL's length counts the closing null. When it is 0, GL writes nothing and the log is one null
  // character.
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  GL_CALL(glGetShaderInfoLog(shader, length, nullptr, log.data()));
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  GL_CALL(glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length));
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  GL_CALL(glGetProgramInfoLog(program, length, nullptr, log.data()));
  return log;
}

bool ShaderCompiled(GLuint shader) {
  GLint compiled = GL_FALSE;
  GL_CALL(glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled));
  return compiled != GL_FALSE;
}

}  // namespace

GLuint StartShader(GLenum kind, std::initializer_list<const char*> parts) {
  const GLuint shader = GL_VALUE(glCreateShader(kind));
  const std::vector<const char*> sources(parts);
  // Null lengths tell GL that each part ends with a null character; it joins the parts in order.
  GL_CALL(glShaderSource(shader, static_cast<GLsizei>(sources.size()),
                         sources.data(), nullptr));
  GL_CALL(glCompileShader(shader));
  return shader;
}

GLuint StartProgram(GLuint vertex, GLuint fragment) {
  const GLuint program = GL_VALUE(glCreateProgram());
  GL_CALL(glAttachShader(program, vertex));
  GL_CALL(glAttachShader(program, fragment));
  GL_CALL(glLinkProgram(program));
  // The link result does not depend on the attachment, and an attached shader would outlive its
  // deletion until the program went too.
  GL_CALL(glDetachShader(program, vertex));
  GL_CALL(glDetachShader(program, fragment));
  return program;
}

bool ProgramLinked(GLuint program, GLuint vertex, GLuint fragment,
                   std::string& error) {
  GLint linked = GL_FALSE;
  GL_CALL(glGetProgramiv(program, GL_LINK_STATUS, &linked));
  if (linked) return true;
  // A shader that did not compile also fails the link, so the shaders are asked just on this path.
  // They must therefore not be deleted before this call.
  for (const GLuint shader : {vertex, fragment}) {
    if (!ShaderCompiled(shader)) {
      error = "shader does not compile: " + ShaderLog(shader);
      return false;
    }
  }
  error = "program does not link: " + ProgramLog(program);
  return false;
}

GLuint CompileShader(GLenum kind, std::initializer_list<const char*> parts,
                     std::string& error) {
  const GLuint shader = StartShader(kind, parts);
  if (ShaderCompiled(shader)) return shader;
  // The log goes with the shader, so it is read before the deletion.
  error = "shader does not compile: " + ShaderLog(shader);
  GL_CALL(glDeleteShader(shader));
  return 0;
}

GLuint LinkProgram(GLuint vertex, GLuint fragment, std::string& error) {
  const GLuint program = StartProgram(vertex, fragment);
  if (ProgramLinked(program, vertex, fragment, error)) return program;
  GL_CALL(glDeleteProgram(program));
  return 0;
}
