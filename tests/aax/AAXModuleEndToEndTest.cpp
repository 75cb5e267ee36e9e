// Zelk.aaxdll end to end in the test host: registration, the published
// parameters, changes as requests, the state chunks and unloading.

#include "ZelkModuleFixture.h"

#include <algorithm>
#include <cstring>

namespace
{
using aaxtest::kElckChunk;
using aaxtest::kJuceChunk;
using aaxtest::ZelkModule;

// The text after "Object#n." of each logged call.
std::vector<std::string> operations (const std::vector<std::string>& calls)
{
    std::vector<std::string> result;
    for (const auto& call : calls)
        result.push_back (call.substr (call.find ('.') + 1));
    return result;
}

TEST_F (ZelkModule, RegistrationDescribesTheEffectWithItsNamesAndVersion)
{
    const auto& effects = plugin->effects();
    ASSERT_EQ (effects.size(), 1u);
    EXPECT_EQ (effects[0].id, "com.Norvask.Zelk");
    EXPECT_EQ (effects[0].names, std::vector<std::string> { "Zelk" });

    const auto& host = plugin->testHost();
    EXPECT_EQ (operations (host.callsTo ("SetManufacturerName")),
               std::vector<std::string> { "SetManufacturerName(\"Norvask\")" });
    EXPECT_EQ (operations (host.callsTo ("AddPackageName")),
               (std::vector<std::string> { "AddPackageName(\"Zelk\")", "AddPackageName(\"Zelk\")" }));
    EXPECT_EQ (operations (host.callsTo ("SetPackageVersion")),
               std::vector<std::string> { "SetPackageVersion(65792)" }); // 0x00010100
    EXPECT_EQ (operations (host.callsTo ("AddCategory")), std::vector<std::string> { "AddCategory(2)" });
    EXPECT_TRUE (host.traces().empty()) << host.traces().front().text;
}

TEST_F (ZelkModule, TheInstancePublishesTheFourteenParametersThenTheBypass)
{
    const auto instance = newInstance();
    auto expected = aaxtest::zelkParameterIDs();
    expected.emplace_back ("MasterBypassID");
    EXPECT_EQ (instance->parameterIDs(), expected);
    EXPECT_EQ (instance->masterBypassID(), "MasterBypassID");
    EXPECT_EQ (instance->parameterName ("MasterBypassID"), "Master Bypass");

    // Every parameter is registered with the host's automation.
    std::vector<std::string> registered;
    for (const auto& call : operations (plugin->testHost().callsTo ("RegisterParameter")))
        registered.push_back (call.substr (call.find ('"') + 1, call.rfind ('"') - call.find ('"') - 1));
    EXPECT_EQ (registered, expected);
}

TEST_F (ZelkModule, AChangeFromThePlugInSideIsARequestThatLandsWhenTheHostAnswers)
{
    const auto instance = newInstance();
    const auto before = instance->getChunk (kElckChunk);

    instance->requestParameter ("FlushDepth", 0.25);
    EXPECT_EQ (instance->pendingRequests(),
               (std::vector<std::string> { "Touch(FlushDepth)", "Set(FlushDepth, 0.25)", "Release(FlushDepth)" }));
    // The host has not answered: its state still holds the old value.
    EXPECT_TRUE (instance->chunkMatchesState (before));

    instance->answerRequests();
    EXPECT_TRUE (instance->pendingRequests().empty());
    EXPECT_FALSE (instance->chunkMatchesState (before));
    EXPECT_EQ (instance->normalisedValue ("FlushDepth"), 0.25);
}

TEST_F (ZelkModule, TheDefaultControlsChunkIs444BytesAndRestoresIntoAFreshInstance)
{
    auto instance = newInstance();
    const auto defaults = instance->getChunk (kElckChunk);
    EXPECT_EQ (defaults.bytes.size(), 444u);
    EXPECT_EQ (defaults.data().size(), 388u);

    // The chunks a host asks for: the controls first, then the framework's.
    EXPECT_EQ (instance->chunkIDs(), (std::vector<AAX_CTypeID> { kElckChunk, kJuceChunk }));

    instance->setParameter ("FlushDepth", 0.75);
    instance->setParameter ("MidHighCrossoverFreq", 0.5);
    const auto changed = instance->getChunk (kElckChunk);
    EXPECT_EQ (changed.bytes.size(), 444u);
    instance.reset();

    const auto fresh = newInstance();
    EXPECT_TRUE (fresh->chunkMatchesState (defaults));
    EXPECT_FALSE (fresh->chunkMatchesState (changed));
    fresh->setChunk (changed);
    fresh->answerRequests();
    EXPECT_TRUE (fresh->chunkMatchesState (changed));
    EXPECT_EQ (fresh->normalisedValue ("FlushDepth"), 0.75);
    EXPECT_EQ (fresh->normalisedValue ("MidHighCrossoverFreq"), 0.5);
}

TEST_F (ZelkModule, TheFrameworkChunkCarriesTheProcessorState)
{
    auto instance = newInstance();
    instance->setParameter ("FlushRate", 0.625);
    const auto rate = instance->normalisedValue ("FlushRate"); // on the parameter's own steps
    const auto state = instance->getChunk (kJuceChunk);
    ASSERT_GT (state.data().size(), 8u);
    instance.reset();

    const auto fresh = newInstance();
    const auto defaultRate = fresh->normalisedValue ("FlushRate");
    EXPECT_NE (defaultRate, rate);
    fresh->setChunk (state);
    EXPECT_EQ (fresh->normalisedValue ("FlushRate"), rate);
    // The host's own copy follows once it answers.
    fresh->answerRequests();
    EXPECT_EQ (fresh->normalisedValue ("FlushRate"), rate);
}

TEST_F (ZelkModule, NothingIsLeftOnceEverythingIsReleased)
{
    {
        const auto instance = newInstance();
        EXPECT_NE (plugin->canUnloadNow(), 0);
    }
    EXPECT_EQ (plugin->canUnloadNow(), 0);
}
} // namespace
