// The page's module is no file of its own: its data is always the packed
// data folder in its working directory.
#include "platform/win/ProgramFolder.h"

namespace platform {

std::string ProgramFolder() { return {}; }

}  // namespace platform
