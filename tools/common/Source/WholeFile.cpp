#include "WholeFile.h"

#include "HostError.h"

#include <algorithm>
#include <cstdio>

namespace zelk::host
{
namespace
{
juce::String cannotWrite (const juce::File& file) { return "cannot write " + file.getFullPathName(); }

// A hidden name beside the target that nothing has yet.
juce::File newFileBeside (const juce::File& target)
{
    auto& random = juce::Random::getSystemRandom();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate = target.getSiblingFile ("." + target.getFileName() + "."
                                                      + juce::String::toHexString (random.nextInt64()) + ".part");
        if (! candidate.exists() && ! candidate.isSymbolicLink())
            return candidate;
    }
    fail (cannotWrite (target) + ": no free name beside it");
}

// Renames in one step, so the path holds the old file or the new one, never
// neither. JUCE's moveFileTo deletes the old file first, and falls back to
// copying where a rename fails.
bool moveIntoPlace (const juce::File& from, const juce::File& to)
{
#if JUCE_WINDOWS
    return from.replaceFileIn (to);
#else
    return std::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
#endif
}
} // namespace

WholeFileWriter::WholeFileWriter (const juce::File& target) : destination (target)
{
    if (! target.getParentDirectory().isDirectory())
        fail (cannotWrite (target) + ": folder does not exist");

    temporary = newFileBeside (target);
    auto stream = std::make_unique<juce::FileOutputStream> (temporary);

    if (stream->failedToOpen())
    {
        const auto why = stream->getStatus().getErrorMessage();
        stream.reset();
        temporary.deleteFile();
        fail (cannotWrite (target) + (why.isNotEmpty() ? ": " + why : juce::String()));
    }

    file = std::move (stream);
}

WholeFileWriter::~WholeFileWriter()
{
    file.reset();
    if (! committed)
        temporary.deleteFile();
}

std::unique_ptr<juce::OutputStream> WholeFileWriter::streamOnTop()
{
    struct Through final : juce::OutputStream
    {
        Through (juce::FileOutputStream& f, juce::int64& e) : target (f), end (e) {}
        void flush() override { target.flush(); }
        bool setPosition (juce::int64 position) override { return target.setPosition (position); }
        juce::int64 getPosition() override { return target.getPosition(); }

        bool write (const void* data, size_t bytes) override
        {
            const auto written = target.write (data, bytes);
            end = std::max (end, target.getPosition());
            return written;
        }

        juce::FileOutputStream& target;
        juce::int64& end;
    };

    return std::make_unique<Through> (*file, writtenEnd);
}

void WholeFileWriter::commit()
{
    // FileOutputStream::flush also syncs the file to the disk, so a file
    // moved into place is never an empty one after a crash.
    file->flush();

    if (const auto status = file->getStatus(); status.failed())
        fail (cannotWrite (destination) + ": " + status.getErrorMessage());

    // A write the disk took only part of leaves no error behind.
    if (temporary.getSize() < std::max (writtenEnd, file->getPosition()))
        fail (cannotWrite (destination) + ": the disk took only part of it");

    file.reset();

    if (! moveIntoPlace (temporary, destination))
        fail (cannotWrite (destination));

    committed = true;
}

void writeFileWhole (const juce::File& target, const std::function<bool (juce::OutputStream&)>& write)
{
    WholeFileWriter file (target);

    if (! write (file.stream()))
        fail (cannotWrite (target));

    file.commit();
}
} // namespace zelk::host
