// The process's id and its standard error, through POSIX.
#include "platform/win/ThisProcess.h"

#include <unistd.h>

namespace platform {

int ProcessId() { return static_cast<int>(getpid()); }

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

}  // namespace platform
