#include "VirtualDisplay.h"

#include <cstdlib>
#include <stdexcept>

#if defined(__linux__) || defined(__FreeBSD__)
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#endif

namespace zelk::test
{
#if defined(__linux__) || defined(__FreeBSD__)
namespace
{
// Xvfb picks a free display number itself and writes it to the given file
// descriptor once it accepts connections, so parallel runs never collide.
std::string readDisplayNumber (int fd)
{
    std::string number;
    pollfd wait { fd, POLLIN, 0 };

    while (poll (&wait, 1, 20000) > 0)
    {
        char c = 0;

        if (read (fd, &c, 1) != 1 || c == '\n')
            break;

        number += c;
    }

    return number;
}

// A bare server knows only the predefined atoms; the ones a window manager
// would have made, and that JUCE uses without checking, are made here (the
// server runs with -noreset, so they outlive this connection).
bool makeWindowManagerAtoms (const std::string& displayName)
{
    auto* display = XOpenDisplay (displayName.c_str());

    if (display == nullptr)
        return false;

    for (const auto* name :
         { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_PING",
           "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE",
           "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS", "_NET_WM_ALLOWED_ACTIONS",
           "_MOTIF_WM_HINTS" })
        XInternAtom (display, name, False);

    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
} // namespace

VirtualDisplay::VirtualDisplay()
{
    int fds[2];

    if (pipe (fds) != 0)
        throw std::runtime_error ("no pipe for Xvfb");

    const auto fdText = std::to_string (fds[1]);
    const auto pid = fork();

    if (pid == 0)
    {
        close (fds[0]);

#if defined(__linux__)
        // The server goes with the test process, also when that one crashes.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
#endif

        if (const auto devNull = open ("/dev/null", O_WRONLY); devNull >= 0)
        {
            dup2 (devNull, STDOUT_FILENO);
            dup2 (devNull, STDERR_FILENO);
        }

        execlp ("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                "-noreset", static_cast<char*> (nullptr));
        _exit (127);
    }

    close (fds[1]);

    if (pid < 0)
    {
        close (fds[0]);
        throw std::runtime_error ("could not start Xvfb");
    }

    serverProcess = pid;
    const auto number = readDisplayNumber (fds[0]);
    close (fds[0]);

    if (number.empty())
    {
        kill (pid, SIGTERM);
        waitpid (pid, nullptr, 0);
        throw std::runtime_error ("Xvfb did not start (is the xvfb package installed?)");
    }

    if (const char* old = std::getenv ("DISPLAY"))
    {
        oldDisplay = old;
        hadOldDisplay = true;
    }

    displayName = ":" + number;

    if (! makeWindowManagerAtoms (displayName))
    {
        kill (pid, SIGTERM);
        waitpid (pid, nullptr, 0);
        throw std::runtime_error ("could not connect to Xvfb on " + displayName);
    }

    setenv ("DISPLAY", displayName.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay()
{
    kill (static_cast<pid_t> (serverProcess), SIGTERM);
    waitpid (static_cast<pid_t> (serverProcess), nullptr, 0);

    if (hadOldDisplay)
        setenv ("DISPLAY", oldDisplay.c_str(), 1);
    else
        unsetenv ("DISPLAY");
}
#else
VirtualDisplay::VirtualDisplay() = default;
VirtualDisplay::~VirtualDisplay() = default;
#endif
} // namespace zelk::test
