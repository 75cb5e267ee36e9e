#pragma once

// Every file the hosts write (audio, pictures, states, chunks) is written
// whole or not at all: into a new file beside its path, which takes the
// path's place only once every byte is on the disk. A write that fails, for
// a full disk, a folder that can't be written or a render that fails midway,
// removes the new file and leaves whatever was at the path as it was.

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace zelk::host
{
class WholeFileWriter
{
public:
    // Opens the new file beside target. Throws HostError when the folder
    // does not exist or the file can't be made there.
    explicit WholeFileWriter (const juce::File& target);
    // Removes the new file unless it has taken the target's place.
    ~WholeFileWriter();

    WholeFileWriter (const WholeFileWriter&) = delete;
    WholeFileWriter& operator= (const WholeFileWriter&) = delete;

    // The new file's stream; a writer that wants to own its stream gets one
    // that writes through this (see streamOnTop).
    juce::OutputStream& stream() noexcept { return *file; }

    // A stream that writes to the new file and leaves it open when deleted.
    std::unique_ptr<juce::OutputStream> streamOnTop();

    // Puts every byte on the disk, checks that every write went through,
    // closes the file and moves it into the target's place; throws
    // HostError when any of that fails.
    void commit();

    const juce::File& target() const noexcept { return destination; }

private:
    juce::File destination;
    juce::File temporary;
    std::unique_ptr<juce::FileOutputStream> file;
    juce::int64 writtenEnd = 0; // the furthest byte written through streamOnTop
    bool committed = false;
};

// Writes a file whole through `write`, which returns false when it could not
// write; throws HostError when anything fails (the path left as it was).
void writeFileWhole (const juce::File& target, const std::function<bool (juce::OutputStream&)>& write);
} // namespace zelk::host
