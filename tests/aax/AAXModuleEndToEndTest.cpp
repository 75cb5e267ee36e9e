// Zelk.aaxdll end to end in the test host: registration, the published
// parameters, changes as requests, the state chunks and unloading.

#include "ZelkModuleFixture.h"

#include "AAXTestHost.h"
#include "ComponentDescriptorObject.h"
#include "DescriptionObjects.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
using aaxtest::kElckChunk;
using aaxtest::kJuceChunk;
using aaxtest::ZelkModule;

// A four-character code as AAX writes it: the first character in the most
// significant byte.
AAX_CPropertyValue fourCharacters (const char (&text)[5])
{
    return static_cast<AAX_CPropertyValue> (
        (std::uint32_t) (unsigned char) text[0] << 24 | (std::uint32_t) (unsigned char) text[1] << 16
        | (std::uint32_t) (unsigned char) text[2] << 8 | (std::uint32_t) (unsigned char) text[3]);
}

// Starts Zelk.aaxdll in a test host that `prepare` has set up, registers it
// (with the host's unknown, or with null) and shuts it down again; reports the
// registration's result, what it left in the out-pointer, the references it
// still holds on host objects and ACFCanUnloadNow's answer.
std::string registrationReport (void (*prepare) (aaxhost::TestHost&), bool nullHost)
{
    aaxhost::AAXModule module (ZELK_AAX_MODULE);
    if (! module.isLoaded())
        return "cannot load " + std::string (ZELK_AAX_MODULE) + ": " + module.error();

    aaxhost::TestHost host;
    prepare (host);
    if (const auto startup = module.startup (host.unknown()); startup != 0)
        return "startup gave " + std::to_string (startup);

    // Whatever the host left in the out-pointer must be replaced.
    auto* definition = reinterpret_cast<IACFPluginDefinition*> (&host);
    const auto result = module.registerPlugin (nullHost ? nullptr : host.unknown(), &definition);
    const auto shutdown = module.shutdown (host.unknown());
    return "registration gave " + std::to_string (result) + ", definition "
           + (definition == nullptr ? "null" : "not null") + ", references "
           + std::to_string (host.outstandingReferences() + (shutdown != 0 ? 1000 : 0)) + ", unload "
           + std::to_string (module.canUnloadNow (nullptr));
}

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

    // The properties every render callback is registered with: the identity
    // of maker and product first.
    struct Property
    {
        AAX_EProperty id;
        AAX_CPropertyValue value;
    };
    const Property properties[] = {
        { AAX_eProperty_ManufacturerID, fourCharacters ("NVK9") },
        { AAX_eProperty_ProductID, fourCharacters ("Zelk") },
        { AAX_eProperty_CanBypass, 1 },
        { AAX_eProperty_Constraint_MultiMonoSupport, 1 },
        { AAX_eProperty_ObservesTransportState, 1 },
    };
    ASSERT_FALSE (effects[0].descriptor->components.empty());
    for (const auto* component : effects[0].descriptor->components)
    {
        ASSERT_EQ (component->processProcedures.size(), 1u);
        const auto& procedure = component->processProcedures[0];
        for (const auto& property : properties)
        {
            const auto found = procedure.properties.find (property.id);
            ASSERT_NE (found, procedure.properties.end()) << "property " << property.id;
            EXPECT_EQ (found->second, property.value) << "property " << property.id;
        }
    }
}

// A host that lacks the services registration needs gets an error from
// ACFRegisterPlugin, never a crash: no component factory, no collection
// object, no host unknown at all.
TEST (ZelkModuleRegistration, AHostWithoutTheServicesItNeedsGetsAnErrorNotACrash)
{
    struct Case
    {
        const char* what;
        void (*prepare) (aaxhost::TestHost&);
        bool nullHost;
    };
    const Case cases[] = {
        { "no component factory",
          [] (aaxhost::TestHost& host) { host.options.refusedInterfaces = { IID_IACFComponentFactory }; }, false },
        { "no collection",
          [] (aaxhost::TestHost& host) { host.options.failingClasses = { AAXCompatibleClassID_Collection }; }, false },
        { "no host unknown", [] (aaxhost::TestHost&) {}, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const std::string expected = "registration gave -20004, definition null, references 0, unload 0";
        // In a child process where the platform has one, so a module that
        // crashes fails this case alone.
#if GTEST_HAS_DEATH_TEST && ! defined(_WIN32)
        EXPECT_EXIT (
            {
                std::fputs ((registrationReport (c.prepare, c.nullHost) + "\n").c_str(), stderr);
                std::fflush (stderr);
                std::_Exit (0);
            },
            ::testing::ExitedWithCode (0), expected);
#else
        EXPECT_EQ (registrationReport (c.prepare, c.nullHost), expected);
#endif
    }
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

// A host whose component factory cannot be had while an instance starts:
// Initialize answers with an error instead of throwing into the host.
TEST_F (ZelkModule, AnInstanceWhoseHostHasNoFactoryFailsToInitializeWithAResult)
{
    plugin->testHost().options.refusedInterfaces = { IID_IACFComponentFactory };
    std::string failure;
    try
    {
        newInstance();
        failure = "the instance started";
    }
    catch (const aaxhost::HostFailure& e)
    {
        failure = e.what();
    }
    catch (...)
    {
        failure = "something other than a result reached the host";
    }
    EXPECT_EQ (failure, "Initialize gave " + std::to_string (AAX_ERROR_ACF_ERROR));
    plugin->testHost().options.refusedInterfaces.clear();

    // The module is still usable.
    EXPECT_EQ (newInstance()->parameterIDs().size(), 15u);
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
