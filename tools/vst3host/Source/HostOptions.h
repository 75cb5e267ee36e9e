#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace zelk::host
{
// One --set or --set-normalised request, in the order given.
struct ParameterSetting
{
    juce::String id;
    juce::String value;
    bool normalised = false;
};

enum class SignalKind
{
    sine,
    noise,
    silence
};

// Everything the command line can ask for.
struct HostOptions
{
    bool showHelp = false;

    juce::String pluginPath;
    bool listParameters = false;
    std::vector<ParameterSetting> settings;
    juce::String loadStatePath;
    juce::String saveStatePath;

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

    // The host's transport.
    double tempo = 120.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    double startPpq = 0.0;
    bool playing = true;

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
};

// The number that a whole text spells in plain decimal (sign, digits, point,
// exponent), spaces around it aside; it may be infinite (1e999). Nothing
// when the text is not one such number: hexadecimal, "inf" and "nan" are not.
std::optional<double> readNumber (const juce::String& text);

// Parses the arguments after the program name. Throws HostError with a
// one-line message on anything it cannot accept.
HostOptions parseHostOptions (const juce::StringArray& args);

// The --help text.
juce::String hostUsage();

// Where the build put Zelk.vst3; the default for --plugin.
juce::String defaultPluginPath();
} // namespace zelk::host
