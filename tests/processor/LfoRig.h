#pragma once

#include "LFO.h"

#include <vector>

// A gain-curve generator wired to a stand-in host: processing a block of
// ones returns the gain curve itself.
struct LfoRig
{
    double bpm = 120.0;
    float ppq = 0.0f;
    bool playing = true;
    double sampleRate = 48000.0;
    CurveDisplayBuffer display { 44100 };
    LFO lfo { &bpm, &ppq, &playing, &display };

    struct Settings
    {
        bool sync = false;
        float rateHz = 1.0f;
        int noteIndex = 3;
        float depth = 1.0f;
        float attackBias = 0.0f, releaseBias = 0.0f;
        float attackStart = 0.1f, attackEnd = 1.0f;
        float releaseStart = 0.1f, releaseEnd = 1.0f;
    };

    explicit LfoRig (const Settings& s, double rate = 48000.0, int maxBlock = 48000) : sampleRate (rate)
    {
        apply (s);
        lfo.prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
    }

    void apply (const Settings& s)
    {
        lfo.syncOn = s.sync;
        lfo.rateHz = s.rateHz;
        lfo.syncIndex = (float) s.noteIndex;
        lfo.depth = s.depth;
        lfo.attackBias = s.attackBias;
        lfo.releaseBias = s.releaseBias;
        lfo.attackAngleStart = s.attackStart;
        lfo.attackAngleEnd = s.attackEnd;
        lfo.releaseAngleStart = s.releaseStart;
        lfo.releaseAngleEnd = s.releaseEnd;
    }

    // Runs one block of ones through the generator on `channels` channels and
    // returns channel 0, i.e. the gain applied to each sample. When
    // `advanceHost` is set the host position moves with the samples, as a
    // playing host's would.
    std::vector<float> block (int numSamples, int channels = 1, bool advanceHost = true)
    {
        juce::AudioBuffer<float> buffer (channels, numSamples);
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, numSamples);

        juce::dsp::AudioBlock<float> audio (buffer);
        lfo.process (juce::dsp::ProcessContextReplacing<float> (audio));
        lastBuffer = buffer;

        if (advanceHost && playing)
            ppq += (float) (numSamples / (sampleRate * 60.0 / bpm));

        return { buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples };
    }

    // A block at the song position `songPpq` (quarter notes, kept in double
    // precision as a host's timeline is), which then moves on at the present
    // tempo while playing: the host's position is that position in single
    // precision at every block start, whatever the block sizes were.
    double songPpq = 0.0;

    std::vector<float> songBlock (int numSamples)
    {
        ppq = (float) songPpq;
        const auto gains = block (numSamples, 1, false);
        if (playing)
            songPpq += numSamples * bpm / (60.0 * sampleRate);
        return gains;
    }

    // Runs `total` samples of the song in blocks of `blockSize`.
    std::vector<float> runSong (int total, int blockSize)
    {
        std::vector<float> all;
        all.reserve ((size_t) total);
        for (int done = 0; done < total; done += blockSize)
        {
            const auto gains = songBlock (std::min (blockSize, total - done));
            all.insert (all.end(), gains.begin(), gains.end());
        }
        return all;
    }

    // Runs `total` samples in blocks of `blockSize` and returns all gains.
    std::vector<float> run (int total, int blockSize = 512)
    {
        std::vector<float> all;
        all.reserve ((size_t) total);
        while (total > 0)
        {
            const int n = std::min (total, blockSize);
            const auto gains = block (n);
            all.insert (all.end(), gains.begin(), gains.end());
            total -= n;
        }
        return all;
    }

    // Processes blocks until no crossfade is running.
    void settle (int blockSize = 64)
    {
        for (int i = 0; i < 300 && (lfo.isRatePending() || lfo.isApplyPending()); ++i)
            block (blockSize);
    }

    juce::AudioBuffer<float> lastBuffer;
};
