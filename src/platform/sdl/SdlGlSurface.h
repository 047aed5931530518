// GL contexts on SDL windows.
#pragma once

#include <memory>
#include <string>

#include "platform/win/GraphicsOutput.h"

struct SDL_Window;

namespace platform {

// See platform::CreateGlSurface.
std::unique_ptr<GlSurface> CreateSdlGlSurface(SDL_Window* window, bool vsync,
                                              std::string& error);

}  // namespace platform
