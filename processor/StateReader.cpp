/*
 * Turns outside state into a parameter tree the plug-in can take. xmlFromBinary checks the
 * copyXmlToBinary header, bounds the text by the declared length, the block's end and its first
 * zero byte, and hands it to SafeXml::parse. toParameterState then builds a fresh tree from that
 * XML, copying only the checked root type, preset name and file, and one PARAM child per known
 * parameter with its value clamped by checkValue. apply hands that tree to replaceState.
 */
#include "StateReader.h"

#include "SafeXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace StateReader
{
namespace
{
// The framework's marker for binary XML ("VC2!"), then the text's length.
constexpr juce::uint32 binaryXmlMagic = 0x21324356;
// Four bytes of marker, then four of length; a block of 8 bytes or fewer holds no text and is
// refused.
constexpr int binaryXmlHeaderSize = 8;

const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };
const juce::Identifier presetNameProperty { "presetName" };
const juce::Identifier presetFileProperty { "presetFile" };
const juce::Identifier parameterType { "PARAM" };

// A finite number written in plain decimal or exponent notation, surrounded
// by nothing but white space; anything else is no number.
std::optional<double> readFiniteNumber (const juce::var& value)
{
    const auto text = value.toString().trim();
    const auto* begin = text.toRawUTF8();
    const auto* end = begin + std::strlen (begin);
    double number = 0.0;
    // from_chars takes plain or exponent notation. An out-of-range exponent such as "1e999" sets
    // an error, and a trailing unit such as "0.5dB" leaves stop short of end. It does read "nan"
    // and "inf", which isfinite then refuses.
    const auto [stop, error] = std::from_chars (begin, end, number);

    if (error != std::errc() || stop != end || ! std::isfinite (number))
        return std::nullopt;

    return number;
}

double currentValueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

void checkValue (juce::ValueTree& child, const juce::RangedAudioParameter& parameter)
{
    if (! child.hasProperty (valueProperty))
        return;

    const auto& range = parameter.getNormalisableRange();
    const auto number = readFiniteNumber (child[valueProperty]);
    // Example: with a range of 0 to 10, the text "12" stores 10.0, and the text "abc" stores the
    // parameter's current value in real units.
    const auto value =
        number ? juce::jlimit ((double) range.start, (double) range.end, *number) : currentValueOf (parameter);

    child.setProperty (valueProperty, value, nullptr);
}
} // namespace

std::unique_ptr<juce::XmlElement> xmlFromBinary (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= binaryXmlHeaderSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
        return {};

    // The text is as long as the header says (a length the framework reads as
    // negative is no text), but never runs past the block or through a
    // terminating zero.
    const auto declaredLength = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    // A header length of 2^31 or more reads negative here and is refused.
    if (declaredLength <= 0)
        return {};

    const auto* text = bytes + binaryXmlHeaderSize;
    // Example: a 20-byte block whose header says 100 gives 12 bytes of text.
    auto length = (std::size_t) std::min (declaredLength, sizeInBytes - binaryXmlHeaderSize);

    if (const auto* zero = static_cast<const char*> (std::memchr (text, 0, length)))
        length = (std::size_t) (zero - text);

    return SafeXml::parse (text, length);
}

bool canHoldName (const juce::String& name) { return name.length() <= maxNameLength && SafeXml::canHold (name); }

bool canHoldPresetFile (const juce::String& place)
{
    return place.length() <= maxPresetFileLength && SafeXml::canHold (place);
}

juce::ValueTree toParameterState (const juce::XmlElement& xml, const juce::AudioProcessorValueTreeState& apvts)
{
    const auto& type = xml.getTagName();
    juce::ValueTree tree (type.length() <= maxNameLength ? juce::Identifier (type) : apvts.state.getType());

    if (const auto name = xml.getStringAttribute (presetNameProperty);
        xml.hasAttribute (presetNameProperty) && canHoldName (name))
    {
        tree.setProperty (presetNameProperty, name, nullptr);

        // This check sits inside the name's branch, so a file without an accepted name is dropped.
        if (const auto place = xml.getStringAttribute (presetFileProperty);
            xml.hasAttribute (presetFileProperty) && canHoldPresetFile (place))
            tree.setProperty (presetFileProperty, place, nullptr);
    }

    for (const auto* element : xml.getChildIterator())
    {
        const auto id = element->getStringAttribute (idProperty);
        const auto* parameter = apvts.getParameter (id);

        // A duplicate ID finds the child already appended and is skipped, so the first element
        // naming a parameter wins; unknown IDs are skipped too.
        if (parameter == nullptr || tree.getChildWithProperty (idProperty, id).isValid())
            continue;

        juce::ValueTree child (parameterType);
        child.setProperty (idProperty, id, nullptr);

        if (element->hasAttribute (valueProperty))
            child.setProperty (valueProperty, element->getStringAttribute (valueProperty), nullptr);

        checkValue (child, *parameter);
        tree.appendChild (child, nullptr);
    }

    return tree;
}

void apply (const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& apvts)
{
    apvts.replaceState (toParameterState (xml, apvts));
}
} // namespace StateReader
