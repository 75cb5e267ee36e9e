#include "MachineSettingsSandbox.h"

#include <stdexcept>

#if defined(__linux__)
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace zelk::test
{
void sandboxMachineSettings()
{
#if defined(__linux__)
    if (access ("/var", W_OK) != 0)
        return;

    if (unshare (CLONE_NEWNS) != 0 || mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount ("zelk-test-var", "/var", "tmpfs", 0, "mode=0755") != 0)
        throw std::runtime_error ("the machine-wide settings folder /var is writable and could not be "
                                  "replaced by a private one; refusing to run editor tests against it");
#endif
}
} // namespace zelk::test
