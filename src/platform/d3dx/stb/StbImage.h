// stb_image's declarations, as StbDecoder.cpp compiles its implementation,
// for the decoders of the web build in this folder.
#pragma once

#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include "stb_image.h"
#pragma GCC diagnostic pop
