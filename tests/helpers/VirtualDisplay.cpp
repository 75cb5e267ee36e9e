#include "VirtualDisplay.h"

#include <cstdlib>
#include <random>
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
// What Xvfb writes to its -displayfd descriptor once it accepts connections:
// its display number and a newline. Empty when it ends first.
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
// Starts Xvfb on display `number`; it writes the number to the given file
// descriptor once it accepts connections. Returns the server's process, or
// -1 when it didn't come up (the display taken, or no Xvfb at all).
pid_t startServer (int number)
{
    int fds[2];

    if (pipe (fds) != 0)
        return -1;

    const auto displayArgument = ":" + std::to_string (number);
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

        // The screen holds the portrait editor at its full size (641 x 1345),
        // so that every pixel of its window can be read back.
        execlp ("Xvfb", "Xvfb", displayArgument.c_str(), "-displayfd", fdText.c_str(), "-screen", "0", "1920x1600x24",
                "-nolisten", "tcp", "-noreset", static_cast<char*> (nullptr));
        _exit (127);
    }

    close (fds[1]);
    const auto ready = pid > 0 && readDisplayNumber (fds[0]) == std::to_string (number);
    close (fds[0]);

    if (pid > 0 && ! ready)
    {
        kill (pid, SIGTERM);
        waitpid (pid, nullptr, 0);
    }

    return ready ? pid : -1;
}
} // namespace

VirtualDisplay::VirtualDisplay()
{
    // A random display far above the usual ones: a test that expects no X
    // server (and so tries the default display :0) never meets this one,
    // and parallel runs rarely pick the same number; a taken one is retried.
    std::random_device seed;
    std::uniform_int_distribution<int> numbers (1000, 30000);
    auto number = 0;

    for (int attempt = 0; attempt < 20 && serverProcess < 0; ++attempt)
    {
        number = numbers (seed);
        serverProcess = startServer (number);
    }

    if (serverProcess < 0)
        throw std::runtime_error ("Xvfb did not start (is the xvfb package installed?)");

    if (const char* old = std::getenv ("DISPLAY"))
    {
        oldDisplay = old;
        hadOldDisplay = true;
    }

    displayName = ":" + std::to_string (number);

    if (! makeWindowManagerAtoms (displayName))
    {
        kill (static_cast<pid_t> (serverProcess), SIGTERM);
        waitpid (static_cast<pid_t> (serverProcess), nullptr, 0);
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
