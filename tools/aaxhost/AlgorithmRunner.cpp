/*
 * Builds the algorithm context for one instance and drives the component's native render callback
 * over it. The constructor orders the registered fields by index, points each slot at storage the
 * runner owns (channel pointer rows, scalars, zeroed blocks and meter slots) and then tells the
 * init callback that an instance was added; the destructor tells it that the instance goes.
 * deliver and portContents write and read the data-port blocks kept in blocks. render refreshes
 * the channel pointers and the block length before each callback and advances the clock after it.
 */
#include "AlgorithmRunner.h"

#include "AAX_IACFEffectParameters.h"
#include "HostFailure.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace aaxhost
{
// Rounds up to whole max_align_t units and adds one more. Example with a 16-byte max_align_t: 20
// bytes gives (20 + 15) / 16 = 2 units, plus one, 48 bytes. Even a zero size gets one unit, and
// the vector value-initialises every unit to zero.
AlgorithmRunner::Block::Block (std::size_t bytes)
    : storage ((bytes + sizeof (std::max_align_t) - 1) / sizeof (std::max_align_t) + 1), size (bytes)
{
}

AlgorithmRunner::AlgorithmRunner (const std::vector<ContextField>& fields, const ProcessProcedure& p,
                                  AAX_IACFEffectParameters& effect, int numChannels, float sampleRate)
    : procedure (p),
      inputPointers ((std::size_t) numChannels, nullptr),
      outputPointers ((std::size_t) numChannels, nullptr),
      sampleRateValue (sampleRate)
{
    // Checked before any field is laid out, so no private block is reset for a component without a
    // callback.
    if (procedure.process == nullptr)
        throw HostFailure ("the component registered no native render callback");

    // The context is a row of pointers, one per field, without gaps.
    std::vector<const ContextField*> byIndex;
    for (const auto& field : fields)
    {
        // The cap keeps a bad index from sizing the table to billions of slots.
        if (field.index < 0 || field.index > 4096)
            throw HostFailure ("a context field has the index " + std::to_string (field.index));
        // Growing fills new slots with null; a later field may still claim them.
        if ((std::size_t) field.index >= byIndex.size())
            byIndex.resize ((std::size_t) field.index + 1, nullptr);
        if (byIndex[(std::size_t) field.index] != nullptr)
            throw HostFailure ("two context fields have the index " + std::to_string (field.index));
        // These pointers into fields are used only inside the constructor; layOut copies what it
        // keeps into blocks.
        byIndex[(std::size_t) field.index] = &field;
    }

    context.resize (byIndex.size(), nullptr);
    for (std::size_t i = 0; i < byIndex.size(); ++i)
    {
        // Example: fields at 0 and 2 only leave slot 1 null, so construction fails here.
        if (byIndex[i] == nullptr)
            throw HostFailure ("the context has no field at index " + std::to_string (i));
        // Kinds that layOut does not back (reserved, MIDI node, DMA instance) leave a null pointer
        // in their slot.
        context[i] = layOut (*byIndex[i], effect);
    }

    // Called only after every slot is laid out, so the callback sees a complete context.
    if (procedure.instanceInit != nullptr)
        procedure.instanceInit (context.data(), AAX_eComponentInstanceInitAction_AddingNewInstance);
}

AlgorithmRunner::~AlgorithmRunner()
{
    if (procedure.instanceInit != nullptr)
        procedure.instanceInit (context.data(), AAX_eComponentInstanceInitAction_RemovingInstance);
}

AlgorithmRunner::Block& AlgorithmRunner::blockFor (const ContextField& field)
{
    // Each block is a separate heap allocation so its address stays fixed when blocks grows, since
    // the context keeps a pointer to it.
    blocks.push_back ({ field, std::make_unique<Block> (field.size) });
    return *blocks.back().block;
}

void* AlgorithmRunner::layOut (const ContextField& field, AAX_IACFEffectParameters& effect)
{
    using Kind = ContextField::Kind;

    switch (field.kind)
    {
        case Kind::audioIn:
            // The slot points at the channel pointer row, which render refills before each call;
            // the row's size is fixed at numChannels, so this pointer stays valid.
            return inputPointers.data();
        case Kind::audioOut:
            return outputPointers.data();
        case Kind::audioBufferLength:
            return &bufferLength;
        case Kind::sampleRate:
            return &sampleRateValue;
        case Kind::clock:
            return &clockValue;
        case Kind::sideChainIn:
            // The slot points at an index that stays 0.
            return &sideChainIndex;
        case Kind::dataInPort:
        case Kind::temporaryData:
            return blockFor (field).data();
        case Kind::privateData:
        {
            auto& block = blockFor (field);
            // The effect fills the fresh block of field.size bytes for this field index before the
            // callback ever sees it.
            const auto result = effect.ResetFieldData (field.index, block.data(), field.size);
            if (result != AAX_SUCCESS)
                throw HostFailure ("ResetFieldData for field " + std::to_string (field.index) + " gave "
                                   + std::to_string (result));
            return block.data();
        }
        case Kind::meters:
            // Each meter has a slot of its own; the slots lie side by side.
            meters.assign (field.size, 0.0f);
            meterPointers.clear();
            for (auto& value : meters)
                meterPointers.push_back (&value);
            return meterPointers.data();
        case Kind::midiNode:
        case Kind::dmaInstance:
        case Kind::reserved:
            break;
    }

    return nullptr;
}

bool AlgorithmRunner::deliver (const PostedPacket& packet)
{
    // Only a data port with the packet's field index takes the packet. The whole block is cleared
    // first and at most the block's size is copied: a 12-byte payload into an 8-byte port keeps 8
    // bytes, while a 4-byte payload leaves the last 4 bytes zero.
    for (auto& [field, block] : blocks)
        if (field.index == packet.field && field.kind == ContextField::Kind::dataInPort)
        {
            std::memset (block->data(), 0, block->size);
            if (! packet.payload.empty())
                std::memcpy (block->data(), packet.payload.data(), std::min (block->size, packet.payload.size()));
            return true;
        }

    return false;
}

void AlgorithmRunner::render (const float* const* inputs, float* const* outputs, int numSamples)
{
    // inputs and outputs must each hold at least as many channel pointers as the runner was built
    // with.
    for (std::size_t ch = 0; ch < inputPointers.size(); ++ch)
    {
        // The callback reads its inputs through non-const pointers but does not write them.
        inputPointers[ch] = const_cast<float*> (inputs[ch]);
        outputPointers[ch] = outputs[ch];
    }

    bufferLength = numSamples;
    void* const instance = context.data();
    // The callback takes a range of instance context pointers; this range holds exactly one
    // instance.
    procedure.process (&instance, &instance + 1);
    // The clock moves after the call, so the callback sees the start of its block: after two
    // 64-sample renders, the third sees 64 + 64 = 128.
    clockValue += numSamples;
}

std::vector<std::uint8_t> AlgorithmRunner::portContents (AAX_CFieldIndex field) const
{
    for (const auto& [registered, block] : blocks)
        if (registered.index == field && registered.kind == ContextField::Kind::dataInPort)
        {
            const auto* bytes = static_cast<const std::uint8_t*> (block->data());
            // Copies the whole block, including any zero bytes that deliver left after a short
            // payload.
            return { bytes, bytes + block->size };
        }

    return {};
}

std::vector<float> AlgorithmRunner::meterValues() const { return meters; }
} // namespace aaxhost
