#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

// A VST3 host may only hand the plug-in blocks of at most the size it
// prepared it for, and JUCE's VST3 wrapper sizes its buffers for that. A
// host that sends a longer block anyway must not get a crash: the block is
// run as consecutive pieces of at most the prepared size. Each piece's buses
// point into the host's own channels at the piece's offset, and before each
// piece after the first, `moveOn` is told how many samples the song has moved
// on since the previous one (the wrapper advances its process context).
//
// Written against the members the VST3 SDK gives a ProcessData and its
// AudioBusBuffers, so that the wrapper's copy can include it without this
// header naming the SDK.
namespace Vst3BlockPieces
{
// Buses and channels a piece can hold; a block with more is silenced rather
// than run with buffers the wrapper never prepared.
constexpr int maxBuses = 16;
constexpr int maxChannels = 64;

template <typename Bus>
bool fits (const Bus* buses, int count, int& channelsLeft) noexcept
{
    if (count < 0 || count > maxBuses || (count > 0 && buses == nullptr))
        return false;

    for (int b = 0; b < count; ++b)
    {
        if (buses[b].numChannels < 0 || buses[b].numChannels > channelsLeft)
            return false;
        channelsLeft -= buses[b].numChannels;
    }
    return true;
}

template <typename Bus>
void silence (Bus* buses, int count, int numSamples, bool doublePrecision) noexcept
{
    // Counts this far out are not buffers a host holds; nothing is touched.
    constexpr int sane = 1024;
    if (buses == nullptr || count <= 0 || count > sane || numSamples <= 0)
        return;

    for (int b = 0; b < count; ++b)
        for (int ch = 0; ch < std::min (buses[b].numChannels, sane); ++ch)
        {
            if (doublePrecision && buses[b].channelBuffers64 != nullptr && buses[b].channelBuffers64[ch] != nullptr)
                std::fill (buses[b].channelBuffers64[ch], buses[b].channelBuffers64[ch] + numSamples, 0.0);
            else if (! doublePrecision && buses[b].channelBuffers32 != nullptr
                     && buses[b].channelBuffers32[ch] != nullptr)
                std::fill (buses[b].channelBuffers32[ch], buses[b].channelBuffers32[ch] + numSamples, 0.0f);
        }
}

// The channel pointers of the pieces: one slot per channel of every bus.
template <typename Bus>
struct PieceChannels
{
    using Channel32 = std::remove_pointer_t<decltype (Bus::channelBuffers32)>;
    using Channel64 = std::remove_pointer_t<decltype (Bus::channelBuffers64)>;

    std::array<Channel32, maxChannels> channels32 {};
    std::array<Channel64, maxChannels> channels64 {};
    std::size_t used = 0;

    // Copies `count` buses into `pieces`, each channel pointer moved on by
    // `offset` samples.
    void pointAt (const Bus* buses, int count, int offset, bool doublePrecision, Bus* pieces) noexcept
    {
        for (int b = 0; b < count; ++b)
        {
            pieces[b] = buses[b];
            const auto numChannels = (std::size_t) buses[b].numChannels;

            if (doublePrecision)
            {
                for (std::size_t ch = 0; ch < numChannels; ++ch)
                    channels64[used + ch] =
                        buses[b].channelBuffers64 != nullptr && buses[b].channelBuffers64[ch] != nullptr
                            ? buses[b].channelBuffers64[ch] + offset
                            : nullptr;
                pieces[b].channelBuffers64 = channels64.data() + used;
            }
            else
            {
                for (std::size_t ch = 0; ch < numChannels; ++ch)
                    channels32[used + ch] =
                        buses[b].channelBuffers32 != nullptr && buses[b].channelBuffers32[ch] != nullptr
                            ? buses[b].channelBuffers32[ch] + offset
                            : nullptr;
                pieces[b].channelBuffers32 = channels32.data() + used;
            }

            used += numChannels;
        }
    }
};

// Calls `process (piece)` for the block, or for each piece of it when it is
// longer than `preparedSize`, calling `moveOn (samples)` between pieces.
template <typename ProcessData, typename Process, typename MoveOn>
void forEachPiece (ProcessData& data, int preparedSize, bool doublePrecision, Process&& process, MoveOn&& moveOn)
{
    if (preparedSize <= 0 || data.numSamples <= preparedSize)
    {
        process (data);
        return;
    }

    using Bus = std::remove_pointer_t<decltype (data.inputs)>;
    int channelsLeft = maxChannels;
    if (! fits (data.inputs, data.numInputs, channelsLeft) || ! fits (data.outputs, data.numOutputs, channelsLeft))
    {
        silence (data.outputs, data.numOutputs, data.numSamples, doublePrecision);
        return;
    }

    std::array<Bus, maxBuses> inputs {}, outputs {};
    const int total = data.numSamples;

    for (int offset = 0; offset < total; offset += preparedSize)
    {
        if (offset > 0)
            moveOn (preparedSize);

        ProcessData piece = data;
        piece.numSamples = std::min (preparedSize, total - offset);

        PieceChannels<Bus> channels;
        channels.pointAt (data.inputs, data.numInputs, offset, doublePrecision, inputs.data());
        channels.pointAt (data.outputs, data.numOutputs, offset, doublePrecision, outputs.data());
        piece.inputs = data.inputs != nullptr ? inputs.data() : nullptr;
        piece.outputs = data.outputs != nullptr ? outputs.data() : nullptr;

        process (piece);
    }
}
} // namespace Vst3BlockPieces
