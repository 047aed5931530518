// The executable's folder as SDL finds it on each system (on Linux through
// /proc/self/exe, so symbolic links to the program are followed).
#include "platform/win/ProgramFolder.h"

#include <SDL2/SDL.h>

namespace platform {

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace platform
