/*
 * Gives a test process its own empty tmpfs over /var when it could write to the real one, and
 * later recognises that mount, whether it was made by this process or inherited from its parent.
 */
#include "MachineSettingsSandbox.h"

#include <fstream>
#include <stdexcept>
#include <string>

#if defined(__linux__)
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace zelk::test
{
#if defined(__linux__)
namespace
{
// The tmpfs mount's source name, which machineSettingsAreSandboxed looks for in mountinfo to tell
// this sandbox from any other tmpfs on /var.
constexpr auto sandboxName = "zelk-test-var";
}
#endif

void sandboxMachineSettings()
{
#if defined(__linux__)
    if (access ("/var", W_OK) != 0)
        return;

    // Marking every mount private first keeps the new /var from spreading back into mount trees
    // shared with the rest of the machine.
    if (unshare (CLONE_NEWNS) != 0 || mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount (sandboxName, "/var", "tmpfs", 0, "mode=0755") != 0)
        throw std::runtime_error ("the machine-wide settings folder /var is writable and could not be "
                                  "replaced by a private one; refusing to run editor tests against it");
#endif
}

bool machineSettingsAreSandboxed()
{
#if defined(__linux__)
    if (access ("/var", W_OK) != 0)
        return true;

    // Fields of a mount: ... mount point (5th) ... " - " type source options.
    std::ifstream mounts ("/proc/self/mountinfo");
    for (std::string line; std::getline (mounts, line);)
        if (line.find (" /var ") != std::string::npos
            && line.find (std::string (" - tmpfs ") + sandboxName + " ") != std::string::npos)
            return true;
#endif

    return false;
}
} // namespace zelk::test
