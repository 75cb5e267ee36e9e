#include "ScopedDisplay.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelk::test
{
std::string ScopedDisplay::startServer (int displayNumber)
{
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return {};

    server = fork();
    if (server == 0)
    {
        // The server goes with the test, even when the test dies.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        close (pipeEnds[0]);
        const auto name = ":" + std::to_string (displayNumber);
        const auto fd = std::to_string (pipeEnds[1]);
        execlp ("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                "tcp", (char*) nullptr);
        _exit (127);
    }

    close (pipeEnds[1]);
    std::string number;
    char c = 0;
    while (server > 0 && read (pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close (pipeEnds[0]);

    if (number.empty() && server > 0)
    {
        waitpid (server, nullptr, 0);
        server = -1;
    }
    return number;
}

ScopedDisplay::ScopedDisplay()
{
    if (const char* current = std::getenv ("DISPLAY"); current != nullptr && *current != '\0')
    {
        display = current;
        return;
    }

    // A display number of its own, well away from :0, which programs without
    // DISPLAY fall back to; Xvfb writes the number to the pipe once it is
    // ready, or exits when the number is taken.
    const auto first = 100 + (int) (getpid() % 500);
    std::string number;
    for (int candidate = first; candidate < first + 20 && number.empty(); ++candidate)
        number = startServer (candidate);

    if (number.empty())
        return;

    display = ":" + number;
    setenv ("DISPLAY", display.c_str(), 1);
}

ScopedDisplay::~ScopedDisplay()
{
    if (server <= 0)
        return;

    unsetenv ("DISPLAY");
    kill (server, SIGTERM);
    waitpid (server, nullptr, 0);
}
} // namespace zelk::test
