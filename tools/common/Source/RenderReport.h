#pragma once

// The parts of a test host's run around the render itself: the input it
// renders (a file or a generated signal), progress on stderr, and the report
// afterwards (levels, modulation, the output WAV and the plot).

#include "AudioFiles.h"
#include "RenderOptions.h"

#include <functional>
#include <iosfwd>

namespace zelk::host
{
// Called after every block with the samples done and the total.
using ProgressCallback = std::function<void (juce::int64 done, juce::int64 total)>;

// A path from the command line, relative to the working folder.
juce::File fileFor (const juce::String& path);

// The audio the options ask for, at the render rate. Warnings about the
// input go to err, prefixed with the tool's name.
AudioClip makeInput (const RenderOptions& options, std::ostream& err, const juce::String& toolName);

// Progress lines for err when the options and the length ask for them.
ProgressCallback makeProgress (const RenderOptions& options, const AudioClip& input, std::ostream& err);

// The "render:" line: length, channels, rate, blocks and transport.
juce::String renderLine (const RenderOptions& options, const AudioClip& input);

// The summary of a render on out (input and output levels, the output's
// modulation), then the output WAV and the plot when the options ask.
void reportRender (const RenderOptions& options, const AudioClip& input, const AudioClip& output, std::ostream& out);
} // namespace zelk::host
