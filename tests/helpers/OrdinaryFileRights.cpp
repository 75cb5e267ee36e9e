/*
 * Drops, for the calling thread only, the effective capabilities that let it ignore file
 * permissions, then checks that a file with no permissions really can't be opened; the destructor
 * puts back just the bits that were removed.
 */
#include "OrdinaryFileRights.h"

#include "TempHome.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zelk::test
{
namespace
{
#if defined(__linux__)
// Reading, searching and writing any file, and changing files one doesn't own.
constexpr unsigned int overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool capabilities (__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3])
{
    // A pid of 0 means the calling thread, which is why only this thread's rights change.
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return syscall (SYS_capget, &header, data) == 0;
}

bool setCapabilities (__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3])
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return syscall (SYS_capset, &header, data) == 0;
}
#endif

// Whether a file without any permission can be opened from this thread.
bool permissionsAreBinding()
{
    const std::filesystem::path folder (makeTempFolder ("zelk-rights-"));
    const auto file = folder / "closed";
    std::ofstream (file) << "x";
    std::filesystem::permissions (file, std::filesystem::perms::none);
    // A thread that still overrides permissions opens the file anyway, so only a failed open shows
    // that the permissions bind.
    const bool binding = ! std::ifstream (file).is_open();
    std::filesystem::remove_all (folder);
    return binding;
}
} // namespace

OrdinaryFileRights::OrdinaryFileRights()
{
#if defined(__linux__)
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
    if (! capabilities (data))
        throw std::runtime_error ("the thread's capabilities can't be read");

    // Only override bits that were actually effective are remembered, so giveBack restores nothing
    // it didn't take; with none, capset is skipped.
    droppedEffective = data[0].effective & overrides;
    data[0].effective &= ~overrides;
    if (droppedEffective != 0 && ! setCapabilities (data))
        throw std::runtime_error ("the capabilities that override file permissions can't be dropped");
#endif

    if (! permissionsAreBinding())
    {
        // A throwing constructor means the destructor never runs, so the capabilities have to be
        // given back here.
        giveBack();
        throw std::runtime_error ("file permissions can't be made binding for this thread");
    }
}

OrdinaryFileRights::~OrdinaryFileRights() { giveBack(); }

void OrdinaryFileRights::giveBack()
{
#if defined(__linux__)
    if (droppedEffective == 0)
        return;

    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
    if (capabilities (data))
    {
        data[0].effective |= droppedEffective;
        setCapabilities (data);
    }
    droppedEffective = 0;
#endif
}
} // namespace zelk::test
