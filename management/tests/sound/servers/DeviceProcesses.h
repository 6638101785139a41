// The sound device processes of the library: the build's own program, and
// those that a process started and has not reaped, found through /proc to
// kill one as a crash would and to see that none is left behind.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <vector>

namespace soundtest {

// The library starts the device program of this build (not one beside the
// test's program, where there is none).
void UseBuiltDeviceProgram();

// Started by parent, running or ended and not yet reaped.
std::vector<pid_t> DeviceProcesses(pid_t parent = getpid());
// There and not ended (a process that ended is a zombie until it is reaped).
bool Running(pid_t pid);

}  // namespace soundtest
