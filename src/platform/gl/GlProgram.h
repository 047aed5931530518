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
