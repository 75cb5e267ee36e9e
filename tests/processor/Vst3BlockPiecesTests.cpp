// How the VST3 wrapper's copy splits a block longer than prepared: checked on
// stand-ins with the members of the VST3 SDK's ProcessData and
// AudioBusBuffers (the built module itself is checked in tests/host).
#include "Vst3BlockPieces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace
{
// Has the members of AudioBusBuffers. Only one side of the union is meaningful at a time, chosen
// by which setPointers overload filled it.
struct Bus
{
    std::int32_t numChannels = 0;
    std::uint64_t silenceFlags = 0;
    union
    {
        float** channelBuffers32;
        double** channelBuffers64;
    };
};

struct Data
{
    std::int32_t processMode = 0;
    std::int32_t symbolicSampleSize = 0;
    std::int32_t numSamples = 0;
    std::int32_t numInputs = 0;
    std::int32_t numOutputs = 0;
    Bus* inputs = nullptr;
    Bus* outputs = nullptr;
    void* processContext = nullptr;
};

// A host's block: `channels` channels in one input and one output bus, each
// sample holding its index, so a piece's first sample tells its offset.
template <typename Sample>
struct HostBlock
{
    // Storage holds 2 × channels vectors: the first `channels` are the input, the rest the output.
    // Each is filled 0, 1, … samples − 1 by iota.
    HostBlock (int channels, int samples) : storage ((size_t) channels * 2, std::vector<Sample> ((size_t) samples))
    {
        for (auto& channel : storage)
            std::iota (channel.begin(), channel.end(), Sample (0));
        // Pointers are taken only once every vector is filled and sized, so they stay valid.
        for (auto& channel : storage)
            pointers.push_back (channel.data());

        input.numChannels = output.numChannels = channels;
        setPointers (input, pointers.data());
        // The output bus starts `channels` pointers in, on the second half of storage.
        setPointers (output, pointers.data() + channels);
        data.numSamples = samples;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &input;
        data.outputs = &output;
    }

    static void setPointers (Bus& bus, float** p) { bus.channelBuffers32 = p; }
    static void setPointers (Bus& bus, double** p) { bus.channelBuffers64 = p; }

    std::vector<std::vector<Sample>> storage;
    std::vector<Sample*> pointers;
    Bus input, output;
    Data data;
};

// The first input and output samples of a piece equal its offset into the host block.
struct Piece
{
    int numSamples;
    float firstInput, firstOutput;
};

TEST (Vst3BlockPieces, ALongBlockRunsAsPiecesOfThePreparedSizeOverTheHostsOwnChannels)
{
    HostBlock<float> host (2, 1000);
    std::vector<Piece> pieces;
    std::vector<int> movedOn;

    // Arguments: prepared size 256, false for 32-bit samples, one callback per piece, and one
    // callback each time the copy moves on.
    Vst3BlockPieces::forEachPiece (
        host.data, 256, false,
        [&] (Data& piece)
        {
            ASSERT_EQ (piece.numInputs, 1);
            ASSERT_EQ (piece.outputs[0].numChannels, 2);
            // Every channel of the piece points into the host's at one offset.
            EXPECT_EQ (piece.inputs[0].channelBuffers32[1][0], piece.inputs[0].channelBuffers32[0][0]);
            pieces.push_back (
                { piece.numSamples, piece.inputs[0].channelBuffers32[0][0], piece.outputs[0].channelBuffers32[1][0] });
        },
        [&] (int samples) { movedOn.push_back (samples); });

    ASSERT_EQ (pieces.size(), 4u);
    // 1000 samples at 256 give 256 + 256 + 256 + 232, the last piece being 1000 − 768.
    const int lengths[] = { 256, 256, 256, 232 };
    for (size_t p = 0; p < pieces.size(); ++p)
    {
        EXPECT_EQ (pieces[p].numSamples, lengths[p]);
        EXPECT_EQ (pieces[p].firstInput, 256.0f * (float) p);
        EXPECT_EQ (pieces[p].firstOutput, 256.0f * (float) p);
    }
    // The copy moves on after each piece but the last, so three times.
    EXPECT_EQ (movedOn, (std::vector<int> { 256, 256, 256 }));
    // The host's own bus records are left as they were.
    EXPECT_EQ (host.input.channelBuffers32, host.pointers.data());
}

TEST (Vst3BlockPieces, DoublePrecisionPiecesPointIntoTheDoubleChannels)
{
    // 600 samples at 256 give pieces of 256, 256 and 88, whose first samples are 0, 256 and 512.
    HostBlock<double> host (1, 600);
    std::vector<double> firsts;
    Vst3BlockPieces::forEachPiece (
        host.data, 256, true, [&] (Data& piece) { firsts.push_back (piece.outputs[0].channelBuffers64[0][0]); },
        [] (int) {});
    EXPECT_EQ (firsts, (std::vector<double> { 0.0, 256.0, 512.0 }));
}

TEST (Vst3BlockPieces, ABlockWithinThePreparedSizeIsHandedOnAsItIs)
{
    // A block of exactly the prepared size is not split. The callback gets the host's own Data,
    // and the move-on callback must never run.
    HostBlock<float> host (2, 256);
    int calls = 0;
    Vst3BlockPieces::forEachPiece (
        host.data, 256, false,
        [&] (Data& piece)
        {
            ++calls;
            EXPECT_EQ (&piece, &host.data);
        },
        [] (int) { FAIL() << "nothing to move on"; });
    EXPECT_EQ (calls, 1);
}

TEST (Vst3BlockPieces, ALongBlockWithMoreChannelsThanAPieceHoldsIsSilenced)
{
    // The block is 300 samples against a prepared size of 256, on a bus of maxChannels channels.
    HostBlock<float> host (Vst3BlockPieces::maxChannels, 300);
    int calls = 0;
    Vst3BlockPieces::forEachPiece (
        host.data, 256, false, [&] (Data&) { ++calls; }, [] (int) {});

    EXPECT_EQ (calls, 0);
    for (int ch = 0; ch < Vst3BlockPieces::maxChannels; ++ch)
    {
        // Output channels start at index maxChannels in storage. iota filled them, so zeros prove
        // they were cleared.
        const auto& output = host.storage[(size_t) (Vst3BlockPieces::maxChannels + ch)];
        EXPECT_TRUE (std::all_of (output.begin(), output.end(), [] (float v) { return v == 0.0f; })) << ch;
    }
}
} // namespace
