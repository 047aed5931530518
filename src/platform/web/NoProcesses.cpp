// A page starts no processes: posix_spawnp, which the web toolchain's C
// library declares without providing, fails as a system without processes
// would. What needs one (the capture's encoder) reports it and goes without.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*,
                            const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[],
                            char* const[]) {
  return ENOSYS;
}
