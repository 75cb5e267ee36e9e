// The module's exports and registration, end to end: a real module loaded
// with dlopen and driven by the test host.

#include "AAXModule.h"
#include "AAXTestHost.h"
#include "AAX_Errors.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using aaxhost::AAXModule;
using aaxhost::TestHost;

// Each test gets its own loaded test module and a fresh host, so the calls, traces and references
// one test leaves behind never show up in another.
struct ModuleFixture : ::testing::Test
{
    // An assertion here stops the test body from running at all, and the loader's error text is
    // printed with the failure.
    void SetUp() override { ASSERT_TRUE (module.isLoaded()) << module.error(); }
    void TearDown() override
    {
        // Shutting down with a null host still has to drop every service the module kept from its
        // startup. Only then can the reference check that follows catch a leak left by the test
        // body.
        module.shutdown (nullptr);
        EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
    }

    AAXModule module { ZELK_AAX_TEST_MODULE };
    TestHost host;
};

// These entry points need no startup. The SDK version must match the constant exactly. The class
// factory and component registration both hand back null, and with nothing created the module
// reports it can unload.
TEST_F (ModuleFixture, SdkVersionClassFactoryAndComponents)
{
    acfUInt64 version = 0;
    EXPECT_EQ (module.getSDKVersion (&version), 0);
    EXPECT_EQ (version, 0x00000204013449E0ull);

    // A non-null sentinel sits in each out-pointer, so the test can see the module overwrite it
    // with null.
    int marker = 0;
    void* factory = &marker;
    EXPECT_EQ (module.getClassFactory (host.unknown(), IID_IACFUnknown, IID_IACFUnknown, &factory),
               AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (factory, nullptr);

    auto* component = reinterpret_cast<IACFComponentDefinition*> (&marker);
    EXPECT_EQ (module.registerComponent (host.unknown(), 0, &component), 0);
    EXPECT_EQ (component, nullptr);
    EXPECT_EQ (module.canUnloadNow (nullptr), 0);
}

// Three CreateInstance calls are the services the first startup makes. A second startup with the
// same host must reuse them, and a startup with null must release them all.
TEST_F (ModuleFixture, StartupTwiceKeepsTheFirstServices)
{
    EXPECT_EQ (module.startup (host.unknown()), 0);
    EXPECT_EQ (host.callsTo ("CreateInstance").size(), 3u);
    EXPECT_EQ (module.startup (host.unknown()), 0);
    EXPECT_EQ (host.callsTo ("CreateInstance").size(), 3u);
    EXPECT_GT (host.outstandingReferences(), 0);
    EXPECT_EQ (module.startup (nullptr), 0);
    EXPECT_EQ (host.outstandingReferences(), 0);
}

// With no services ever made, neither call may reach the host: its call log stays empty, even when
// shutdown is given the host's unknown.
TEST_F (ModuleFixture, StartupWithNullAndShutdownWithoutServices)
{
    EXPECT_EQ (module.startup (nullptr), 0);
    EXPECT_EQ (module.shutdown (nullptr), 0);
    EXPECT_EQ (module.shutdown (host.unknown()), 0);
    EXPECT_TRUE (host.calls().empty());
}

// A factory that answers null makes startup fail with ACF_E_UNEXPECTED.
TEST_F (ModuleFixture, StartupWithANullFactoryIsUnexpectedAndLeavesNoServices)
{
    host.options.nullFactory = true;
    EXPECT_EQ (module.startup (host.unknown()), ACF_E_UNEXPECTED);
    host.options.nullFactory = false;
    // No services were kept, so the next startup makes them.
    EXPECT_EQ (module.startup (host.unknown()), 0);
    // The count is three again, not zero: the failed startup kept nothing, so this one makes the
    // full set.
    EXPECT_EQ (host.callsTo ("CreateInstance").size(), 3u);
}

// Objects are numbered in the order the host creates them. HostServices 1 to 3 come from startup,
// the collection is #4 and the effect descriptor is #5.
TEST_F (ModuleFixture, RegistrationReachesTheCollectionInOrder)
{
    ASSERT_EQ (module.startup (host.unknown()), 0);
    // Clearing the log after startup leaves only the calls that registration makes.
    host.clearCalls();

    IACFPluginDefinition* definition = nullptr;
    EXPECT_EQ (module.registerPlugin (host.unknown(), &definition), 0);
    ASSERT_NE (definition, nullptr);
    // The definition handed back is the collection itself, obtained through the final
    // QueryInterface in the expected list.
    EXPECT_EQ (host.describe (definition), "Collection#4");

    const std::vector<std::string> expected {
        "Collection#4.AddEffect(\"com.Norvask.Zelk\", EffectDescriptor#5)",
        "Collection#4.SetManufacturerName(\"Norvask\")",
        "Collection#4.AddPackageName(\"Zelk\")",
        "Collection#4.AddPackageName(\"Zelk\")",
        "Collection#4.SetPackageVersion(65792)",
        "Collection#4.QueryInterface(IID_IACFPluginDefinition)",
    };
    std::vector<std::string> collectionCalls;
    // Queries for the collection's own interface are dropped here. The comparison then covers only
    // the description calls and their order, however often the module asks for that interface.
    for (const auto& call : host.callsOf ("Collection#4."))
        if (call != "Collection#4.QueryInterface(IID_IAAXCollectionV1)")
            collectionCalls.push_back (call);
    EXPECT_EQ (collectionCalls, expected);
    EXPECT_EQ (host.callsTo ("AcquireFeatureProperties").size(), 1u);
    EXPECT_EQ (host.callsTo ("AddName").back(), "EffectDescriptor#5.AddName(\"Zelk\")");
    EXPECT_TRUE (host.traces().empty());

    // Only the definition handed back is still referenced.
    EXPECT_EQ (host.referencedObjects(), std::vector<std::string> ({ "HostServices#1=1", "HostServices#2=1",
                                                                     "HostServices#3=1", "Collection#4=1" }));
    // Without this release, Collection#4=1 would still be referenced and TearDown's zero-reference
    // check would fail.
    definition->Release();
}

TEST_F (ModuleFixture, CollectionWithoutDefinitionInterface)
{
    // The host refuses the plug-in definition interface. Startup still succeeds, but registration
    // cannot turn the collection into a definition.
    host.options.refusedInterfaces = { IID_IACFPluginDefinition };
    ASSERT_EQ (module.startup (host.unknown()), 0);
    // The host's own address stands in as a non-null value left by the caller, so the test can see
    // it replaced.
    auto* definition = reinterpret_cast<IACFPluginDefinition*> (&host);
    EXPECT_EQ (module.registerPlugin (host.unknown(), &definition), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (definition, nullptr);
    ASSERT_FALSE (host.traces().empty());
    EXPECT_EQ (host.traces().back().text, "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)");
    EXPECT_EQ (host.traces().back().priority, 0x08000000);
}

TEST_F (ModuleFixture, FactoryAnsweringNullIsCaughtAsUnknown)
{
    ASSERT_EQ (module.startup (host.unknown()), 0);
    // The null factory is switched on only after startup, so startup succeeds and only the factory
    // calls made during registration see null.
    host.options.nullFactory = true;
    IACFPluginDefinition* definition = nullptr;
    EXPECT_EQ (module.registerPlugin (host.unknown(), &definition), AAX_ERROR_UNKNOWN_EXCEPTION);
    EXPECT_EQ (definition, nullptr);
    ASSERT_FALSE (host.traces().empty());
    EXPECT_EQ (host.traces().back().text, "AAXRegisterPlugin exception caught: unknown");
}

TEST_F (ModuleFixture, HostWithoutCollectionGivesNullObject)
{
    ASSERT_EQ (module.startup (host.unknown()), 0);
    host.options.failingClasses = { AAXCompatibleClassID_Collection };
    IACFPluginDefinition* definition = nullptr;
    EXPECT_EQ (module.registerPlugin (host.unknown(), &definition), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (definition, nullptr);
}

// This module's description returns a plug-in defined error. The first trace comes from the
// checked result as it throws, the second from registration's catch, and the error code itself
// becomes the return value.
TEST (AAXModuleRegistration, FailingDescriptionIsTracedAndReturned)
{
    AAXModule module (ZELK_AAX_TEST_MODULE_FAILING);
    ASSERT_TRUE (module.isLoaded()) << module.error();
    TestHost host;
    ASSERT_EQ (module.startup (host.unknown()), 0);
    IACFPluginDefinition* definition = nullptr;
    EXPECT_EQ (module.registerPlugin (host.unknown(), &definition), -20700);
    EXPECT_EQ (definition, nullptr);
    ASSERT_EQ (host.traces().size(), 2u);
    EXPECT_EQ (host.traces()[0].text, "AAX_CheckedResult - throwing plug-in defined error (-20700)");
    EXPECT_EQ (host.traces()[1].text, "AAXRegisterPlugin exception caught: plug-in defined error (-20700)");
    EXPECT_EQ (module.shutdown (host.unknown()), 0);
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}

// Each case loads its own module into its own host, so a case that fails cannot leave state behind
// for the next. Modules whose description fails by itself need no preparation, which is why their
// prepare is null.
TEST (AAXModuleRegistration, EveryKindOfFailureIsCaughtTracedAndLeavesNullInTheOutPointer)
{
    struct Case
    {
        const char* module;
        void (*prepare) (TestHost&);
        AAX_Result result;
        const char* trace;
    };
    const Case cases[] = {
        { ZELK_AAX_TEST_MODULE_FAILING, nullptr, -20700,
          "AAXRegisterPlugin exception caught: plug-in defined error (-20700)" },
        { ZELK_AAX_TEST_MODULE_THROWS_ANY, nullptr, AAX_ERROR_UNKNOWN_EXCEPTION,
          "AAXRegisterPlugin exception caught: description broke func:GetEffectDescriptions line:31" },
        { ZELK_AAX_TEST_MODULE_THROWS_STD, nullptr, AAX_ERROR_UNKNOWN_EXCEPTION,
          "AAXRegisterPlugin exception caught: out of descriptors" },
        { ZELK_AAX_TEST_MODULE_THROWS_INT, nullptr, AAX_ERROR_UNKNOWN_EXCEPTION,
          "AAXRegisterPlugin exception caught: unknown" },
        { ZELK_AAX_TEST_MODULE, [] (TestHost& host) { host.options.nullFactory = true; }, AAX_ERROR_UNKNOWN_EXCEPTION,
          "AAXRegisterPlugin exception caught: unknown" },
        { ZELK_AAX_TEST_MODULE, [] (TestHost& host) { host.options.refusedInterfaces = { IID_IACFPluginDefinition }; },
          AAX_ERROR_NULL_OBJECT, "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)" },
        { ZELK_AAX_TEST_MODULE, [] (TestHost& host) { host.options.definitionQueryResult = ACF_E_NOINTERFACE; },
          AAX_ERROR_NULL_OBJECT, "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.trace);
        AAXModule module (c.module);
        ASSERT_TRUE (module.isLoaded()) << module.error();
        TestHost host;
        ASSERT_EQ (module.startup (host.unknown()), 0);
        // Preparation runs after startup, so startup succeeds and the fault reaches registration
        // alone.
        if (c.prepare != nullptr)
            c.prepare (host);

        // Whatever the caller left in the out-pointer is replaced by null.
        auto* definition = reinterpret_cast<IACFPluginDefinition*> (&host);
        EXPECT_EQ (module.registerPlugin (host.unknown(), &definition), c.result);
        EXPECT_EQ (definition, nullptr);
        ASSERT_FALSE (host.traces().empty());
        EXPECT_EQ (host.traces().back().text, c.trace);
        EXPECT_EQ (host.traces().back().priority, 0x08000000);

        EXPECT_EQ (module.shutdown (nullptr), 0);
        EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
        // Beyond balanced references, the log must hold no call named Release at all.
        EXPECT_TRUE (host.callsTo ("Release").empty()) << ::testing::PrintToString (host.callsTo ("Release"));
        EXPECT_EQ (module.canUnloadNow (nullptr), 0);
    }
}

#if defined(__linux__)
// The dynamic symbols a module defines, as nm lists them.
std::set<std::string> exportedSymbols (const std::string& modulePath)
{
    const std::string command = "nm -D --defined-only '" + modulePath + "'";
    // The pclose deleter closes the pipe on every path out of the function.
    std::unique_ptr<FILE, int (*) (FILE*)> pipe (popen (command.c_str(), "r"), pclose);
    std::set<std::string> symbols;
    // If the pipe cannot be opened, the set comes back empty, and the comparison in the test then
    // fails.
    if (pipe == nullptr)
        return symbols;
    char line[512];
    while (std::fgets (line, sizeof (line), pipe.get()) != nullptr)
    {
        // The buffer sizes match the widths in the format (63, 7 and 399 plus a terminator). Only
        // nm's uppercase types are kept, since uppercase marks global symbols: code, weak, data,
        // bss and weak objects.
        char address[64], type[8], name[400];
        if (std::sscanf (line, "%63s %7s %399s", address, type, name) == 3
            && (type[0] == 'T' || type[0] == 'W' || type[0] == 'D' || type[0] == 'B' || type[0] == 'V'))
            symbols.insert (name);
    }
    return symbols;
}

// The check covers the test module and, when the build defines it, the real module as well. Any
// extra global symbol fails it, and so does a missing entry point.
TEST (AAXModuleExports, OnlyTheSevenEntryPointsAreExported)
{
    const std::set<std::string> expected { "ACFCanUnloadNow",   "ACFGetClassFactory",
                                           "ACFGetSDKVersion",  "ACFRegisterComponent",
                                           "ACFRegisterPlugin", "ACFShutdown",
                                           "ACFStartup" };
    std::vector<std::string> modules { ZELK_AAX_TEST_MODULE };
#ifdef ZELK_AAX_MODULE
    modules.emplace_back (ZELK_AAX_MODULE);
#endif
    for (const auto& path : modules)
    {
        SCOPED_TRACE (path);
        // No symbols at all is a module without exports (or no nm): both fail.
        EXPECT_EQ (exportedSymbols (path), expected);
    }
}
#endif

#if defined(ZELK_AAX_MODULE) && defined(NDEBUG)
// Whatever the library reports to a host names its sources by fixed names, so
// the module holds no path of the folder that built it: no path-like text
// naming one of the library's sources. (A debug build's symbol information
// names every source, so this holds for release modules only.)
bool isPathCharacter (char c)
{
    // Letters, digits, underscore, dot and forward slash all count as part of a path.
    return std::isalnum (static_cast<unsigned char> (c)) != 0 || c == '_' || c == '.' || c == '/';
}

TEST (AAXModuleText, NamesNoSourceFileOfTheLibraryByItsPath)
{
    std::ifstream in (ZELK_AAX_MODULE, std::ios::binary);
    ASSERT_TRUE (in.good()) << ZELK_AAX_MODULE;
    const std::string bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    // A file under 100000 bytes fails here, so an empty or cut-off file cannot pass the search
    // below by containing nothing.
    ASSERT_GT (bytes.size(), 100000u);

    for (const std::string folder : { "Libs/AAXLibrary/", "Interfaces/" })
    {
        // The search resumes one byte past each match, so every occurrence of the folder is
        // checked, overlapping ones included.
        for (auto at = bytes.find (folder); at != std::string::npos; at = bytes.find (folder, at + 1))
        {
            auto end = at + folder.size();
            // The match grows over path characters. For example, "Interfaces/" followed by
            // "AAX_X.h" and a zero byte yields "Interfaces/AAX_X.h", which fails the test.
            // "Interfaces/" followed directly by a space yields only the folder and passes.
            while (end < bytes.size() && isPathCharacter (bytes[end]))
                ++end;
            const auto text = bytes.substr (at, end - at);
            // The text must be strictly longer than the suffix, so a lone ".h" never matches.
            const auto endsWith = [&text] (const std::string& suffix) {
                return text.size() > suffix.size()
                       && text.compare (text.size() - suffix.size(), suffix.size(), suffix) == 0;
            };
            EXPECT_FALSE (endsWith (".cpp") || endsWith (".h")) << text;
        }
    }
}
#endif
} // namespace
