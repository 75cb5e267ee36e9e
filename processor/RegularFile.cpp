#include "RegularFile.h"

#include <system_error>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile
{
namespace
{
namespace fs = std::filesystem;

#if JUCE_WINDOWS
using NativeFile = HANDLE;

void closeNativeFile (NativeFile file) { ::CloseHandle (file); }

// Up to `size` bytes at `offset`; 0 at the end, -1 on an error.
juce::int64 readNativeFile (NativeFile file, juce::int64 offset, void* buffer, int size)
{
    OVERLAPPED where {};
    where.Offset = (DWORD) (offset & 0xffffffff);
    where.OffsetHigh = (DWORD) (offset >> 32);

    DWORD got = 0;
    if (! ::ReadFile (file, buffer, (DWORD) size, &got, &where))
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;

    return (juce::int64) got;
}
#else
using NativeFile = int;

void closeNativeFile (NativeFile file) { ::close (file); }

juce::int64 readNativeFile (NativeFile file, juce::int64 offset, void* buffer, int size)
{
    for (;;)
    {
        const auto got = ::pread (file, buffer, (size_t) size, (off_t) offset);

        if (got >= 0 || errno != EINTR)
            return (juce::int64) got;
    }
}
#endif

// Reads an open file, of the length it had when it was opened.
// juce::FileInputStream can't be given an open file, and it takes its length
// from the path, which may name another file by then.
class OpenFileStream final : public juce::InputStream
{
public:
    OpenFileStream (NativeFile fileToRead, juce::int64 fileLength) : file (fileToRead), length (fileLength) {}

    ~OpenFileStream() override { closeNativeFile (file); }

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
        const auto wanted = (int) juce::jlimit<juce::int64> (0, maxBytesToRead, length - position);
        int total = 0;

        while (total < wanted)
        {
            const auto got = readNativeFile (file, position, bytes + total, wanted - total);

            if (got <= 0)
                break;

            total += (int) got;
            position += got;
        }

        return total;
    }

private:
    const NativeFile file;
    const juce::int64 length;
    juce::int64 position = 0;

    JUCE_DECLARE_NON_COPYABLE (OpenFileStream)
};

Problem problemOf (const std::error_code& error)
{
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return Problem::missing;

    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return Problem::noPermission;

    return Problem::unreadable;
}

// What the path names, looked at without opening it.
Problem lookAt (const fs::path& path)
{
    std::error_code error;
    const auto status = fs::status (path, error);

    if (status.type() == fs::file_type::not_found)
        return Problem::missing;

    if (error)
        return problemOf (error);

    return status.type() == fs::file_type::regular ? Problem::none : Problem::notRegular;
}

#if JUCE_WINDOWS
Opened openChecked (const fs::path& path)
{
    const auto file = ::CreateFileW (path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (file == INVALID_HANDLE_VALUE)
    {
        const auto error = ::GetLastError();

        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return { nullptr, Problem::missing };

        return { nullptr, error == ERROR_ACCESS_DENIED ? Problem::noPermission : Problem::unreadable };
    }

    // A disk file, not a folder: a pipe, a console or another device in the
    // path's place since it was looked at is refused here.
    BY_HANDLE_FILE_INFORMATION info {};

    if (::GetFileType (file) != FILE_TYPE_DISK || ! ::GetFileInformationByHandle (file, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        ::CloseHandle (file);
        return { nullptr, Problem::notRegular };
    }

    const auto length = (juce::int64) (((juce::uint64) info.nFileSizeHigh << 32) | info.nFileSizeLow);
    return { std::make_unique<OpenFileStream> (file, length), Problem::none };
}
#else
Opened openChecked (const fs::path& path)
{
    const auto file = ::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (file < 0)
        return { nullptr, problemOf (std::error_code (errno, std::generic_category())) };

    struct stat info
    {
    };

    if (::fstat (file, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (file);
        return { nullptr, Problem::notRegular };
    }

    return { std::make_unique<OpenFileStream> (file, (juce::int64) info.st_size), Problem::none };
}
#endif
} // namespace

juce::String describe (Problem problem)
{
    switch (problem)
    {
        case Problem::none:
            break;
        case Problem::missing:
            return "not found";
        case Problem::notRegular:
            return "not a regular file";
        case Problem::noPermission:
            return "permission denied";
        case Problem::unreadable:
            return "cannot be read";
        case Problem::tooLarge:
            return "too large";
    }

    return {};
}

fs::path pathOf (const juce::File& file)
{
#if JUCE_WINDOWS
    return fs::path (file.getFullPathName().toWideCharPointer());
#else
    return fs::path (file.getFullPathName().toStdString());
#endif
}

Opened open (const juce::File& file) { return open (pathOf (file)); }

Opened open (const fs::path& path)
{
    // Opening a device may act on it, so what the path names is looked at
    // first; what was opened is checked again.
    if (const auto problem = lookAt (path); problem != Problem::none)
        return { nullptr, problem };

    return openChecked (path);
}

Problem read (const juce::File& file, std::size_t limit, juce::MemoryBlock& content)
{
    return read (pathOf (file), limit, content);
}

Problem read (const fs::path& path, std::size_t limit, juce::MemoryBlock& content)
{
    const auto opened = open (path);

    if (opened.problem != Problem::none)
        return opened.problem;

    // The stream ends at the length the file had when it was opened, so a
    // file that grows afterwards is read only up to that length.
    const auto length = opened.stream->getTotalLength();

    if (length > (juce::int64) limit)
        return Problem::tooLarge;

    content.reset();
    return opened.stream->readIntoMemoryBlock (content, (juce::pointer_sized_int) length) == (size_t) length
               ? Problem::none
               : Problem::unreadable;
}

} // namespace RegularFile
