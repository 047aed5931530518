// Compiling shaders and linking programs, with GL's log as the reason when
// either fails.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/gl/GlApi.h"

// A shader of the source parts in order; 0 on failure, with the reason in
// `error`.
GLuint CompileShader(GLenum kind, std::initializer_list<const char*> parts,
                     std::string& error);
// A program of the two shaders, which stay the caller's; 0 on failure, with
// the reason in `error`.
GLuint LinkProgram(GLuint vertex, GLuint fragment, std::string& error);

// The same in two halves, for many programs at once: GL may compile and
// link them side by side (WebGL does, in another process) until the first
// question about a result. Start everything, then ask.
GLuint StartShader(GLenum kind, std::initializer_list<const char*> parts);
GLuint StartProgram(GLuint vertex, GLuint fragment);
// Whether the started program linked; if not, the reason in `error`: the
// log of a shader of it that did not compile, else the linker's.
bool ProgramLinked(GLuint program, GLuint vertex, GLuint fragment,
                   std::string& error);
