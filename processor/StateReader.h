#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Reads parameter states that come from outside (a host's saved project, a
// preset file) into a form the parameter state can take without harm. The
// XML text goes through SafeXml; parameter values are read here rather than
// by JUCE's number reader, which overflows on huge exponents and lets
// "nan" and "inf" through.
namespace StateReader
{
/** The XML of a state block written by juce::AudioProcessor::copyXmlToBinary;
    null when the block isn't one or its XML is refused. */
std::unique_ptr<juce::XmlElement> xmlFromBinary (const void* data, int sizeInBytes);

/** Longer than any preset's name (a file name) or any type the plug-in writes. */
constexpr int maxNameLength = 255;

/** True when a state can hold `name` as its "presetName" and read it back:
    at most maxNameLength characters, each one an XML 1.0 document can hold
    (SafeXml::canHold). A state written with a character XML can't hold is
    refused as a whole when it is read, and every value in it is lost. */
bool canHoldName (const juce::String& name);

/** Where a preset file lies in the preset folder, as the state records it:
    a sub-folder's name and a file name, each at most maxNameLength
    characters, and "/" between them. */
constexpr int maxPresetFileLength = 2 * maxNameLength + 1;

/** True when a state can hold `place` as its "presetFile" and read it back:
    at most maxPresetFileLength characters, each one XML 1.0 can hold. */
bool canHoldPresetFile (const juce::String& place);

/** The state tree of `xml`, holding only what the plug-in's own states hold:
    the root's type (the parameter state's own type in place of one longer
    than maxNameLength), its "presetName" (dropped when canHoldName refuses
    it), its "presetFile" (kept as text only: dropped without a name, or when
    canHoldPresetFile refuses it; whether it names a preset is for the
    preset manager to find out) and, for each of `apvts`'s parameters, the first child that
    names it, with its ID and its value checked: a value that isn't a finite
    number is replaced by the parameter's current value, a finite one is
    limited to the parameter's range. Everything else is dropped, so the state
    the plug-in writes back is never larger than its own, and always readable
    by xmlFromBinary, whatever it was given. */
juce::ValueTree toParameterState (const juce::XmlElement& xml, const juce::AudioProcessorValueTreeState& apvts);

/** Replaces `apvts`'s state with toParameterState (xml, apvts). */
void apply (const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& apvts);
} // namespace StateReader
