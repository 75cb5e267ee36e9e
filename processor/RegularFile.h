#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <filesystem>
#include <memory>

// A file from outside opened once, for its checks and for whatever reads it
// after them: nothing opens the path a second time, so a file swapped in
// after the checks is never read. The path is looked at before opening (a
// device may act on being opened), the file is opened without blocking, and
// the open file itself is checked again (its type on POSIX, its handle's type
// and attributes on Windows), so a pipe, a device or a folder in its place is
// never read. Its length is the one the open file had when it was opened.
namespace RegularFile
{
/** Why a file can't be read. */
enum class Problem
{
    none,
    missing, // nothing of that name, or a link leading nowhere
    notRegular, // a pipe, a device, a folder
    noPermission, // the file or a folder on its way may not be read
    unreadable, // any other failure to open or read it
    tooLarge // larger than the reader's limit
};

/** The problem in a few words, for messages such as "cannot read X: not found". */
juce::String describe (Problem problem);

struct Opened
{
    // Null unless problem is none.
    std::unique_ptr<juce::InputStream> stream;
    Problem problem = Problem::none;
};

/** Opens `file` (following links) when it is a regular file. */
Opened open (const juce::File& file);

/** As open, for a path as the file system spells it, which may be a name
    that juce::File can't hold (a Linux file name that isn't UTF-8). */
Opened open (const std::filesystem::path& path);

/** Reads the whole of `file` into `content` when it is a regular file of at
    most `limit` bytes. */
Problem read (const juce::File& file, std::size_t limit, juce::MemoryBlock& content);
Problem read (const std::filesystem::path& path, std::size_t limit, juce::MemoryBlock& content);

/** The path of `file` as the file system spells it: the bytes of a Linux
    file name that isn't UTF-8 come through as they are. */
std::filesystem::path pathOf (const juce::File& file);
} // namespace RegularFile
