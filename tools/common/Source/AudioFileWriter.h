#pragma once

#include "WholeFile.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace juce
{
class AudioFormat;
class AudioFormatWriter;
} // namespace juce

namespace zelk::host
{
// An audio file written block by block as a render goes, whole or not at
// all (see WholeFileWriter): nothing but the writer's small buffers is kept,
// so a render of any length the disk can hold is written. A WAV past 4 GiB
// becomes RF64, as JUCE's writer makes it.
class AudioFileWriter
{
public:
    // Throws HostError when the file can't be made or the format can't take
    // the rate, channels or bit depth (32 bits is floating point for WAV).
    AudioFileWriter (juce::AudioFormat& format, const juce::File& file, double sampleRate, int channels, int bitDepth);
    // Without commit, the new file is removed and the path left as it was.
    ~AudioFileWriter();

    AudioFileWriter (const AudioFileWriter&) = delete;
    AudioFileWriter& operator= (const AudioFileWriter&) = delete;

    // Appends samples from the buffer; throws HostError when the disk
    // refuses them.
    void write (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

    // Completes the file and moves it into its path; throws HostError.
    void commit();

private:
    WholeFileWriter file;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};

// A WAV file of 16, 24 or 32 (floating point) bits.
std::unique_ptr<AudioFileWriter> makeWavWriter (const juce::File& file, double sampleRate, int channels, int bitDepth);
} // namespace zelk::host
