#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host's transport as the plug-in sees it through its play head: tempo,
// song position and play state, set by the test block by block.
struct TestPlayHead : juce::AudioPlayHead
{
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;
    // A VST3 host always tells the time in samples; Zelk itself reads ppq.
    juce::int64 timeInSamples = 0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        info.setTimeInSamples (timeInSamples);
        return info;
    }

    // Moves the song on by a block just played, at the present tempo; a
    // stopped transport stays where it is.
    void advance (int numSamples, double sampleRate)
    {
        if (! playing)
            return;
        ppq += numSamples / (sampleRate * 60.0 / bpm);
        timeInSamples += numSamples;
    }
};
