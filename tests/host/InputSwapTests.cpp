// An input file replaced by another between the hosts' checks of it and
// JUCE's reading of it, as whoever can write its folder could do: the read
// gives the audio of the file that was checked, never the other one's.
#include "AudioFileBytes.h"
#include "AudioFiles.h"
#include "HostTestSupport.h"
#include "InputFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

constexpr int wholeBytes = wholeFrames * bytesPerFrame;

// A WAV of the first `frames` frames, declaring `declaredBytes` of audio.
juce::MemoryBlock makeWav (int frames, juce::uint64 declaredBytes)
{
    const auto heldBytes = (juce::uint64) frames * bytesPerFrame;
    WavBytes wav;
    wav.text ("RIFF");
    wav.integer (4 + 24 + 8 + heldBytes, 4);
    wav.text ("WAVE");
    wav.format();
    wav.chunkHeader ("data", declaredBytes);
    wav.audio (heldBytes);
    return wav.bytes;
}

juce::MemoryBlock makeWav (int frames) { return makeWav (frames, (juce::uint64) frames * bytesPerFrame); }

// An RF64 of the whole audio; the reader takes its sizes from the ds64 chunk
// only when that is the first chunk, which the check demands.
juce::MemoryBlock makeRf64 (bool ds64First)
{
    WavBytes wav;
    wav.text ("RF64");
    wav.integer (0xffffffff, 4);
    wav.text ("WAVE");
    if (! ds64First)
        wav.format();
    wav.chunkHeader ("ds64", 28);
    wav.integer (4 + 36 + 24 + 8 + wholeBytes, 8); // RIFF size
    wav.integer (wholeBytes, 8); // data size
    wav.integer (wholeFrames, 8); // frames
    wav.integer (0, 4); // no table
    if (ds64First)
        wav.format();
    wav.chunkHeader ("data", 0xffffffff);
    wav.audio (wholeBytes);
    return wav.bytes;
}

#if JUCE_USE_FLAC
// Of samples that are not negative: JUCE's FLAC reader shifts each sample
// left, which for a negative one the undefined behaviour sanitizer reports.
juce::MemoryBlock makeFlac (int frames)
{
    AudioClip clip;
    clip.sampleRate = fileSampleRate;
    clip.buffer.setSize (fileChannels, frames);
    for (int frame = 0; frame < frames; ++frame)
        for (int ch = 0; ch < fileChannels; ++ch)
            clip.buffer.setSample (ch, frame, (float) std::abs (sampleAt (frame, ch)) / 32768.0f);

    const TempFolder folder;
    const auto file = folder.file ("written.flac");
    juce::FlacAudioFormat flac;
    writeAudioFile (flac, file, clip, 16);

    juce::MemoryBlock bytes;
    EXPECT_TRUE (file.loadFileAsData (bytes));
    return bytes;
}
#endif

// The bytes are made when the test runs: a juce::MemoryBlock kept in the
// test's parameters would outlive JUCE's leak detector.
struct SwapCase
{
    const char* name; // the checked file, and what replaces it
    const char* extension;
    std::function<juce::MemoryBlock()> checked; // holds the whole audio
    std::function<juce::MemoryBlock()> swappedIn;
};

void PrintTo (const SwapCase& c, std::ostream* os) { *os << c.name; }

// Runs once, at the seam after the checks: renames the other file over the
// input, as a second process would.
class SwapAfterCheck
{
public:
    SwapAfterCheck (const juce::File& replacement, const juce::File& input)
    {
        setInputCheckedHook (
            [this, replacement, input]
            {
                if (! swapped)
                    swapped =
                        std::rename (replacement.getFullPathName().toRawUTF8(), input.getFullPathName().toRawUTF8())
                        == 0;
            });
    }

    ~SwapAfterCheck() { setInputCheckedHook ({}); }

    SwapAfterCheck (const SwapAfterCheck&) = delete;
    SwapAfterCheck& operator= (const SwapAfterCheck&) = delete;

    bool swapped = false;
};

class InputSwappedAfterCheck : public testing::TestWithParam<SwapCase>
{
};

TEST_P (InputSwappedAfterCheck, readsTheCheckedFile)
{
    const auto& c = GetParam();
    const TempFolder folder;
    const auto input = folder.file (juce::String ("input.") + c.extension);
    const auto replacement = folder.file ("replacement");
    const auto checked = c.checked();
    const auto swappedIn = c.swappedIn();
    ASSERT_TRUE (input.replaceWithData (checked.getData(), checked.getSize()));
    ASSERT_TRUE (replacement.replaceWithData (swappedIn.getData(), swappedIn.getSize()));

    // The checked file's audio, read while nothing replaces it.
    const auto expected = readAudioFile (input);
    ASSERT_EQ (expected.buffer.getNumSamples(), wholeFrames);

    const SwapAfterCheck swap (replacement, input);
    std::vector<juce::String> warnings;
    const auto clip = readAudioFile (input, [&warnings] (const juce::String& w) { warnings.push_back (w); });

    ASSERT_TRUE (swap.swapped);
    ASSERT_EQ (clip.buffer.getNumSamples(), wholeFrames);
    ASSERT_EQ (clip.buffer.getNumChannels(), expected.buffer.getNumChannels());
    for (int ch = 0; ch < clip.buffer.getNumChannels(); ++ch)
        for (int i = 0; i < wholeFrames; ++i)
            ASSERT_EQ (clip.buffer.getSample (ch, i), expected.buffer.getSample (ch, i)) << "frame " << i;
    EXPECT_TRUE (warnings.empty()) << warnings.front();
}

std::vector<SwapCase> swapCases()
{
    const auto wav = [] (int frames) { return [frames] { return makeWav (frames); }; };
    const auto rf64 = [] (bool ds64First) { return [ds64First] { return makeRf64 (ds64First); }; };
    const auto wavDeclaringTenSeconds = []
    { return makeWav (wholeFrames, (juce::uint64) fileSampleRate * 10 * bytesPerFrame); };

    std::vector<SwapCase> cases {
        { "wavByAnotherWav", "wav", wav (wholeFrames), wav (wholeFrames / 2) },
        { "wavByRf64WithoutDs64First", "wav", wav (wholeFrames), rf64 (false) },
        { "wavByWavDeclaringTenSecondsItLacks", "wav", wav (wholeFrames), wavDeclaringTenSeconds },
        { "rf64ByWav", "wav", rf64 (true), wav (wholeFrames / 2) },
        { "aiffByWav", "aiff", [] { return makeAiff (wholeFrames, wholeFrames); }, wav (wholeFrames / 2) },
    };
#if JUCE_USE_FLAC
    cases.push_back ({ "flacByAnotherFlac", "flac", [] { return makeFlac (wholeFrames); },
                       [] { return makeFlac (wholeFrames / 2); } });
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P (Host, InputSwappedAfterCheck, testing::ValuesIn (swapCases()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
