// What the program may ask of the system about its own process.
#pragma once

namespace platform {

// The process's id: a name built from it is picked by no other process
// running now.
int ProcessId();

// Whether standard error goes to a terminal (where lines may be redrawn in
// place) rather than to a file or a pipe.
bool StandardErrorIsTerminal();

}  // namespace platform
