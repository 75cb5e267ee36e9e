#include "WrapperPrivateData.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace WrapperPrivateData
{
namespace
{
// The marker juce::var writes before each value (var::writeToStream).
enum Marker : std::uint8_t
{
    intMarker = 1,
    trueMarker = 2,
    falseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7
};

// Walks the bytes as ValueTree::readFromStream and var::readFromStream read
// them. Where JUCE's reader would go on past the end (it reads zeros there),
// take a count or a size on trust, or stop early, the walk fails instead. A
// count is at most the number of bytes left, because each item takes at least
// one byte, so nothing JUCE reserves or appends can outgrow the data.
class Walker
{
public:
    Walker (const void* data, std::size_t size) : next (static_cast<const std::uint8_t*> (data)), left (size) {}

    bool tree (int depth)
    {
        int numProperties = 0, numChildren = 0;

        if (depth > maxDepth || ! name() || ! count (numProperties))
            return false;

        for (int i = 0; i < numProperties; ++i)
            if (! name() || ! value (depth + 1))
                return false;

        if (! count (numChildren))
            return false;

        for (int i = 0; i < numChildren; ++i)
            if (! tree (depth + 1))
                return false;

        return true;
    }

    bool atEnd() const { return left == 0; }

private:
    bool skip (std::size_t numBytes)
    {
        if (numBytes > left)
            return false;

        next += numBytes;
        left -= numBytes;
        return true;
    }

    bool byte (std::uint8_t& result)
    {
        if (left == 0)
            return false;

        result = *next;
        return skip (1);
    }

    static bool isUtf8 (const std::uint8_t* text, std::size_t numBytes)
    {
        return numBytes <= (std::size_t) std::numeric_limits<int>::max()
               && juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (text), (int) numBytes);
    }

    // A tree's type or a property's name: UTF-8 text ended by a zero byte.
    // JUCE's reader stops at an empty type and asserts on an empty name.
    bool name()
    {
        const auto* zero = static_cast<const std::uint8_t*> (std::memchr (next, 0, left));

        if (zero == nullptr || zero == next || ! isUtf8 (next, (std::size_t) (zero - next)))
            return false;

        return skip ((std::size_t) (zero - next) + 1);
    }

    // A string value's bytes: UTF-8 text with its zero byte last, as the
    // writer leaves it, so that decoding it never looks beyond it.
    bool text (std::size_t numBytes)
    {
        if (numBytes == 0 || numBytes > left || std::memchr (next, 0, numBytes) != next + numBytes - 1
            || ! isUtf8 (next, numBytes - 1))
            return false;

        return skip (numBytes);
    }

    // OutputStream::writeCompressedInt's form: a byte holding the sign (top
    // bit) and the number of bytes that follow (at most four, JUCE's reader
    // asserts on more), then the magnitude, least significant byte first.
    bool compressedInt (int& result)
    {
        std::uint8_t head = 0;

        if (! byte (head))
            return false;

        const auto numBytes = (std::size_t) (head & 0x7f);

        if (numBytes > 4 || numBytes > left)
            return false;

        std::uint32_t magnitude = 0;

        for (std::size_t i = 0; i < numBytes; ++i)
            magnitude |= (std::uint32_t) next[i] << (8 * i);

        // JUCE negates the magnitude as an int, which overflows past this.
        if (magnitude > (std::uint32_t) std::numeric_limits<int>::max())
            return false;

        result = (head & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
        return skip (numBytes);
    }

    bool count (int& result) { return compressedInt (result) && result >= 0 && (std::size_t) result <= left; }

    bool value (int depth)
    {
        int numBytes = 0;

        if (depth > maxDepth || ! compressedInt (numBytes) || numBytes < 0)
            return false;

        if (numBytes == 0)
            return true; // a void value

        std::uint8_t marker = 0;

        if (! byte (marker))
            return false;

        // The size covers the value after its marker; JUCE allocates a binary
        // value's block and copies a string's bytes by it before reading them.
        const auto valueBytes = (std::size_t) numBytes - 1;

        if (valueBytes > left)
            return false;

        switch (marker)
        {
            case intMarker:
                return skip (4);
            case int64Marker:
            case doubleMarker:
                return skip (8);
            case trueMarker:
            case falseMarker:
                return true;
            case stringMarker:
                return text (valueBytes);
            case arrayMarker:
            {
                int numItems = 0;

                if (! count (numItems))
                    return false;

                for (int i = 0; i < numItems; ++i)
                    if (! value (depth + 1))
                        return false;

                return true;
            }
            default:
                // A binary block, an undefined value or a marker of a later
                // JUCE: JUCE's reader takes or skips the size it declares.
                return skip (valueBytes);
        }
    }

    const std::uint8_t* next;
    std::size_t left;
};
} // namespace

bool isReadable (const void* data, std::size_t size) noexcept
{
    if (data == nullptr || size == 0)
        return false;

    Walker walker (data, size);
    return walker.tree (0) && walker.atEnd();
}
} // namespace WrapperPrivateData
