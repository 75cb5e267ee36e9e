#pragma once

// A file that someone who may write its folder keeps swapping with a named
// pipe, as a second process could while a tool checks the file and reads it:
// a tool that checks the path and then opens it again may open the pipe, and
// block there for good.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelk::test
{
class PipeSwapLoop
{
public:
    // Swaps `file` (which must exist) with a pipe made beside it, over and
    // over, until stopped.
    explicit PipeSwapLoop (const juce::File& fileToSwap)
        : file (fileToSwap), pipe (fileToSwap.getSiblingFile (fileToSwap.getFileName() + ".pipe"))
    {
        EXPECT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
        swapper = std::thread (
            [this]
            {
                while (! stopped)
                    ::renameat2 (AT_FDCWD, file.getFullPathName().toRawUTF8(), AT_FDCWD,
                                 pipe.getFullPathName().toRawUTF8(), RENAME_EXCHANGE);
            });
    }

    ~PipeSwapLoop() { stop(); }

    PipeSwapLoop (const PipeSwapLoop&) = delete;
    PipeSwapLoop& operator= (const PipeSwapLoop&) = delete;

    void stop()
    {
        stopped = true;
        if (swapper.joinable())
            swapper.join();
    }

    // Stops swapping and lets a reader blocked on the pipe go on: opened for
    // writing and closed, the pipe ends for it.
    void releaseReaders()
    {
        stop();
        for (const auto& name : { file, pipe })
            if (const auto fd = ::open (name.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close (fd);
    }

private:
    const juce::File file, pipe;
    std::atomic<bool> stopped { false };
    std::thread swapper;
};

// Runs `work` while `swap` swaps its file; true when it finished within
// `seconds`. When it did not, the loop releases the readers until it does.
inline bool finishesWithin (double seconds, PipeSwapLoop& swap, const std::function<void()>& work)
{
    auto done = std::async (std::launch::async, work);
    if (done.wait_for (std::chrono::duration<double> (seconds)) == std::future_status::ready)
        return true;

    while (done.wait_for (std::chrono::milliseconds (50)) != std::future_status::ready)
        swap.releaseReaders();

    return false;
}
} // namespace zelk::test
