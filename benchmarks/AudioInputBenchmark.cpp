// Times the hosts' reading of an input file (readAudioFile, as both hosts
// read --input): 0.1 s of stereo audio alone, and the same audio after 50 MB
// of tiny metadata chunks, as AIFF and as WAV. The files are written once
// into a temporary folder, removed at the end.
#include "AudioFiles.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr int frames = 4410; // 0.1 s at 44.1 kHz
constexpr int metadataBytes = 50 * 1000 * 1000;

// A 440 Hz sine as 16-bit stereo frames, big- or little-endian.
void writeSine (juce::MemoryOutputStream& out, bool bigEndian)
{
    for (int i = 0; i < frames; ++i)
    {
        const auto sample =
            (short) std::lround (12000.0 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / 44100.0));
        for (int ch = 0; ch < 2; ++ch)
            bigEndian ? out.writeShortBigEndian (sample) : out.writeShort (sample);
    }
}

// An AIFF with `chunks` empty "ANNO" chunks (eight bytes each) before its sound data.
juce::MemoryBlock aiff (int chunks)
{
    juce::MemoryOutputStream out;
    out.write ("FORM", 4);
    out.writeIntBigEndian (4 + 26 + chunks * 8 + 16 + frames * 4);
    out.write ("AIFFCOMM", 8);
    out.writeIntBigEndian (18);
    out.writeShortBigEndian (2);
    out.writeIntBigEndian (frames);
    out.writeShortBigEndian (16);
    const juce::uint8 rate44k1[10] = { 0x40, 0x0e, 0xac, 0x44, 0, 0, 0, 0, 0, 0 };
    out.write (rate44k1, sizeof (rate44k1));
    for (int i = 0; i < chunks; ++i)
    {
        out.write ("ANNO", 4);
        out.writeIntBigEndian (0);
    }
    out.write ("SSND", 4);
    out.writeIntBigEndian (8 + frames * 4);
    out.writeInt64 (0);
    writeSine (out, true);
    return out.getMemoryBlock();
}

// A WAV with `chunks` "note" chunks of one byte (ten bytes each, with the
// header and the pad byte) before its audio.
juce::MemoryBlock wav (int chunks)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt (4 + 24 + chunks * 10 + 8 + frames * 4);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort (2);
    out.writeInt (44100);
    out.writeInt (44100 * 4);
    out.writeShort (4);
    out.writeShort (16);
    for (int i = 0; i < chunks; ++i)
    {
        out.write ("note", 4);
        out.writeInt (1);
        out.writeShort (0x78);
    }
    out.write ("data", 4);
    out.writeInt (frames * 4);
    writeSine (out, false);
    return out.getMemoryBlock();
}

class InputFiles
{
public:
    InputFiles()
    {
        folder.createDirectory();
        write ("plain.aiff", aiff (0));
        write ("chunks.aiff", aiff (metadataBytes / 8));
        write ("plain.wav", wav (0));
        write ("chunks.wav", wav (metadataBytes / 10));
    }

    ~InputFiles() { folder.deleteRecursively(); }

    juce::File file (const char* name) const { return folder.getChildFile (name); }

private:
    void write (const char* name, const juce::MemoryBlock& bytes) const
    {
        file (name).replaceWithData (bytes.getData(), bytes.getSize());
    }

    const juce::File folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zelk-input-bench", "");
};

const InputFiles& inputFiles()
{
    static const InputFiles files;
    return files;
}

void readInput (benchmark::State& state, const char* name)
{
    const auto file = inputFiles().file (name);
    for (auto _ : state)
    {
        const auto clip = zelk::host::readAudioFile (file);
        if (clip.buffer.getNumSamples() != frames)
            state.SkipWithError ("the audio was not read whole");
        benchmark::DoNotOptimize (clip.buffer.getReadPointer (0));
    }
    state.SetBytesProcessed (state.iterations() * file.getSize());
}
} // namespace

BENCHMARK_CAPTURE (readInput, aiffAlone, "plain.aiff")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (readInput, aiffAfter50MBOfTinyChunks, "chunks.aiff")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (readInput, wavAlone, "plain.wav")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (readInput, wavAfter50MBOfTinyChunks, "chunks.wav")->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
