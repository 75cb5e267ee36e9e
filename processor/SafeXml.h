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

/** As parse, for a document of elements and attributes alone, which another
    reader goes over again: any text but white space between the elements, a
    comment, a processing instruction, a CDATA section or a declared encoding
    other than UTF-8 refuses it. */
std::unique_ptr<juce::XmlElement> parseElementsOnly (const void* data, std::size_t size);

/** True when an XML 1.0 document can hold `c` (its Char production). JUCE's
    writer turns any other character into a reference such as "&#65535;",
    which parse refuses along with the whole document. */
constexpr bool isXmlCharacter (juce::juce_wchar c) noexcept
{
    const auto code = (juce::uint32) c;
    return code == 0x9 || code == 0xa || code == 0xd || (code >= 0x20 && code <= 0xd7ff)
           || (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
}

/** True when every character of `text`, decoded as JUCE's writer decodes it,
    is one an XML 1.0 document can hold. A lone surrogate (a Linux file name
    with the bytes ED A0 80 reads as U+D800) or a byte JUCE decodes as no
    character makes it false. */
bool canHold (const juce::String& text);
} // namespace SafeXml
