// The test host's audio engine with an in-process effect: the context it
// lays out from registered fields, the private data it has the effect reset,
// the packets it hands to data ports, and the fields it refuses.
#include "AAX_CEffectParameters.h"
#include "AlgorithmRunner.h"
#include "HostFailure.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using aaxhost::AlgorithmRunner;
using aaxhost::ContextField;
using Kind = ContextField::Kind;

// The context this test's render callback reads, one pointer per field.
struct Context
{
    float** inputs;
    float** outputs;
    std::int32_t* bufferLength;
    std::int32_t* gainPort; // a data port: the gain in hundredths
    float* privateScale; // private data, set by ResetFieldData
    float* const* meters;
};

const std::vector<ContextField> contextFields {
    { 0, Kind::audioIn, 0 },    { 1, Kind::audioOut, 0 },    { 2, Kind::audioBufferLength, 0 },
    { 3, Kind::dataInPort, 4 }, { 4, Kind::privateData, 8 }, { 5, Kind::meters, 2 },
};

// Output = input * port gain * private scale; the meters get the block
// length and the number of instances rendered.
void AAX_CALLBACK renderCallback (void* const begin[], const void* const end)
{
    for (auto* const* instance = begin; instance < end; ++instance)
    {
        const auto& context = *static_cast<const Context*> (*instance);
        const auto gain = (float) *context.gainPort / 100.0f * *context.privateScale;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < *context.bufferLength; ++i)
                context.outputs[ch][i] = context.inputs[ch][i] * gain;
        *context.meters[0] = (float) *context.bufferLength;
        *context.meters[1] = (float) (static_cast<void* const*> (const_cast<void*> (end)) - begin);
    }
}

class ResettingEffect : public AAX_CEffectParameters
{
public:
    AAX_Result ResetFieldData (AAX_CFieldIndex field, void* data, std::uint32_t size) const override
    {
        resets.push_back ({ field, size });
        if (field == 4 && size >= sizeof (float))
        {
            const float scale = 2.0f;
            std::memcpy (data, &scale, sizeof (scale));
        }
        return refuse ? AAX_ERROR_INVALID_ARGUMENT : AAX_SUCCESS;
    }

    mutable std::vector<std::pair<AAX_CFieldIndex, std::uint32_t>> resets;
    bool refuse = false;
};

aaxhost::ProcessProcedure procedure() { return { renderCallback, nullptr, {} }; }

TEST (AlgorithmRunner, laysOutTheRegisteredFieldsAndRendersThroughThem)
{
    ResettingEffect effect;
    AlgorithmRunner runner (contextFields, procedure(), effect, 2, 48000.0f);

    // Only the private block is reset, with its registered size.
    ASSERT_EQ (effect.resets.size(), 1u);
    EXPECT_EQ (effect.resets[0], std::make_pair (AAX_CFieldIndex { 4 }, std::uint32_t { 8 }));

    const std::int32_t gain = 25;
    ASSERT_TRUE (runner.deliver ({ 3,
                                   { reinterpret_cast<const std::uint8_t*> (&gain),
                                     reinterpret_cast<const std::uint8_t*> (&gain) + sizeof (gain) } }));

    std::vector<float> left (64, 1.0f), right (64, -0.5f), outLeft (64), outRight (64);
    const float* inputs[] = { left.data(), right.data() };
    float* outputs[] = { outLeft.data(), outRight.data() };
    runner.render (inputs, outputs, 48);

    EXPECT_FLOAT_EQ (outLeft[0], 0.5f);
    EXPECT_FLOAT_EQ (outRight[47], -0.25f);
    EXPECT_FLOAT_EQ (outLeft[48], 0.0f); // beyond the block: untouched
    EXPECT_EQ (runner.meterValues(), (std::vector<float> { 48.0f, 1.0f }));
}

TEST (AlgorithmRunner, handsEachPacketToItsDataPortOnly)
{
    ResettingEffect effect;
    AlgorithmRunner runner (contextFields, procedure(), effect, 2, 48000.0f);

    EXPECT_EQ (runner.portContents (3), (std::vector<std::uint8_t> { 0, 0, 0, 0 }));
    EXPECT_TRUE (runner.deliver ({ 3, { 1, 2, 3, 4, 5, 6 } })); // cut to the port's size
    EXPECT_EQ (runner.portContents (3), (std::vector<std::uint8_t> { 1, 2, 3, 4 }));
    EXPECT_TRUE (runner.deliver ({ 3, { 9 } })); // a short packet leaves no old bytes behind
    EXPECT_EQ (runner.portContents (3), (std::vector<std::uint8_t> { 9, 0, 0, 0 }));

    EXPECT_FALSE (runner.deliver ({ 4, { 7 } })); // private data is not a port
    EXPECT_FALSE (runner.deliver ({ 9, { 7 } }));
    EXPECT_TRUE (runner.portContents (4).empty());
}

struct BadLayoutCase
{
    const char* name;
    std::vector<ContextField> fields;
    bool refuseReset;
    const char* message;
};

void PrintTo (const BadLayoutCase& c, std::ostream* os)
{
    *os << c.fields.size() << " fields" << (c.refuseReset ? ", reset refused" : "");
}

class BadLayout : public testing::TestWithParam<BadLayoutCase>
{
};

TEST_P (BadLayout, isRefusedBeforeAnythingRenders)
{
    const auto& c = GetParam();
    ResettingEffect effect;
    effect.refuse = c.refuseReset;

    try
    {
        AlgorithmRunner runner (c.fields, procedure(), effect, 2, 48000.0f);
        FAIL() << "laid out a bad context";
    }
    catch (const aaxhost::HostFailure& e)
    {
        EXPECT_NE (std::string (e.what()).find (c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cases, BadLayout,
    testing::Values (
        BadLayoutCase { "gap", { { 0, Kind::audioIn, 0 }, { 2, Kind::audioOut, 0 } }, false, "no field at index 1" },
        BadLayoutCase { "repeat", { { 0, Kind::audioIn, 0 }, { 0, Kind::audioOut, 0 } }, false, "two context fields" },
        BadLayoutCase { "negative", { { -1, Kind::audioIn, 0 } }, false, "index -1" },
        BadLayoutCase { "resetRefused", { { 0, Kind::privateData, 4 } }, true, "ResetFieldData for field 0" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (AlgorithmRunner, needsARenderCallback)
{
    ResettingEffect effect;
    EXPECT_THROW (AlgorithmRunner (contextFields, { nullptr, nullptr, {} }, effect, 2, 48000.0f), aaxhost::HostFailure);
}
} // namespace
