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

/** The state tree of `xml`, with the value of each of `apvts`'s parameters
    checked: a value that isn't a finite number is replaced by the parameter's
    current value, a finite one is limited to the parameter's range. */
juce::ValueTree toParameterState (const juce::XmlElement& xml, const juce::AudioProcessorValueTreeState& apvts);

/** Replaces `apvts`'s state with toParameterState (xml, apvts). */
void apply (const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& apvts);
} // namespace StateReader
