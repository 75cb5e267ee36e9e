#pragma once

#include <cstddef>

// The VST3 module's wrapper keeps a little data of its own at the end of the
// plug-in's state (its bypass switch, as a juce::ValueTree in the form that
// ValueTree::writeToStream writes) and reads it back with
// ValueTree::readFromData, which trusts every count and size it finds: a
// damaged or crafted project state that declares an array of two billion
// values makes it append two billion values, tens of gigabytes, and the DAW
// runs out of memory while the project opens. The wrapper asks this check
// first and ignores the whole state when it fails.
namespace WrapperPrivateData
{
/** Nesting of trees and arrays beyond anything the wrapper writes (one level). */
constexpr int maxDepth = 32;

/** True when the `size` bytes at `data` are exactly one value tree as
    ValueTree::writeToStream writes it, with every count and size it declares
    within the bytes that remain after it, every name and text valid UTF-8,
    and nothing JUCE's reader would stop at or assert on. */
bool isReadable (const void* data, std::size_t size) noexcept;
} // namespace WrapperPrivateData
