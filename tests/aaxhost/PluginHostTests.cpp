// The host stand-in driving real modules: the small test module for the
// failures, the built Zelk.aaxdll for instances, automation, rendering,
// packets, chunks and the editor.
#include "AAXPluginHost.h"
#include "DescriptionObjects.h"
#include "VirtualDisplay.h"

#include "AAX_IACFEffectParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace
{
using aaxhost::AAXPluginHost;
using aaxhost::AAXPluginInstance;
using aaxhost::HostFailure;

// Packs four characters into one ID, the first in the top byte, so "abcd" gives 0x61626364.
// Casting each through unsigned char keeps a byte above 0x7F from sign-extending into the higher
// bits. The array size of 5 counts the literal's terminating null, so only four-character literals
// fit.
constexpr AAX_CTypeID chunkID (const char (&text)[5])
{
    return ((AAX_CTypeID) (unsigned char) text[0] << 24) | ((AAX_CTypeID) (unsigned char) text[1] << 16)
           | ((AAX_CTypeID) (unsigned char) text[2] << 8) | (AAX_CTypeID) (unsigned char) text[3];
}

// Only a HostFailure is caught; any other exception passes through to the test. Callers search the
// returned text with find, so a message only has to contain the expected phrase.
std::string failureOf (const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const HostFailure& e)
    {
        return e.what();
    }
    return "no failure";
}

TEST (PluginHostFailures, nameWhatWentWrong)
{
    // The host is built and discarded inside the lambda; loading a missing path must throw with
    // that path in the message.
    EXPECT_NE (failureOf ([] { AAXPluginHost ("/nowhere/Zelk.aaxdll"); }).find ("cannot load /nowhere/Zelk.aaxdll"),
               std::string::npos);

    // The test module registers an effect without creation procedures.
    AAXPluginHost testModule (ZELK_AAX_TEST_MODULE);
    ASSERT_EQ (testModule.effects().size(), 1u);
    EXPECT_EQ (testModule.effects()[0].id, "com.Norvask.Zelk");
    EXPECT_NE (
        failureOf ([&] { testModule.createInstance(); }).find ("no creation procedure for its effect parameters"),
        std::string::npos);
    // Asking for an effect ID the module never registered fails with a message naming that ID.
    EXPECT_NE (failureOf ([&] { testModule.createInstance ({}, "com.Other"); }).find ("no effect com.Other"),
               std::string::npos);
}

// One module for the whole suite, as a host keeps a module loaded.
class ZelkModule : public testing::Test
{
protected:
    // The module is loaded once for the fixture and deleted after the suite. Every test shares it,
    // so instances must be gone before TearDownTestSuite, which each test's unique_ptr ensures.
    static void SetUpTestSuite() { module = new AAXPluginHost (ZELK_AAX_MODULE); }
    static void TearDownTestSuite()
    {
        delete module;
        module = nullptr;
    }

    // Every fixture instance runs at 48 kHz, stereo unless a format is given.
    std::unique_ptr<AAXPluginInstance> makeInstance (AAX_EStemFormat format = AAX_eStemFormat_Stereo)
    {
        return module->createInstance ({ 48000.0, format });
    }

    // Renders blocks of a 440 Hz sine; returns the output of every channel.
    static std::vector<std::vector<float>> renderSine (AAXPluginInstance& instance, int blocks, int blockSize,
                                                       std::vector<std::vector<float>>* inputCopy = nullptr)
    {
        // The whole signal is built up front, the same 0.5 sine on each channel, and the output is
        // zero-filled, so any sample the plug-in does not write reads as 0.
        const auto channels = instance.numChannels();
        std::vector<std::vector<float>> in ((size_t) channels), out ((size_t) channels);
        for (int ch = 0; ch < channels; ++ch)
        {
            for (int i = 0; i < blocks * blockSize; ++i)
                in[(size_t) ch].push_back (0.5f * (float) std::sin (2.0 * M_PI * 440.0 * i / 48000.0));
            out[(size_t) ch].assign ((size_t) (blocks * blockSize), 0.0f);
        }

        // Each block gets pointers offset by b * blockSize into the whole buffers, so consecutive
        // blocks continue the sine without a jump; with 480-sample blocks, block 2 starts at
        // sample 960.
        for (int b = 0; b < blocks; ++b)
        {
            std::vector<const float*> inputs;
            std::vector<float*> outputs;
            for (int ch = 0; ch < channels; ++ch)
            {
                inputs.push_back (in[(size_t) ch].data() + b * blockSize);
                outputs.push_back (out[(size_t) ch].data() + b * blockSize);
            }
            instance.render (inputs.data(), outputs.data(), blockSize);
        }

        // The input is handed back so a caller can compare the output to it sample for sample.
        if (inputCopy != nullptr)
            *inputCopy = in;
        return out;
    }

    static AAXPluginHost* module;
};

AAXPluginHost* ZelkModule::module = nullptr;

TEST_F (ZelkModule, registersOneEffectWithItsCreationProceduresAndComponents)
{
    ASSERT_EQ (module->effects().size(), 1u);
    const auto& effect = module->effects()[0];
    EXPECT_EQ (effect.id, "com.Norvask.Zelk");
    ASSERT_FALSE (effect.names.empty());
    EXPECT_EQ (effect.names[0], "Zelk");

    // The creation procedures of the effect parameters and of the editor.
    const auto& procedures = effect.descriptor->procedures;
    // A nonzero count means a procedure is registered under that ID.
    EXPECT_NE (procedures.count (kAAX_ProcPtrID_Create_EffectParameters), 0u);
    EXPECT_NE (procedures.count (kAAX_ProcPtrID_Create_EffectGUI), 0u);

    // Every component lays out audio in and out, the block length, a data
    // port for the bypass and private data, and names its stem formats.
    bool mono = false, stereo = false;
    ASSERT_FALSE (effect.descriptor->components.empty());
    for (const auto* component : effect.descriptor->components)
    {
        // operator[] inserts 0 for a kind never seen, so a missing field kind compares as a count
        // of 0 below.
        std::map<aaxhost::ContextField::Kind, int> kinds;
        for (const auto& field : component->fields)
            ++kinds[field.kind];
        EXPECT_EQ (kinds[aaxhost::ContextField::Kind::audioIn], 1);
        EXPECT_EQ (kinds[aaxhost::ContextField::Kind::audioOut], 1);
        EXPECT_EQ (kinds[aaxhost::ContextField::Kind::audioBufferLength], 1);
        EXPECT_EQ (kinds[aaxhost::ContextField::Kind::dataInPort], 1);
        EXPECT_GE (kinds[aaxhost::ContextField::Kind::privateData], 2);

        ASSERT_EQ (component->processProcedures.size(), 1u);
        const auto& procedure = component->processProcedures[0];
        EXPECT_NE (procedure.process, nullptr);
        // A procedure without the property yields AAX_eStemFormat_None, which matches neither mono
        // nor stereo.
        const auto in = procedure.property (AAX_eProperty_InputStemFormat, AAX_eStemFormat_None);
        const auto out = procedure.property (AAX_eProperty_OutputStemFormat, AAX_eStemFormat_None);
        // The flags accumulate over all components, so one mono and one stereo component anywhere
        // satisfy the checks after the loop.
        mono = mono || (in == AAX_eStemFormat_Mono && out == AAX_eStemFormat_Mono);
        stereo = stereo || (in == AAX_eStemFormat_Stereo && out == AAX_eStemFormat_Stereo);
    }
    EXPECT_TRUE (mono);
    EXPECT_TRUE (stereo);
}

TEST_F (ZelkModule, instancePublishesItsParametersWithTheMasterBypassLast)
{
    const auto instance = makeInstance();
    const auto ids = instance->parameterIDs();
    ASSERT_EQ (ids.size(), 15u);
    EXPECT_EQ (ids.back(), instance->masterBypassID());
    EXPECT_NE (std::find (ids.begin(), ids.end(), "FlushDepth"), ids.end());
    EXPECT_FALSE (instance->parameterName ("FlushDepth").empty());
}

TEST_F (ZelkModule, hostSideChangesLandAtOnce)
{
    const auto instance = makeInstance();
    // A host-side set takes effect at once and queues no request for the host to answer.
    instance->setParameter ("FlushDepth", 0.75);
    EXPECT_DOUBLE_EQ (instance->normalisedValue ("FlushDepth"), 0.75);
    EXPECT_TRUE (instance->pendingRequests().empty());
    EXPECT_THROW (instance->setParameter ("NoSuchParameter", 0.5), HostFailure);
}

TEST_F (ZelkModule, requestsWaitForTheHostsAnswerWithTouchAndRelease)
{
    const auto instance = makeInstance();

    // A change from the plug-in's side comes as one gesture of requests.
    instance->requestParameter ("FlushGain", 0.25);
    EXPECT_EQ (instance->pendingRequests(),
               (std::vector<std::string> { "Touch(FlushGain)", "Set(FlushGain, 0.25)", "Release(FlushGain)" }));

    // FlushDepth is touched directly with no release. After answering, FlushGain's touch has been
    // closed by its own Release and its value has landed, so only FlushDepth remains touched.
    instance->parameters().TouchParameter ("FlushDepth");
    instance->answerRequests();
    EXPECT_TRUE (instance->pendingRequests().empty());
    EXPECT_EQ (instance->touchedParameters(), (std::vector<std::string> { "FlushDepth" }));
    EXPECT_DOUBLE_EQ (instance->normalisedValue ("FlushGain"), 0.25);
}

TEST_F (ZelkModule, rendersAudioWhileTheTransportMovesOnOnlyWhenPlaying)
{
    const auto instance = makeInstance();
    // The position is set so the transport starts at sample 48000; ten playing blocks of 480 add
    // 4800.
    instance->setTransport ({ 120.0, 4, 4, 2.0, true });
    const auto output = renderSine (*instance, 10, 480);
    EXPECT_EQ (instance->transport().samplePosition(), 48000 + 4800);

    float peak = 0.0f;
    for (const auto& channel : output)
        for (const auto v : channel)
        {
            // Any NaN or infinite sample fails at once. The peak check after the loop shows the
            // plug-in produced real output, not silence.
            ASSERT_TRUE (std::isfinite (v));
            peak = std::max (peak, std::abs (v));
        }
    EXPECT_GT (peak, 0.05f);

    // Setting the transport again puts the position back at 48000, not 52800. Stopped, the two
    // blocks rendered must leave it there.
    instance->setTransport ({ 120.0, 4, 4, 2.0, false });
    renderSine (*instance, 2, 480);
    EXPECT_EQ (instance->transport().samplePosition(), 48000);
}

TEST_F (ZelkModule, monoInstanceRendersOneChannel)
{
    const auto instance = makeInstance (AAX_eStemFormat_Mono);
    EXPECT_EQ (instance->numChannels(), 1);
    EXPECT_EQ (renderSine (*instance, 2, 256).size(), 1u);
}

TEST_F (ZelkModule, bypassReachesTheRenderCallbackAsAPacket)
{
    const auto instance = makeInstance();
    // One block is rendered and its packets are cleared, so only packets posted after the bypass
    // change are examined.
    renderSine (*instance, 1, 256);
    instance->clearPackets();

    instance->setParameter (instance->masterBypassID(), 1.0);
    std::vector<std::vector<float>> input;
    const auto output = renderSine (*instance, 4, 256, &input);

    const auto& packets = instance->postedPackets();
    ASSERT_FALSE (packets.empty());
    // The last packet goes to context field 3 and carries a single int32; a nonzero value means
    // bypassed.
    EXPECT_EQ (packets.back().field, 3);
    ASSERT_EQ (packets.back().payload.size(), sizeof (std::int32_t));
    std::int32_t bypassed = 0;
    std::memcpy (&bypassed, packets.back().payload.data(), sizeof (bypassed));
    EXPECT_NE (bypassed, 0);

    // Once bypass has settled, the audio passes unchanged.
    for (size_t ch = 0; ch < output.size(); ++ch)
        for (size_t i = 512; i < output[ch].size(); ++i)
            ASSERT_EQ (output[ch][i], input[ch][i]) << "channel " << ch << " sample " << i;
}

TEST_F (ZelkModule, chunksAreSavedComparedAndRestored)
{
    const auto instance = makeInstance();
    const auto ids = instance->chunkIDs();
    EXPECT_NE (std::find (ids.begin(), ids.end(), chunkID ("elck")), ids.end());
    EXPECT_NE (std::find (ids.begin(), ids.end(), chunkID ("juce")), ids.end());

    instance->setParameter ("FlushDepth", 0.75);
    const auto saved = instance->getAllChunks();
    // Each advertised chunk ID yields exactly one saved chunk, and each must match the state it
    // was taken from.
    ASSERT_EQ (saved.size(), ids.size());
    for (const auto& chunk : saved)
        EXPECT_TRUE (instance->chunkMatchesState (chunk)) << chunk.id;

    const auto elck = *std::find_if (saved.begin(), saved.end(), [] (auto& c) { return c.id == chunkID ("elck"); });
    EXPECT_EQ (elck.bytes.size(), 444u);

    // The restored values reach the parameters as requests the host answers.
    const auto fresh = makeInstance();
    // A fresh instance at default values differs from the saved chunk. setChunk only posts
    // requests, so the match holds only after answerRequests.
    EXPECT_FALSE (fresh->chunkMatchesState (elck));
    fresh->setChunk (elck);
    fresh->answerRequests();
    EXPECT_TRUE (fresh->chunkMatchesState (elck));
    EXPECT_DOUBLE_EQ (fresh->normalisedValue ("FlushDepth"), 0.75);

    auto cut = elck;
    cut.bytes.resize (cut.bytes.size() - 1); // its header now declares more than it holds
    // A chunk one byte short of its declared size must be rejected with a HostFailure.
    EXPECT_THROW (fresh->setChunk (cut), HostFailure);
}

TEST_F (ZelkModule, editorOpensInAWindowOfItsSizeAndCloses)
{
    // The virtual display lives for the whole test, so the editor has somewhere to open its
    // window.
    const zelk::test::VirtualDisplay display;

    const auto instance = makeInstance();
    ASSERT_TRUE (instance->openEditor());
    EXPECT_TRUE (instance->isEditorOpen());
    // A nonzero handle marks an open window; after closeEditor it returns to 0.
    EXPECT_NE (instance->editorWindow(), 0u);

    const auto [width, height] = instance->editorSize();
    EXPECT_GT (width, 100);
    EXPECT_GT (height, 100);
    instance->idle();

    instance->closeEditor();
    EXPECT_FALSE (instance->isEditorOpen());
    EXPECT_EQ (instance->editorWindow(), 0u);
}

TEST_F (ZelkModule, moduleCanUnloadOnceEveryInstanceIsGone)
{
    {
        const auto instance = makeInstance();
        // While the instance lives, canUnloadNow reports nonzero; once the scope destroys it, it
        // reports 0. This holds only if no instance from another test outlives that test.
        EXPECT_NE (module->canUnloadNow(), 0);
    }
    EXPECT_EQ (module->canUnloadNow(), 0);
}
} // namespace
