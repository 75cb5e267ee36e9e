// The effect-parameters object against the test host: its interfaces, its
// parameter operations, the bypass packet and the 'elck' state chunk.

#include "AAXTestHost.h"
#include "ControllerObjects.h"
#include "EffectTestObjects.h"
#include "ScopedHostServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
using aaxhost::TestHost;
using aaxtest::Held;
using aaxtest::TestEffect;

constexpr AAX_CTypeID kElck = 0x656C636B; // 'elck'
constexpr AAX_CTypeID kJuce = 0x6A756365; // 'juce'

// A chunk record with room for a data area of the given size.
struct ChunkBuffer
{
    // Room for the header plus the data area, filled with fill so that untouched bytes can be
    // recognised.
    explicit ChunkBuffer (std::size_t dataSize, std::uint8_t fill = 0)
        : bytes (kAAX_PlugInChunkHeaderSize + dataSize, fill)
    {
    }

    AAX_SPlugInChunk* chunk() { return reinterpret_cast<AAX_SPlugInChunk*> (bytes.data()); }
    const AAX_SPlugInChunk* chunk() const { return reinterpret_cast<const AAX_SPlugInChunk*> (bytes.data()); }
    // The data area starts right after the fixed-size header.
    const std::uint8_t* data() const { return bytes.data() + kAAX_PlugInChunkHeaderSize; }

    std::vector<std::uint8_t> bytes;
};

// The text after "Object#n." of each logged call.
std::vector<std::string> operations (const std::vector<std::string>& calls)
{
    std::vector<std::string> result;
    for (const auto& call : calls)
        result.push_back (call.substr (call.find ('.') + 1));
    return result;
}

struct EffectFixture : ::testing::Test
{
    void SetUp() override { ASSERT_EQ (effect->Initialize (host.unknown()), AAX_SUCCESS); }

    // What the host keeps after GetChunkSize and GetChunk, as a host does it.
    ChunkBuffer saveChunk()
    {
        std::uint32_t size = 0;
        // GetChunkSize has to come first, because GetChunk checks the buffer against the size
        // reported here.
        EXPECT_EQ (effect->GetChunkSize (kElck, &size), AAX_SUCCESS);
        ChunkBuffer buffer (size);
        // The host sets the id, and GetChunk leaves it as given.
        buffer.chunk()->fChunkID = kElck;
        EXPECT_EQ (effect->GetChunk (kElck, buffer.chunk()), AAX_SUCCESS);
        return buffer;
    }

    // The host's answer to a set-value request.
    void hostSets (const char* id, double value)
    {
        // UpdateParameterNormalizedValue is the path by which the host's answer changes a value.
        ASSERT_EQ (effect->UpdateParameterNormalizedValue (id, value, AAX_eUpdateSource_Unspecified), AAX_SUCCESS);
    }

    double valueOf (const char* id) const
    {
        // The -1 start value reveals a getter that writes nothing.
        double value = -1.0;
        EXPECT_EQ (effect->GetParameterNormalizedValue (id, &value), AAX_SUCCESS);
        return value;
    }

    // The packets the host received, in order.
    std::vector<aaxhost::PostedPacket> postedPackets() const
    {
        const auto calls = host.callsTo ("PostPacket");
        if (calls.empty())
            return {};
        // The packets are recorded on the controller object named in the first PostPacket entry,
        // which is found by that name.
        auto* controller =
            dynamic_cast<aaxhost::ControllerObject*> (host.find (calls[0].substr (0, calls[0].find ('.'))));
        return controller != nullptr ? controller->packets : std::vector<aaxhost::PostedPacket>();
    }

    TestHost host;
    ScopedHostServices services { host };
    Held<TestEffect> effect { new TestEffect() };
};

using AAXEffectParameters = EffectFixture;

TEST (AAXEffectParametersObject, EveryVersionOfItsInterfaceIsOnePointerAndTheEditorIDIsRefused)
{
    Held<TestEffect> effect (new TestEffect());
    void* first = nullptr;
    // Every version gives the same pointer and adds one reference.
    for (const auto& iid : { IID_IAAXEffectParametersV1, IID_IAAXEffectParametersV2, IID_IAAXEffectParametersV3,
                             IID_IAAXEffectParametersV4 })
    {
        void* out = nullptr;
        ASSERT_EQ (effect->QueryInterface (iid, &out), ACF_OK);
        first = first != nullptr ? first : out;
        EXPECT_EQ (out, first);
    }
    EXPECT_EQ (first, static_cast<AAX_IACFEffectParameters*> (effect.get()));
    // Held's reference and one per query.
    EXPECT_EQ (effect->AddRef(), 6u);
    for (int i = 0; i < 5; ++i)
        effect->Release();

    void* unknown = nullptr;
    ASSERT_EQ (effect->QueryInterface (IID_IACFUnknown, &unknown), ACF_OK);
    // The IACFUnknown query gives a pointer other than the parameters interface, and that
    // reference is released at once.
    EXPECT_NE (unknown, first);
    static_cast<IACFUnknown*> (unknown)->Release();

    // Preset to non-null to show that the refusal clears it.
    void* editor = &unknown;
    EXPECT_EQ (effect->QueryInterface (IID_IAAXEffectGUIV1, &editor), ACF_E_NOINTERFACE);
    EXPECT_EQ (editor, nullptr);
}

TEST (AAXEffectParametersObject, TheLastReleaseDeletesItAndLetsTheHostGo)
{
    TestHost host;
    const auto before = ACFLiveObjectCount.load();
    // Construction raises the live-object count by one.
    auto* effect = new TestEffect();
    EXPECT_EQ (ACFLiveObjectCount.load(), before + 1);
    effect->AddRef();
    ASSERT_EQ (effect->Initialize (host.unknown()), AAX_SUCCESS);
    EXPECT_GT (host.outstandingReferences(), 0);

    // Released without Uninitialize: the host's interfaces still go back.
    EXPECT_EQ (effect->Release(), 0u);
    // The count is back where it started, so the object was deleted.
    EXPECT_EQ (ACFLiveObjectCount.load(), before);
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}

// Nothing thrown inside Initialize reaches the host: a host without a
// component factory (the controller raises the failed query) and an
// EffectInit that throws both give a result.
TEST (AAXEffectParametersObject, InitializeTurnsWhatIsThrownIntoAResult)
{
    // parameters is the count left after the failed Initialize.
    struct Case
    {
        const char* what;
        bool refuseFactory;
        bool throwFromInit;
        AAX_Result result;
        std::int32_t parameters;
    };
    const Case cases[] = {
        { "host without a component factory", true, false, AAX_ERROR_ACF_ERROR, 0 },
        { "EffectInit throws", false, true, AAX_ERROR_UNKNOWN_EXCEPTION, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHost host;
        if (c.refuseFactory)
            host.options.refusedInterfaces = { IID_IACFComponentFactory };
        {
            Held<TestEffect> effect (new TestEffect());
            effect->throwFromInit = c.throwFromInit;
            AAX_Result result = AAX_SUCCESS;
            // Whatever happens inside must come back as a result code, never as an exception.
            EXPECT_NO_THROW (result = effect->Initialize (host.unknown()));
            EXPECT_EQ (result, c.result);

            std::int32_t count = -1;
            EXPECT_EQ (effect->GetNumberOfParameters (&count), AAX_SUCCESS);
            EXPECT_EQ (count, c.parameters);
            // Uninitialize still succeeds after a failed Initialize and gives back what was taken
            // from the host.
            EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
        }
        EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
    }
}

TEST_F (AAXEffectParameters, InitializePublishesTheParametersAndFiltersTheBypass)
{
    std::int32_t count = 0;
    EXPECT_EQ (effect->GetNumberOfParameters (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 3);

    AAX_CString bypass;
    EXPECT_EQ (effect->GetMasterBypassParameter (&bypass), AAX_SUCCESS);
    EXPECT_STREQ (bypass.Get(), "MasterBypassID");

    // Every parameter registered with the host's automation.
    EXPECT_EQ (operations (host.callsTo ("RegisterParameter")),
               (std::vector<std::string> { "RegisterParameter(\"FlushDepth\")", "RegisterParameter(\"FlushGain\")",
                                           "RegisterParameter(\"MasterBypassID\")" }));

    // The bypass parameter stays out of the chunk.
    const auto saved = saveChunk();
    // 4 marker bytes, then 24 bytes for FlushDepth and 20 for FlushGain; a bypass record would add
    // 28 more.
    EXPECT_EQ (saved.chunk()->fSize, 4 + 24 + 20);
}

TEST_F (AAXEffectParameters, AFailingEffectInitIsReturnedAndNothingIsFiltered)
{
    Held<TestEffect> failing (new TestEffect());
    failing->initResult = -20700;
    // The code EffectInit returns comes back unchanged, and the bypass is then not filtered out of
    // the chunk.
    EXPECT_EQ (failing->Initialize (host.unknown()), -20700);
    std::uint32_t size = 0;
    ASSERT_EQ (failing->GetChunkSize (kElck, &size), AAX_SUCCESS);
    // The bypass record is "d_MasterBypassID", 16 characters, padded with 4 zero bytes, plus an
    // 8-byte double: 28.
    EXPECT_EQ (size, 4u + 24 + 20 + 28); // "MasterBypassID" is in the chunk
    EXPECT_EQ (failing->Uninitialize(), AAX_SUCCESS);
}

TEST_F (AAXEffectParameters, IdentifiersIndexesAndSteps)
{
    AAX_CString id ("left over");
    EXPECT_EQ (effect->GetParameterIDFromIndex (1, &id), AAX_SUCCESS);
    EXPECT_STREQ (id.Get(), "FlushGain");
    // -1 and 3 lie outside the three indexes, and the output is cleared to empty.
    for (const std::int32_t index : { -1, 3 })
    {
        id = "left over";
        EXPECT_EQ (effect->GetParameterIDFromIndex (index, &id), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_STREQ (id.Get(), "");
    }

    std::int32_t index = 7;
    EXPECT_EQ (effect->GetParameterIndex ("MasterBypassID", &index), AAX_SUCCESS);
    EXPECT_EQ (index, 2);
    // Lookup is case-sensitive and null counts as unknown; the index is set to -1 on failure.
    for (const char* unknown : { static_cast<const char*> (nullptr), "flushgain", "Nothing" })
    {
        index = 7;
        EXPECT_EQ (effect->GetParameterIndex (unknown, &index), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (index, -1);
    }

    std::int32_t steps = 0;
    EXPECT_EQ (effect->GetParameterNumberOfSteps ("FlushGain", &steps), AAX_SUCCESS);
    EXPECT_EQ (steps, 2048);
    EXPECT_EQ (effect->GetParameterNumberOfSteps ("Nothing", &steps), AAX_ERROR_INVALID_PARAMETER_ID);

    AAX_CBoolean automatable = 7;
    EXPECT_EQ (effect->GetParameterIsAutomatable ("Nothing", &automatable), AAX_ERROR_INVALID_PARAMETER_ID);
    // The flag is cleared to 0 on failure.
    EXPECT_EQ (automatable, 0);

    AAX_IParameter* parameter = nullptr;
    EXPECT_EQ (effect->GetParameter ("FlushDepth", &parameter), AAX_SUCCESS);
    ASSERT_NE (parameter, nullptr);
    EXPECT_STREQ (parameter->Identifier(), "FlushDepth");
    EXPECT_EQ (effect->GetParameter ("Nothing", &parameter), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (parameter, nullptr);

    std::int32_t info = 9;
    // Value info is unimplemented, and the output is zeroed.
    EXPECT_EQ (effect->GetParameterValueInfo ("FlushDepth", 0, &info), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (info, 0);
}

TEST_F (AAXEffectParameters, NamesTextsDefaultsAndKinds)
{
    AAX_CString text ("left over");
    EXPECT_EQ (effect->GetParameterName ("FlushDepth", &text), AAX_SUCCESS);
    EXPECT_STREQ (text.Get(), "FlushDepth");
    // Unlike the other getters, an unknown name still succeeds, with an empty result.
    EXPECT_EQ (effect->GetParameterName ("Nothing", &text), AAX_SUCCESS);
    EXPECT_STREQ (text.Get(), "");

    EXPECT_EQ (effect->GetParameterValueString ("FlushDepth", &text, 16), AAX_SUCCESS);
    // Values are formatted with three decimals.
    EXPECT_STREQ (text.Get(), "0.500");
    EXPECT_EQ (effect->GetParameterStringFromValue ("FlushGain", 0.125, &text, 16), AAX_SUCCESS);
    EXPECT_STREQ (text.Get(), "0.125");
    EXPECT_EQ (effect->GetParameterStringFromValue ("Nothing", 0.125, &text, 16), AAX_ERROR_INVALID_PARAMETER_ID);

    double value = -1.0;
    EXPECT_EQ (effect->GetParameterValueFromString ("FlushDepth", &value, AAX_CString ("0.75")), AAX_SUCCESS);
    EXPECT_EQ (value, 0.75);
    value = -1.0;
    EXPECT_EQ (effect->GetParameterValueFromString ("FlushDepth", &value, AAX_CString ("loud")),
               AAX_ERROR_INVALID_STRING_CONVERSION);
    // A failed conversion leaves the value untouched.
    EXPECT_EQ (value, -1.0);

    EXPECT_EQ (effect->GetParameterDefaultNormalizedValue ("FlushGain", &value), AAX_SUCCESS);
    EXPECT_EQ (value, 0.25);
    EXPECT_EQ (effect->SetParameterDefaultNormalizedValue ("FlushGain", 0.5), AAX_SUCCESS);
    EXPECT_EQ (effect->GetParameterDefaultNormalizedValue ("FlushGain", &value), AAX_SUCCESS);
    EXPECT_EQ (value, 0.5);
    EXPECT_EQ (valueOf ("FlushGain"), 0.25); // the value itself stays

    AAX_EParameterType type = AAX_eParameterType_Discrete;
    EXPECT_EQ (effect->GetParameterType ("FlushDepth", &type), AAX_SUCCESS);
    EXPECT_EQ (type, AAX_eParameterType_Continuous);
    std::int32_t orientation = -1;
    EXPECT_EQ (effect->GetParameterOrientation ("FlushDepth", &orientation), AAX_SUCCESS);
    EXPECT_EQ (orientation, 0);
    AAX_CBoolean automatable = 0;
    EXPECT_EQ (effect->GetParameterIsAutomatable ("FlushDepth", &automatable), AAX_SUCCESS);
    EXPECT_EQ (automatable, 1);

    // Unknown and null ids are rejected alike by every call in this loop.
    for (const char* unknown : { "Nothing", static_cast<const char*> (nullptr) })
    {
        EXPECT_EQ (effect->GetParameterType (unknown, &type), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (effect->GetParameterOrientation (unknown, &orientation), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (effect->GetParameterDefaultNormalizedValue (unknown, &value), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (effect->TouchParameter (unknown), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (effect->ReleaseParameter (unknown), AAX_ERROR_INVALID_PARAMETER_ID);
    }
}

TEST_F (AAXEffectParameters, AChangeIsARequestThatLandsWhenTheHostAnswers)
{
    host.clearCalls();
    // A set becomes a touch, a set-value request and a release sent to the host's automation; the
    // value stays until the host answers.
    EXPECT_EQ (effect->SetParameterNormalizedValue ("FlushDepth", 0.75), AAX_SUCCESS);
    EXPECT_EQ (
        operations (host.callsOf ("AutomationDelegate")),
        (std::vector<std::string> { "PostTouchRequest(\"FlushDepth\")", "PostSetValueRequest(\"FlushDepth\", 0.75)",
                                    "PostReleaseRequest(\"FlushDepth\")" }));
    EXPECT_EQ (valueOf ("FlushDepth"), 0.5);

    hostSets ("FlushDepth", 0.75);
    EXPECT_EQ (valueOf ("FlushDepth"), 0.75);

    // A relative change is clamped to the range.
    host.clearCalls();
    // 0.75 + 0.5 = 1.25, which is requested as 1 after clamping.
    EXPECT_EQ (effect->SetParameterNormalizedRelative ("FlushDepth", 0.5), AAX_SUCCESS);
    EXPECT_EQ (operations (host.callsTo ("PostSetValueRequest")),
               (std::vector<std::string> { "PostSetValueRequest(\"FlushDepth\", 1)" }));
    // The update applies directly: 0.75 - 2.0 = -1.25, clamped to 0.
    EXPECT_EQ (effect->UpdateParameterNormalizedRelative ("FlushDepth", -2.0), AAX_SUCCESS);
    EXPECT_EQ (valueOf ("FlushDepth"), 0.0);
    EXPECT_EQ (effect->SetParameterNormalizedRelative ("Nothing", 0.1), AAX_ERROR_INVALID_PARAMETER_ID);
}

TEST_F (AAXEffectParameters, ChangesAreCountedOnlyWhenTheValueMoves)
{
    std::int32_t changes = -1;
    EXPECT_EQ (effect->GetNumberOfChanges (&changes), AAX_SUCCESS);
    EXPECT_EQ (changes, 0);

    hostSets ("FlushDepth", 0.5); // the value it has
    EXPECT_EQ (effect->changes(), 0);
    hostSets ("FlushDepth", 0.6);
    EXPECT_EQ (effect->changes(), 1);
    // NaN compares unequal to 0.6, so it counts as a move.
    hostSets ("FlushDepth", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (effect->changes(), 2);
    // An unknown id fails and is not counted.
    EXPECT_EQ (effect->UpdateParameterNormalizedValue ("Nothing", 0.1, AAX_eUpdateSource_Unspecified),
               AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (effect->GetNumberOfChanges (&changes), AAX_SUCCESS);
    EXPECT_EQ (changes, 2);
}

TEST_F (AAXEffectParameters, TheBypassPacketGoesToField3CarryingTheValue)
{
    // Created dirty: the host receives it once after set-up.
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    // The second call finds nothing dirty and posts nothing.
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    auto packets = postedPackets();
    ASSERT_EQ (packets.size(), 1u);
    EXPECT_EQ (packets[0].field, aaxtest::kBypassField);
    const float off = 0.0f;
    // The payload holds the raw 4 bytes of the float 0.0 in host byte order.
    EXPECT_EQ (packets[0].payload, std::vector<std::uint8_t> (reinterpret_cast<const std::uint8_t*> (&off),
                                                              reinterpret_cast<const std::uint8_t*> (&off) + 4));

    hostSets ("MasterBypassID", 1.0);
    hostSets ("FlushDepth", 0.9); // feeds no packet
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    packets = postedPackets();
    ASSERT_EQ (packets.size(), 2u);
    // The new packet goes to field 3 and carries 1.0.
    EXPECT_EQ (packets[1].field, 3);
    ASSERT_EQ (packets[1].payload.size(), 4u);
    float on = 0.0f;
    std::memcpy (&on, packets[1].payload.data(), 4);
    EXPECT_EQ (on, 1.0f);

    // The same value again changes nothing, but the packet still goes out.
    hostSets ("MasterBypassID", 1.0);
    // Posting follows the host's set, not a change in value: a third packet goes out.
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_EQ (postedPackets().size(), 3u);
}

TEST_F (AAXEffectParameters, ChunkIDsAndSizes)
{
    std::int32_t chunks = 0;
    EXPECT_EQ (effect->GetNumberOfChunks (&chunks), AAX_SUCCESS);
    EXPECT_EQ (chunks, 1);

    AAX_CTypeID id = 0;
    EXPECT_EQ (effect->GetChunkIDFromIndex (0, &id), AAX_SUCCESS);
    EXPECT_EQ (id, kElck);
    id = 77;
    // Index 1 is past the only chunk, and the id is zeroed.
    EXPECT_EQ (effect->GetChunkIDFromIndex (1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ (id, 0u);

    std::uint32_t size = 77;
    // The effect keeps no 'juce' chunk, and the size is zeroed.
    EXPECT_EQ (effect->GetChunkSize (kJuce, &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ (size, 0u);
    EXPECT_EQ (effect->GetChunkSize (kElck, &size), AAX_SUCCESS);
    // 4 + 24 + 20 = 48.
    EXPECT_EQ (size, 48u);
}

TEST_F (AAXEffectParameters, GetChunkWritesTheHeaderAndTheRecords)
{
    const auto saved = saveChunk();
    const auto* chunk = reinterpret_cast<const AAX_SPlugInChunk*> (saved.bytes.data());
    EXPECT_EQ (chunk->fSize, 48);
    EXPECT_EQ (chunk->fVersion, -1);
    EXPECT_EQ (chunk->fChunkID, kElck); // left as the host gave it
    // All 32 bytes of the name are compared, so everything after the text must be zero.
    char name[32] = "Complete Controls State";
    EXPECT_EQ (std::memcmp (chunk->fName, name, sizeof (name)), 0);

    // Each record is "d_" plus the identifier, zero-padded to a multiple of 4 with at least one
    // zero, then the value as a big-endian double. For FlushDepth that is 12 characters, 4 zeros
    // and 8 bytes: 24.
    const std::vector<std::uint8_t> expected {
        0x01, 0x01, 0x01, 0x01, // marker
        'd',  '_',  'F',  'l',  'u', 's', 'h', 'D', 'e', 'p', 't', 'h', 0, 0, 0, 0, // "FlushDepth"
        0x3F, 0xE0, 0,    0,    0,   0,   0,   0, // 0.5
        'd',  '_',  'F',  'l',  'u', 's', 'h', 'G', 'a', 'i', 'n', 0, // "FlushGain"
        0x3F, 0xD0, 0,    0,    0,   0,   0,   0, // 0.25
    };
    EXPECT_EQ (std::vector<std::uint8_t> (saved.data(), saved.data() + 48), expected);
}

TEST_F (AAXEffectParameters, GetChunkNeedsTheSizeFirstAndUnchangedParameters)
{
    // Without a size the host cannot have allocated the right room: nothing is written.
    ChunkBuffer untouched (48, 0xAB);
    EXPECT_EQ (effect->GetChunk (kElck, untouched.chunk()), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ (untouched.bytes, std::vector<std::uint8_t> (untouched.bytes.size(), 0xAB));

    std::uint32_t size = 0;
    ASSERT_EQ (effect->GetChunkSize (kElck, &size), AAX_SUCCESS);
    ChunkBuffer buffer (size);

    // A new value keeps the size.
    hostSets ("FlushGain", 1.0);
    EXPECT_EQ (effect->GetChunk (kElck, buffer.chunk()), AAX_SUCCESS);

    // A parameter that appears in between changes it.
    effect->addParameter ({ "FlushRate", 0.1f, 128 });
    ChunkBuffer unchanged (size, 0xAB);
    // The old size no longer matches, so nothing is written and the bytes stay 0xAB.
    EXPECT_EQ (effect->GetChunk (kElck, unchanged.chunk()), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ (unchanged.bytes, std::vector<std::uint8_t> (unchanged.bytes.size(), 0xAB));

    // A foreign id is rejected before any size check.
    EXPECT_EQ (effect->GetChunk (kJuce, buffer.chunk()), AAX_ERROR_INVALID_CHUNK_ID);
}

TEST_F (AAXEffectParameters, SetChunkRequestsTheSavedValues)
{
    const auto saved = saveChunk();
    hostSets ("FlushDepth", 0.125);
    hostSets ("FlushGain", 0.875);
    hostSets ("MasterBypassID", 1.0);

    host.clearCalls();
    // Only the saved records are requested; the bypass is not in the chunk, so no request is sent
    // for it.
    EXPECT_EQ (effect->SetChunk (kElck, saved.chunk()), AAX_SUCCESS);
    EXPECT_EQ (operations (host.callsTo ("PostSetValueRequest")),
               (std::vector<std::string> { "PostSetValueRequest(\"FlushDepth\", 0.5)",
                                           "PostSetValueRequest(\"FlushGain\", 0.25)" }));
    // Nothing changes until the host answers.
    EXPECT_EQ (valueOf ("FlushDepth"), 0.125);
    hostSets ("FlushDepth", 0.5);
    hostSets ("FlushGain", 0.25);
    // The filtered bypass kept its value.
    EXPECT_EQ (valueOf ("MasterBypassID"), 1.0);

    AAX_CBoolean equal = 0;
    // Once the host has answered, the active state matches the saved chunk.
    EXPECT_EQ (effect->CompareActiveChunk (saved.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ (equal, 1);
}

TEST_F (AAXEffectParameters, SetChunkWithoutTheMarkerOrOfAnotherIDRestoresNothing)
{
    auto saved = saveChunk();
    // The first data byte is the marker. Changing it lets SetChunk succeed while restoring
    // nothing.
    saved.bytes[kAAX_PlugInChunkHeaderSize] = 0x02;
    host.clearCalls();
    EXPECT_EQ (effect->SetChunk (kElck, saved.chunk()), AAX_SUCCESS);
    EXPECT_EQ (effect->SetChunk (kJuce, saved.chunk()), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_TRUE (host.callsTo ("PostSetValueRequest").empty());
}

// A chunk from outside whose stored value is not a number, or infinite, or far
// beyond any float: the first two leave the parameter as it was, the last is
// held at the parameter's end.
TEST_F (AAXEffectParameters, SetChunkSkipsNonFiniteValuesAndClampsHugeOnes)
{
    struct Case
    {
        double stored;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        { std::numeric_limits<double>::quiet_NaN(), { "PostSetValueRequest(\"FlushGain\", 0.75)" } },
        { std::numeric_limits<double>::infinity(), { "PostSetValueRequest(\"FlushGain\", 0.75)" } },
        { -std::numeric_limits<double>::infinity(), { "PostSetValueRequest(\"FlushGain\", 0.75)" } },
        { 1.0e300, { "PostSetValueRequest(\"FlushDepth\", 1)", "PostSetValueRequest(\"FlushGain\", 0.75)" } },
        { -1.0e300, { "PostSetValueRequest(\"FlushDepth\", 0)", "PostSetValueRequest(\"FlushGain\", 0.75)" } },
    };

    for (const auto& c : cases)
    {
        // The chunk is built with the library's parser, the same layout the effect writes, holding
        // any value for FlushDepth.
        AAX_CChunkDataParser parser;
        parser.PutDouble ("FlushDepth", c.stored);
        parser.PutDouble ("FlushGain", 0.75);
        ChunkBuffer chunk (static_cast<std::size_t> (parser.ComputeChunkSize()));
        chunk.chunk()->fChunkID = kElck;
        ASSERT_EQ (parser.GetChunkData (chunk.chunk()), AAX_SUCCESS);

        host.clearCalls();
        EXPECT_EQ (effect->SetChunk (kElck, chunk.chunk()), AAX_SUCCESS);
        EXPECT_EQ (operations (host.callsTo ("PostSetValueRequest")), c.requests) << c.stored;
        // FlushDepth stays at 0.5, because requests alone change nothing.
        EXPECT_EQ (valueOf ("FlushDepth"), 0.5) << c.stored;

        AAX_CBoolean equal = 1;
        EXPECT_EQ (effect->CompareActiveChunk (chunk.chunk(), &equal), AAX_SUCCESS);
        // The stored FlushGain of 0.75 differs from the active 0.25 in every row, so the
        // comparison is unequal each time.
        EXPECT_EQ (equal, 0) << c.stored;
    }
}

TEST_F (AAXEffectParameters, CompareActiveChunk)
{
    auto saved = saveChunk();
    AAX_CBoolean equal = 0;
    EXPECT_EQ (effect->CompareActiveChunk (saved.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ (equal, 1);

    // The bypass is not compared.
    hostSets ("MasterBypassID", 1.0);
    EXPECT_EQ (effect->CompareActiveChunk (saved.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ (equal, 1);

    hostSets ("FlushGain", 0.3);
    EXPECT_EQ (effect->CompareActiveChunk (saved.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ (equal, 0);
    // Restored, so the next comparison differs only by the shortened chunk.
    hostSets ("FlushGain", 0.25);

    // A chunk that lacks a parameter's record: cut after the first record.
    auto shortened = saved;
    // 4 + 24 keeps the marker and the FlushDepth record only.
    shortened.chunk()->fSize = 4 + 24;
    EXPECT_EQ (effect->CompareActiveChunk (shortened.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ (equal, 0);

    // The framework's own chunk is always equal, whatever it holds.
    ChunkBuffer other (8, 0xEE);
    other.chunk()->fSize = 8;
    other.chunk()->fChunkID = kJuce;
    equal = 0;
    EXPECT_EQ (effect->CompareActiveChunk (other.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ (equal, 1);
}

TEST_F (AAXEffectParameters, PreviewNotificationWithoutAPreviewParameterChangesNothing)
{
    host.clearCalls();
    const std::int32_t previewing = 1;
    // Without a preview parameter the notification causes no host call, and null data with size 0
    // is accepted as well.
    EXPECT_EQ (effect->NotificationReceived (0x41535076 /* 'ASPv' */, &previewing, sizeof (previewing)), AAX_SUCCESS);
    EXPECT_TRUE (host.calls().empty());
    EXPECT_EQ (effect->NotificationReceived (0x41535076, nullptr, 0), AAX_SUCCESS);
}

TEST_F (AAXEffectParameters, UninitializeDeletesTheParametersAndReleasesTheHost)
{
    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    std::int32_t count = -1;
    EXPECT_EQ (effect->GetNumberOfParameters (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 0);
    // One UnregisterParameter per parameter.
    EXPECT_EQ (operations (host.callsTo ("UnregisterParameter")).size(), 3u);
    // Only the module's host services are still held.
    for (const auto& object : host.referencedObjects())
        EXPECT_EQ (object.rfind ("HostServices#", 0), 0u) << object;
    EXPECT_EQ (effect->Controller(), nullptr);

    // A dirty packet has no parameter and no host left to go to.
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_TRUE (host.callsTo ("PostPacket").empty());
    // One that needs no parameter finds no controller instead of a deleted one.
    effect->addConstantPacket (9);
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_ERROR_NULL_OBJECT);
    EXPECT_TRUE (host.callsTo ("PostPacket").empty());
}

// A host that initialises an instance again: the parameters move to the new
// automation wrapper instead of keeping the deleted one.
TEST_F (AAXEffectParameters, ASecondInitializeMovesTheParametersToTheNewHostWrappers)
{
    // A second Initialize on an instance the fixture has already initialised.
    ASSERT_EQ (effect->Initialize (host.unknown()), AAX_SUCCESS);
    std::int32_t count = -1;
    EXPECT_EQ (effect->GetNumberOfParameters (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 3);

    host.clearCalls();
    EXPECT_EQ (effect->SetParameterNormalizedValue ("FlushDepth", 0.75), AAX_SUCCESS);
    EXPECT_EQ (operations (host.callsTo ("PostSetValueRequest")),
               std::vector<std::string> { "PostSetValueRequest(\"FlushDepth\", 0.75)" });

    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (operations (host.callsTo ("UnregisterParameter")).size(), 3u);
    // rfind at position 0 tests for the prefix, so every remaining object must be a HostServices
    // object.
    for (const auto& object : host.referencedObjects())
        EXPECT_EQ (object.rfind ("HostServices#", 0), 0u) << object;
}

TEST_F (AAXEffectParameters, ResetFieldDataZeroesTheField)
{
    std::vector<std::uint8_t> field (16, 0xCD);
    // The whole field is zeroed, whatever the field index.
    EXPECT_EQ (effect->ResetFieldData (5, field.data(), 16), AAX_SUCCESS);
    EXPECT_EQ (field, std::vector<std::uint8_t> (16, 0));
}

TEST_F (AAXEffectParameters, APageTableOfTheHostIsLeftToThePlugIn)
{
    // A null page table is accepted; a real one is reported unimplemented.
    EXPECT_EQ (effect->UpdatePageTable (0, 8, host.unknown(), nullptr), AAX_SUCCESS);
    EXPECT_EQ (effect->UpdatePageTable (0, 8, host.unknown(), host.pageTable()), AAX_ERROR_UNIMPLEMENTED);
}
} // namespace

namespace
{
// What the effect saves it can restore: a controls chunk larger than the
// parser reads back is refused when the host asks for its size, and GetChunk
// then writes nothing.
TEST (AAXEffectParametersLimits, AChunkTooLargeToReadBackIsNotSaved)
{
    TestHost host;
    ScopedHostServices services { host };
    Held<TestEffect> effect (new TestEffect());

    // Identifiers of 31 characters, the longest a parameter keeps, make
    // records of 44 bytes; one parameter more than fits in the largest chunk
    // the parser reads.
    constexpr std::size_t recordSize = 44;
    std::vector<std::string> ids;
    // Each id is 24 'p's plus a 7-digit number, 31 characters; "d_" plus 31 is 33, padded to 36,
    // plus 8 bytes makes 44. The loop runs (kMaxChunkDataSize - 4) / 44 + 1 times, one more than
    // fits after the 4-byte marker.
    for (std::size_t i = 0; i <= ((std::size_t) AAX_CChunkDataParser::kMaxChunkDataSize - 4) / recordSize; ++i)
        ids.push_back (std::string (24, 'p') + std::to_string (1000000 + i));
    effect->specs.clear();
    // The c_str pointers stay valid because ids is not changed again for the rest of the test.
    for (const auto& id : ids)
        effect->specs.push_back ({ id.c_str(), 0.5f, 2 });
    ASSERT_EQ (effect->Initialize (host.unknown()), AAX_SUCCESS);

    std::uint32_t size = 77;
    // The oversized chunk is refused at the size query.
    EXPECT_EQ (effect->GetChunkSize (kElck, &size), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    ChunkBuffer buffer ((std::size_t) AAX_CChunkDataParser::kMaxChunkDataSize + 4096, 0xee);
    // The -7 sentinel and the 0xee fill show that neither the header nor the data is written.
    buffer.chunk()->fSize = -7;
    EXPECT_EQ (effect->GetChunk (kElck, buffer.chunk()), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ (buffer.chunk()->fSize, -7);
    EXPECT_EQ (buffer.data()[0], 0xee);

    // Without the last parameter the chunk fits, and is saved.
    effect->Uninitialize();
    // Dropping the last spec brings the records back within the parser's limit.
    effect->specs.pop_back();
    ASSERT_EQ (effect->Initialize (host.unknown()), AAX_SUCCESS);
    EXPECT_EQ (effect->GetChunkSize (kElck, &size), AAX_SUCCESS);
    EXPECT_LE (size, (std::uint32_t) AAX_CChunkDataParser::kMaxChunkDataSize);
}
} // namespace
