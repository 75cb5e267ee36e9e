#pragma once

// The parts of a test host's run around the render itself: the input it
// renders (a file or a generated signal), progress on stderr, and what it
// keeps and reports (levels, modulation, the output WAV written as it goes
// and the plot).

#include "Analysis.h"
#include "AudioFileWriter.h"
#include "AudioFiles.h"
#include "AudioStreams.h"
#include "RenderOptions.h"
#include "RenderRun.h"

#include <iosfwd>
#include <memory>

namespace zelk::host
{
// A path from the command line, relative to the working folder.
juce::File fileFor (const juce::String& path);

// The audio the options ask for: the input file, opened once and checked,
// or the generated signal. Warnings about the input go to err, prefixed with
// the tool's name.
std::unique_ptr<AudioInput> makeInput (const RenderOptions& options, std::ostream& err, const juce::String& toolName);

// The render's rate: the one asked for, or the input's own.
double renderRateFor (const RenderOptions& options, const AudioInput& input);

// Progress lines for err when the options and the render's length ask for
// them.
ProgressCallback makeProgress (const RenderOptions& options, double seconds, std::ostream& err);

// The "render:" line: length, channels, rate, blocks and transport.
juce::String renderLine (const RenderOptions& options, double seconds, int channels, double sampleRate);

// What a render keeps of its input and output while it runs: their levels
// and envelopes, and the output file, written block by block. Without
// finish, an output file begun is removed and the path left as it was.
class RenderRecorder
{
public:
    // Opens the output file when the options ask for one; throws HostError.
    RenderRecorder (const RenderOptions& options, int channels, double sampleRate, juce::int64 totalSamples);
    ~RenderRecorder();

    void add (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int numSamples);

    // The summary on out (input and output levels, the output's modulation),
    // then the output WAV moved into place and the plot; throws HostError.
    void finish (std::ostream& out);

    BlockSink sink()
    {
        return [this] (const auto& input, const auto& output, int n) { add (input, output, n); };
    }

private:
    RenderOptions options;
    double seconds;
    std::unique_ptr<LevelFollower> inputLevels, outputLevels;
    std::unique_ptr<EnvelopeStretches> outputStretches;
    std::unique_ptr<AudioFileWriter> outputFile;
};

// The same report for a render held in memory.
void reportRender (const RenderOptions& options, const AudioClip& input, const AudioClip& output, std::ostream& out);
} // namespace zelk::host
