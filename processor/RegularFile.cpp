#include "RegularFile.h"

#include "SafeXml.h"

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile
{
namespace
{
#if ! JUCE_WINDOWS
// Reads an open descriptor, of the length the file had when it was opened.
// juce::FileInputStream can't be given a descriptor, and it takes its length
// from the path, which may name another file by then.
class DescriptorInputStream final : public juce::InputStream
{
public:
    DescriptorInputStream (int descriptorToRead, juce::int64 fileLength)
        : descriptor (descriptorToRead), length (fileLength)
    {
    }

    ~DescriptorInputStream() override { ::close (descriptor); }

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        position = juce::jlimit<juce::int64> (0, length, newPosition);
        return true;
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        auto* bytes = static_cast<char*> (destBuffer);
        int total = 0;

        while (total < maxBytesToRead)
        {
            const auto got = ::pread (descriptor, bytes + total, (size_t) (maxBytesToRead - total), (off_t) position);

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
                break;

            total += (int) got;
            position += got;
        }

        return total;
    }

private:
    const int descriptor;
    const juce::int64 length;
    juce::int64 position = 0;

    JUCE_DECLARE_NON_COPYABLE (DescriptorInputStream)
};
#else
// Reads an open file, of the length it had when it was opened. Windows lets
// the path be given to another file while this one is open, and
// juce::FileInputStream takes its length from the path.
class OpenedFileStream final : public juce::InputStream
{
public:
    explicit OpenedFileStream (std::unique_ptr<juce::FileInputStream> openedFile)
        : source (std::move (openedFile)), length (source->getTotalLength())
    {
    }

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return source->getPosition() >= length; }
    juce::int64 getPosition() override { return source->getPosition(); }

    bool setPosition (juce::int64 newPosition) override
    {
        return source->setPosition (juce::jlimit<juce::int64> (0, length, newPosition));
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto left = juce::jmax<juce::int64> (0, length - source->getPosition());
        return source->read (destBuffer, (int) juce::jmin<juce::int64> (maxBytesToRead, left));
    }

private:
    std::unique_ptr<juce::FileInputStream> source;
    const juce::int64 length;
};
#endif
} // namespace

#if ! JUCE_WINDOWS
Opened open (const juce::File& file)
{
    // Opening a device may act on it, so what the path names is looked at
    // first; what was opened is checked again below.
    if (! SafeXml::isRegularFile (file))
        return { nullptr, true };

    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (descriptor < 0)
        return {};

    struct stat info
    {
    };

    if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (descriptor);
        return { nullptr, true };
    }

    return { std::make_unique<DescriptorInputStream> (descriptor, (juce::int64) info.st_size), false };
}
#else
Opened open (const juce::File& file)
{
    if (! SafeXml::isRegularFile (file))
        return { nullptr, true };

    auto stream = std::make_unique<juce::FileInputStream> (file);
    if (stream->failedToOpen())
        return {};

    return { std::make_unique<OpenedFileStream> (std::move (stream)), false };
}
#endif

} // namespace RegularFile
