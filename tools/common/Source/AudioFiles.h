#pragma once

#include "RenderOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>

namespace juce
{
class AudioFormat;
class AudioFormatReader;
} // namespace juce

namespace zelk::host
{
struct AudioClip
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 48000.0;

    double seconds() const { return buffer.getNumSamples() / sampleRate; }
};

// Receives a one-line warning about an input that is read all the same.
using WarningCallback = std::function<void (const juce::String&)>;

// Opens an input file once, as a regular file only (a pipe or a device would
// block the read or never end). Throws HostError with the reason otherwise.
std::unique_ptr<juce::InputStream> openInputFile (const juce::File& file);

// A reader for an audio file already opened as `opened` (WAV, AIFF, FLAC,
// Ogg), reading that stream only, after the checks of its format: mono or
// stereo, sample sizes JUCE's readers convert, a usable rate, some audio. A
// WAV cut short is read as far as it goes, with a warning. Throws HostError.
std::unique_ptr<juce::AudioFormatReader> openCheckedReader (std::unique_ptr<juce::InputStream> opened,
                                                            const juce::File& file, const WarningCallback& warn);

// Reads an audio file (WAV, AIFF, FLAC, Ogg) into memory. Throws HostError
// when the file is missing or unreadable, or is not mono or stereo. A WAV
// cut short is read as far as it goes, with a warning that it is truncated.
AudioClip readAudioFile (const juce::File& file, const WarningCallback& warn = {});

// Reads an audio file already opened as `opened`, as readAudioFile reads the
// file it opens: the checks and the reader read that stream only, never the
// path, which names the file in messages.
AudioClip readOpenedAudioFile (std::unique_ptr<juce::InputStream> opened, const juce::File& file,
                               const WarningCallback& warn = {});

// Resamples a clip to another rate (Lagrange interpolation); returns it
// unchanged when the rates match.
AudioClip resample (const AudioClip& clip, double newSampleRate);

// A generated test signal: a steady sine, white noise (fixed seed) or silence.
AudioClip generateSignal (SignalKind kind, double frequency, double amplitude, double seconds, int channels,
                          double sampleRate);

// Writes the clip in the given format at the given bit depth, whole or not at
// all (see AudioFileWriter). Throws HostError when the file cannot be written.
void writeAudioFile (juce::AudioFormat& format, const juce::File& file, const AudioClip& clip, int bitDepth);

// Writes a WAV file of 16, 24 or 32 (floating point) bits. Throws HostError
// when the file cannot be written.
void writeWavFile (const juce::File& file, const AudioClip& clip, int bitDepth);
} // namespace zelk::host
