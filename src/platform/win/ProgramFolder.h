// Where the running program's executable lies, for files installed beside
// it. The window-system backend answers: it knows how its system tells.
#pragma once

#include <string>

namespace platform {

// The absolute folder of the running executable; empty when the system
// cannot tell, or when the program is not a file of its own (a page's
// module).
std::string ProgramFolder();

}  // namespace platform
