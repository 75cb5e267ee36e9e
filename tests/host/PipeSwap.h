#pragma once

// A file that someone who may write its folder keeps swapping with a named
// pipe, as a second process could while a tool checks the file and reads it:
// a tool that checks the path and then opens it again may open the pipe, and
// block there for good.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelk::test
{
class PipeSwapLoop
{
public:
    // Swaps `file` (which must exist) with a pipe made beside it, over and
    // over, until stopped. The first exchange is made here, so that a file
    // system that can't exchange two names is known at once (unsupported()).
    explicit PipeSwapLoop (const juce::File& fileToSwap)
        : file (fileToSwap), pipe (fileToSwap.getSiblingFile (fileToSwap.getFileName() + ".pipe"))
    {
        EXPECT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0) << std::strerror (errno);

        const auto error = exchange();
        if (error == EINVAL || error == ENOSYS)
        {
            refusal = "this file system can't exchange two names (renameat2 RENAME_EXCHANGE: "
                      + std::string (std::strerror (error)) + ")";
            return;
        }
        EXPECT_EQ (error, 0) << "renameat2 RENAME_EXCHANGE: " << std::strerror (error);

        swapper = std::thread (
            [this]
            {
                while (! stopped)
                    exchange();
            });
    }

    ~PipeSwapLoop() { stop(); }

    PipeSwapLoop (const PipeSwapLoop&) = delete;
    PipeSwapLoop& operator= (const PipeSwapLoop&) = delete;

    // Why the swap can't be made here; empty when it can.
    const std::string& unsupported() const { return refusal; }

    // How often an exchange left the pipe at the file's path, as the file
    // system reports what stands there.
    int pipeTookThePlace() const { return pipeInPlace; }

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
    // Exchanges the two names and counts the pipe at the file's path; the
    // call's errno, or 0.
    int exchange()
    {
        if (::renameat2 (AT_FDCWD, file.getFullPathName().toRawUTF8(), AT_FDCWD, pipe.getFullPathName().toRawUTF8(),
                         RENAME_EXCHANGE)
            != 0)
            return errno;

        struct stat status = {};
        if (::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO (status.st_mode))
            ++pipeInPlace;
        return 0;
    }

    const juce::File file, pipe;
    std::string refusal;
    std::atomic<bool> stopped { false };
    std::atomic<int> pipeInPlace { 0 };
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
