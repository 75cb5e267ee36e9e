#include "ScopedDisplay.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zelk::test
{
ScopedDisplay::ScopedDisplay()
{
    if (const char* current = std::getenv ("DISPLAY"); current != nullptr && *current != '\0')
    {
        display = current;
        return;
    }

    // Xvfb picks a free display and writes its number to the pipe when ready.
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return;

    server = fork();
    if (server == 0)
    {
        close (pipeEnds[0]);
        const auto fd = std::to_string (pipeEnds[1]);
        execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                (char*) nullptr);
        _exit (127);
    }

    close (pipeEnds[1]);
    std::string number;
    char c = 0;
    while (server > 0 && read (pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close (pipeEnds[0]);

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
