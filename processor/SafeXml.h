#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The one way untrusted XML text (saved states, preset files) becomes a
// juce::XmlElement. The text is read by expat, never by juce::XmlDocument,
// whose reader hangs, overflows its stack or reads out of bounds on some
// malformed input.
//
// Only a well-formed UTF-8 document within the limits below is accepted. The
// element tree keeps elements and their attributes; text, comments and
// processing instructions are dropped (a parameter state has none), and a
// document type declaration is refused outright, so no entity is ever
// expanded.
namespace SafeXml
{
/** Far above any real state (a few kilobytes, three levels, a few dozen elements). */
constexpr std::size_t maxBytes = 4 * 1024 * 1024;
constexpr int maxDepth = 32;
constexpr int maxElements = 10000;
constexpr int maxAttributesPerElement = 64;

/** The document in `size` bytes at `data`; null when it is refused. */
std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t size);

/** The document in `file`; null when the file is not a regular file (a pipe,
    a device, a folder), is larger than maxBytes, can't be read or is refused. */
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

/** True when `file` is a regular file, following links. */
bool isRegularFile (const juce::File& file);
} // namespace SafeXml
