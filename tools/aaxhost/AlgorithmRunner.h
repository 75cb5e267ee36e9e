#pragma once

// The host's audio engine for one instance: lays out the algorithm context
// from the fields that the instance's component registered, initialises its
// private data through the effect's ResetFieldData, and calls the render
// callback with audio, the block length and the latest packet of every
// data port.

#include "DescriptionObjects.h"
#include "PostedPacket.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AAX_IACFEffectParameters;

namespace aaxhost
{
class AlgorithmRunner
{
public:
    // Throws HostFailure when the fields leave a gap, repeat an index, or the
    // effect refuses to reset a private block.
    AlgorithmRunner (const std::vector<ContextField>& fields, const ProcessProcedure& procedure,
                     AAX_IACFEffectParameters& effect, int numChannels, float sampleRate);
    // Tells the instance-initialisation callback, if any, that the instance goes.
    ~AlgorithmRunner();

    AlgorithmRunner (const AlgorithmRunner&) = delete;
    AlgorithmRunner& operator= (const AlgorithmRunner&) = delete;

    // Copies a packet's payload into its data port; packets for other fields
    // are left alone (false).
    bool deliver (const PostedPacket& packet);

    // Calls the render callback once for numSamples samples of every channel.
    void render (const float* const* inputs, float* const* outputs, int numSamples);

    // The current contents of a data port (empty when there is no such port).
    std::vector<std::uint8_t> portContents (AAX_CFieldIndex field) const;
    // The meter values of the context's meter field (empty without meters).
    std::vector<float> meterValues() const;

    int numChannels() const noexcept { return (int) inputPointers.size(); }

    // The rate the context's rate field holds from the next render on.
    void setSampleRate (float sampleRate) noexcept { sampleRateValue = sampleRate; }

private:
    // A zeroed block of bytes, aligned for any type the module puts there.
    struct Block
    {
        explicit Block (std::size_t bytes);
        std::vector<std::max_align_t> storage;
        std::size_t size;
        void* data() noexcept { return storage.data(); }
        const void* data() const noexcept { return storage.data(); }
    };

    struct FieldBlock
    {
        ContextField field;
        std::unique_ptr<Block> block;
    };

    void* layOut (const ContextField& field, AAX_IACFEffectParameters& effect);
    Block& blockFor (const ContextField& field);

    ProcessProcedure procedure;
    std::vector<void*> context;
    std::vector<FieldBlock> blocks;
    std::vector<float*> inputPointers, outputPointers;
    std::vector<float*> meterPointers;
    std::vector<float> meters;
    std::int32_t bufferLength = 0;
    std::int32_t sideChainIndex = 0;
    float sampleRateValue;
    std::int64_t clockValue = 0;
};
} // namespace aaxhost
