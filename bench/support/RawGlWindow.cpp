// The plain OpenGL window, frame, programs and textures of the baselines.
#include "support/RawGlWindow.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <vector>

namespace rawgl {

namespace {

// Opens a hidden window with its own context and draws into a framebuffer object rather than the
// window's own buffers. The constructor leaves that context current, which MakeProgram and
// MakeTexture need, as they act on whichever context is current. BeginFrame takes the context and
// target back before drawing, and Present waits for the drawing to end. Setup stops at the first
// step that fails, and ready() then stays false.
bool Compiled(GLuint shader) {
  GLint status = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  if (status == GL_TRUE) return true;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  std::fprintf(stderr, "baseline shader: %s\n", log);
  return false;
}

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

GLuint MakeProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint program = 0;
  // When the vertex shader fails, the fragment shader's status is not read, so only the first log
  // is printed.
  if (Compiled(vertex) && Compiled(fragment)) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
      std::fprintf(stderr, "baseline program does not link\n");
      glDeleteProgram(program);
      program = 0;
    }
  }
  // A shader still attached to the program is only flagged here, and GL frees it along with the
  // program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return program;
}

// The new texture stays bound to the active texture unit; RawGl draws with it that way and ignores
// the returned name.
GLuint MakeTexture(int width, int height, const std::uint32_t* pixels,
                   bool mipmaps) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // GL counts rows from the bottom; texture coordinate 0 is the top row here
  // as it is on the device, so the rows go in as they come.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA,
               GL_UNSIGNED_BYTE, pixels);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // GL's default minifying filter expects mipmaps, so a texture without them would be incomplete
  // unless this is set to GL_LINEAR.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

RawGlWindow::RawGlWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  window_ = SDL_CreateWindow("baseline", 0, 0, kFrameWidth, kFrameHeight,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) return;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return;
  SDL_GL_SetSwapInterval(0);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(2, renderbuffers_);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kFrameWidth, kFrameHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                            GL_RENDERBUFFER, renderbuffers_[0]);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kFrameWidth,
                        kFrameHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, renderbuffers_[1]);
  ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Also cleans up after a constructor that stopped early: without a context there are no GL names
// to delete. The context is made current first because the deletes act on the current one, and the
// window goes last because the context was made for it.
RawGlWindow::~RawGlWindow() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, renderbuffers_);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
}

void RawGlWindow::BeginFrame() {
  if (SDL_GL_GetCurrentContext() != context_) {
    SDL_GL_MakeCurrent(window_, context_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kFrameWidth, kFrameHeight);
}

// The window is hidden: as the device does for a window nobody sees, the
// frame stays in its framebuffer, with no blit or swap.
void RawGlWindow::Present() { glFinish(); }

}  // namespace rawgl
