#pragma once

// The options that every test host's driver shares: the audio to render (a
// file or a generated signal), how to render it, the transport the plug-in
// sees, and what to write afterwards.

#include "CommandLine.h"
#include "TransportSettings.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace zelk::host
{
enum class SignalKind
{
    sine,
    noise,
    silence
};

// The render rate for a generated signal when none is given.
constexpr double defaultSampleRate = 48000.0;

// The longest render and the latest time an option can name: a day.
constexpr double maxRenderSeconds = 86400.0;

// A stretch the plug-in plays at another rate before the render, as a
// project's rate switched while the plug-in stays.
struct RateRun
{
    double sampleRate = 48000.0;
    double seconds = 1.0;
};

struct RenderOptions
{
    // Audio in: a WAV file, or a generated signal.
    juce::String inputPath;
    std::optional<SignalKind> signal;
    double signalFrequency = 1000.0;
    double signalAmplitude = 0.5;
    double signalSeconds = 4.0;
    int signalChannels = 2;

    // Rendering; sampleRate 0 means the input file's rate (or 48000 for a
    // generated signal).
    double sampleRate = 0.0;
    int blockSize = 512;
    int bitDepth = 24;

    // Block sizes played in turn instead of blockSize (0 where the host's
    // API allows an empty block); empty: blocks of blockSize.
    std::vector<int> blockSizes;
    // A host fault for tests: the plug-in prepared for blocks of this size
    // and handed larger ones; 0: prepared for the largest block.
    int faultPreparedBlockSize = 0;

    // The runs at other rates, in order, before the render.
    std::vector<RateRun> runsFirst;

    // The host's transport.
    TransportSettings transport;

    juce::String outputPath;
    juce::String plotPath;

    // Progress on stderr: automatic for renders of more than a few seconds.
    enum class Progress
    {
        automatic,
        always,
        never
    };
    Progress progress = Progress::automatic;

    // True when the options ask for audio to be rendered.
    bool wantsRender() const { return inputPath.isNotEmpty() || signal.has_value(); }

    // The sizes of the blocks, played in turn.
    std::vector<int> blockPattern() const;
    // The block size the plug-in is prepared for.
    int preparedBlockSize() const;
};

// The number that a whole text spells in plain decimal (sign, digits, point,
// exponent), spaces around it aside; it may be infinite (1e999). Nothing
// when the text is not one such number: hexadecimal, "inf" and "nan" are not.
std::optional<double> readNumber (const juce::String& text);

// A finite decimal number for an option; throws HostError naming the option.
double parseNumber (const juce::String& option, const juce::String& text);
// A whole decimal number of at most nine digits for an option.
int parseInteger (const juce::String& option, const juce::String& text);
// A finite decimal number above 0 and at most maximum for an option.
double parsePositive (const juce::String& option, const juce::String& text, double maximum);
// A time of the render in seconds, 0 to a day; a trailing "s" is allowed.
double parseTime (const juce::String& option, const juce::String& text);

// Reads the reader's current option when it is a shared one; false when it
// is not. Throws HostError for a bad value.
bool parseRenderOption (CommandLineReader& reader, RenderOptions& options);

// Checks the shared options as a whole; throws HostError.
void checkRenderOptions (const RenderOptions& options);

// The --help text of the shared options: audio, transport, progress.
juce::String renderOptionsUsage();
} // namespace zelk::host
