// Description wrappers: property-map rules, duplicated maps, manual process
// procedures and ownership of the description tree.

#include "AAXTestHost.h"
#include "AAX_CHostServices.h"
#include "AAX_IDescriptionHost.h"
#include "AAX_IFeatureInfo.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "ScopedHostServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using aaxhost::TestHost;

// Casts a raw number to the property enum, so the tables below can name properties by number,
// including ids that have no enumerator in this file.
AAX_EProperty property (std::int32_t id) { return static_cast<AAX_EProperty> (id); }

TEST (AAXPropertyMap, StemFormatRefusedOnlyByOlderHosts)
{
    // One row per host setup: whether the host offers the description-host interface, the property
    // id and value to add, and the result the add must give.
    struct Case
    {
        bool describingHost;
        std::int32_t id;
        std::uint32_t value;
        AAX_Result expected;
    };
    // By this table, only ids 51 and 52 with the value 0x000D000A are refused, and only when the
    // description host is missing; other values, id 60, or a host that offers the interface all
    // succeed.
    const Case cases[] = {
        { false, 51, 0x000D000A, AAX_ERROR_PROPERTY_UNDEFINED },
        { false, 52, 0x000D000A, AAX_ERROR_PROPERTY_UNDEFINED },
        { false, 51, 0x000C000A, AAX_SUCCESS },
        { false, 60, 0x000D000A, AAX_SUCCESS },
        { false, 51, 0xFFFF0000, AAX_SUCCESS },
        { false, 52, 0xFF9C0000, AAX_SUCCESS },
        { true, 51, 0x000D000A, AAX_SUCCESS },
    };
    for (const auto& c : cases)
    {
        // A fresh host for each row keeps each row's call log and reference count apart from the
        // others.
        TestHost host;
        if (! c.describingHost)
            host.options.refusedInterfaces = { IID_IAAXDescriptionHostV1 };
        {
            // Created in an inner scope, so the map is destroyed before the reference count is
            // checked below.
            std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (host.unknown()));
            ASSERT_NE (map, nullptr);
            EXPECT_EQ (map->HasDescriptionHost(), c.describingHost);
            const auto value = static_cast<AAX_CPropertyValue> (c.value);
            EXPECT_EQ (map->AddProperty (property (c.id), value), c.expected) << c.id << " " << c.value;
            // A refused add never reaches the host: the wrapper decides on its own, and only
            // accepted adds are forwarded as a single AddProperty call.
            EXPECT_EQ (host.callsTo ("AddProperty").size(), c.expected == AAX_SUCCESS ? 1u : 0u);
        }
        // Once the map is gone, every interface it took from the host must have been released; the
        // printed list names whatever is still held.
        EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
    }
}

TEST (AAXPropertyMap, PointerPropertiesWithoutVersionThree)
{
    TestHost host;
    // Refusing property-map version 3 makes the wrapper keep pointer properties itself, which the
    // final check confirms: the host never sees AddPointerProperty.
    host.options.refusedInterfaces = { IID_IAAXPropertyMapV3 };
    std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (host.unknown()));
    int first = 0, second = 0;
    const void* out = nullptr;

    EXPECT_EQ (map->AddPointerProperty (AAX_eProperty_NativeProcessProc, static_cast<const void*> (&first)), 0);
    EXPECT_TRUE (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, &out));
    EXPECT_EQ (out, &first);
    // A second add for the same property replaces the stored pointer instead of failing.
    EXPECT_EQ (map->AddPointerProperty (AAX_eProperty_NativeProcessProc, static_cast<const void*> (&second)), 0);
    EXPECT_TRUE (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, &out));
    EXPECT_EQ (out, &second);
    // A null output pointer gives false even though the property is set.
    EXPECT_FALSE (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, nullptr));

    out = nullptr;
    // The local store does not take id 43, so the add reports unimplemented and the getter leaves
    // out untouched.
    EXPECT_EQ (map->AddPointerProperty (property (43), static_cast<const void*> (&first)), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_FALSE (map->GetPointerProperty (property (43), &out));
    EXPECT_EQ (out, nullptr);
    // A string literal is passed as a pointer property too, and TIDLLFileName is one that the
    // local store accepts.
    EXPECT_EQ (map->AddPointerProperty (AAX_eProperty_TIDLLFileName, "zelk.dll"), 0);
    EXPECT_TRUE (host.callsTo ("AddPointerProperty").empty());
}

TEST (AAXPropertyMap, VersionThreeKeepsPointersInTheHost)
{
    TestHost host;
    std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (host.unknown()));
    int target = 0;
    // With version 3 available, id 43 goes through to the host in one call and is read back from
    // there.
    EXPECT_EQ (map->AddPointerProperty (property (43), static_cast<const void*> (&target)), 0);
    EXPECT_EQ (host.callsTo ("AddPointerProperty").size(), 1u);
    const void* out = nullptr;
    EXPECT_TRUE (map->GetPointerProperty (property (43), &out));
    EXPECT_EQ (out, &target);
}

TEST (AAXPropertyMap, CreationFailures)
{
    TestHost noFactory;
    // Creation needs the host's component factory: refusing it, or passing no host at all, yields
    // no map.
    noFactory.options.refusedInterfaces = { IID_IACFComponentFactory };
    EXPECT_EQ (AAX_VPropertyMap::Create (noFactory.unknown()), nullptr);
    EXPECT_EQ (AAX_VPropertyMap::Create (nullptr), nullptr);

    TestHost nullFactory;
    // With this option the wrapper is still created but has no host interface behind it, so the
    // getter gives false and each mutator reports AAX_ERROR_NULL_OBJECT.
    nullFactory.options.nullFactory = true;
    std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (nullFactory.unknown()));
    ASSERT_NE (map, nullptr);
    AAX_CPropertyValue value = 0;
    EXPECT_EQ (map->GetHostInterface(), nullptr);
    EXPECT_FALSE (map->GetProperty (AAX_eProperty_ProductID, &value));
    EXPECT_EQ (map->AddProperty (AAX_eProperty_ProductID, 1), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (map->RemoveProperty (AAX_eProperty_ProductID), AAX_ERROR_NULL_OBJECT);
}

TEST (AAXComponentDescriptor, DuplicatePropertyMapCopiesIDs10To401)
{
    TestHost host;
    // With version 3 refused, the pointer property lives in the wrapper, and the duplicate must
    // carry it across as well.
    host.options.refusedInterfaces = { IID_IAAXPropertyMapV3 };
    {
        AAX_VComponentDescriptor component (host.unknown());
        AAX_IPropertyMap* source = component.NewPropertyMap();
        int procedure = 0;
        // Ids 9 and 402 lie just outside the copied range and must be missing from the duplicate,
        // while 10 and 401 are its two ends.
        source->AddProperty (property (9), 9);
        source->AddProperty (property (10), 10);
        source->AddProperty (property (401), 401);
        source->AddProperty (property (402), 402);
        source->AddPointerProperty (AAX_eProperty_NativeProcessProc, static_cast<const void*> (&procedure));

        // The duplicate is a new map owned by the component and released along with it.
        AAX_IPropertyMap* copy = component.DuplicatePropertyMap (source);
        ASSERT_NE (copy, nullptr);
        ASSERT_NE (copy, source);
        AAX_CPropertyValue value = 0;
        EXPECT_TRUE (copy->GetProperty (property (10), &value));
        EXPECT_TRUE (copy->GetProperty (property (401), &value));
        EXPECT_EQ (value, 401);
        EXPECT_FALSE (copy->GetProperty (property (402), &value));
        EXPECT_FALSE (copy->GetProperty (property (9), &value));
        const void* pointer = nullptr;
        EXPECT_TRUE (copy->GetPointerProperty (AAX_eProperty_NativeProcessProc, &pointer));
        EXPECT_EQ (pointer, &procedure);
    }
    // Both maps go with the component, leaving the host with no references.
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}

// A do-nothing native procedure whose address serves as the NativeProcessProc pointer.
void nativeProcess (void* const[], const void* const) {}

// A host without AddProcessProc (no component-descriptor version 3).
struct ManualProcsFixture : ::testing::Test
{
    // Each test starts from a map with a native plug-in id and a native procedure, so every
    // AddProcessProc call here makes one native registration through the manual path.
    ManualProcsFixture()
    {
        host.options.refusedInterfaces = { IID_IAAXComponentDescriptorV3 };
        component = std::make_unique<AAX_VComponentDescriptor> (host.unknown());
        map = component->NewPropertyMap();
        map->AddProperty (AAX_eProperty_PlugInID_Native, 1);
        map->AddPointerProperty (AAX_eProperty_NativeProcessProc, reinterpret_cast<const void*> (&nativeProcess));
    }
    // The component is released and the host services are cleared before counting, so any
    // reference still held points to a leak in the test itself.
    ~ManualProcsFixture() override
    {
        component.reset();
        AAX_CHostServices::Set (nullptr);
        EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
    }

    // Members are built in declaration order and destroyed in reverse: the host comes first and
    // goes last, after the services and the component that use it.
    TestHost host;
    ScopedHostServices services { host };
    std::unique_ptr<AAX_VComponentDescriptor> component;
    AAX_IPropertyMap* map = nullptr;
};

TEST_F (ManualProcsFixture, CapacityCases)
{
    // Entries preset to 7 reveal which slots the routine wrote.
    AAX_CSelector ids[3] = { 7, 7, 7 };
    // One native procedure needs two slots, its id and a terminating 0. With a capacity of 1 the
    // call fails before writing anything.
    EXPECT_EQ (component->AddProcessProc (map, ids, 1), AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW);
    EXPECT_EQ (ids[0], 7u);

    EXPECT_EQ (component->AddProcessProc (map, ids, 2), AAX_SUCCESS);
    // The slot receives the id the host has just handed out, which is the one before nextProcID.
    EXPECT_EQ (ids[0], host.options.nextProcID - 1);
    EXPECT_EQ (ids[1], 0u);
    EXPECT_EQ (ids[2], 7u);

    // A null array with zero capacity is accepted: no ids are reported, but the registration still
    // happens, making three native calls in this test.
    EXPECT_EQ (component->AddProcessProc (map, nullptr, 0), AAX_SUCCESS);
    EXPECT_EQ (host.callsTo ("AddProcessProc_Native").size(), 3u);
    EXPECT_TRUE (host.callsTo ("AddProcessProc_TI").empty());
}

TEST_F (ManualProcsFixture, BufferLengthIsRemovedFromACopy)
{
    // With a buffer length in the map, the routine registers a copy that has the property removed,
    // while the caller's map keeps its value.
    map->AddProperty (AAX_eProperty_AudioBufferLength, 5);
    AAX_CSelector ids[2] = {};
    EXPECT_EQ (component->AddProcessProc (map, ids, 2), AAX_SUCCESS);
    const auto calls = host.callsTo ("AddProcessProc_Native");
    ASSERT_EQ (calls.size(), 1u);
    // The original map is the first PropertyMap the host made; the copy is another.
    const auto removals = host.callsTo ("RemoveProperty");
    ASSERT_EQ (removals.size(), 1u);
    // Each log entry begins with the object's name, up to the first dot. The map that received
    // RemoveProperty must be the one named in the registration.
    const std::string copyName = removals[0].substr (0, removals[0].find ('.'));
    EXPECT_NE (calls[0].find (copyName), std::string::npos) << calls[0];
    AAX_CPropertyValue value = 0;
    EXPECT_TRUE (map->GetProperty (AAX_eProperty_AudioBufferLength, &value));
    // A successful removal raises no host assertion.
    EXPECT_TRUE (host.assertions().empty());
}

TEST_F (ManualProcsFixture, FailedRemovalIsReportedAndTheCopyStillUsed)
{
    map->AddProperty (AAX_eProperty_AudioBufferLength, 5);
    // When RemoveProperty fails on the copy, the host raises one assertion, yet the registration
    // still goes ahead with that copy.
    host.options.removePropertyResult = AAX_ERROR_NULL_OBJECT;
    EXPECT_EQ (component->AddProcessProc (map, nullptr, 0), AAX_SUCCESS);
    ASSERT_EQ (host.assertions().size(), 1u);
    EXPECT_EQ (host.assertions()[0].file, "Libs/AAXLibrary/source/AAX_VComponentDescriptor");
    EXPECT_EQ (host.assertions()[0].line, 93);
    EXPECT_EQ (host.assertions()[0].condition, "AAX_SUCCESS == removeNativeAudioBufferLengthResult");
    EXPECT_EQ (host.assertions()[0].flags, 1);
    const auto removals = host.callsTo ("RemoveProperty");
    ASSERT_EQ (removals.size(), 1u);
    const std::string copyName = removals[0].substr (0, removals[0].find ('.'));
    EXPECT_NE (host.callsTo ("AddProcessProc_Native")[0].find (copyName), std::string::npos);
}

TEST_F (ManualProcsFixture, MissingProcedureIsTracedAndTheHostCallStillGoesOut)
{
    // A second component whose map has AudioSuite and TI plug-in ids but none of the procedure
    // properties.
    std::unique_ptr<AAX_VComponentDescriptor> other = std::make_unique<AAX_VComponentDescriptor> (host.unknown());
    AAX_IPropertyMap* bare = other->NewPropertyMap();
    bare->AddProperty (AAX_eProperty_PlugInID_AudioSuite, 2);
    bare->AddProperty (AAX_eProperty_PlugInID_TI, 3);
    EXPECT_EQ (other->AddProcessProc (bare, nullptr, 0), AAX_SUCCESS);
    // Each missing property is traced once, in the order native procedure, TI file name, TI
    // procedure, and both registrations are still sent.
    ASSERT_EQ (host.traces().size(), 3u);
    EXPECT_EQ (host.traces()[0].text, "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for "
                                      "AAX_eProperty_NativeProcessProc");
    EXPECT_EQ (host.traces()[1].text, "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for "
                                      "AAX_eProperty_TIDLLFileName");
    EXPECT_EQ (host.traces()[2].text, "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for "
                                      "AAX_eProperty_TIProcessProc");
    EXPECT_EQ (host.traces()[0].priority, 0x08000000);
    EXPECT_EQ (host.callsTo ("AddProcessProc_Native").size(), 1u);
    EXPECT_EQ (host.callsTo ("AddProcessProc_TI").size(), 1u);
    // Released inside the test, so its references are back before the fixture's destructor counts
    // them.
    other.reset();
}

TEST_F (ManualProcsFixture, HostFailureEndsTheRoutine)
{
    // A host error from the native registration is returned and ends the routine before the
    // caller's array is filled.
    host.options.addProcessProcResult = AAX_ERROR_INVALID_ARGUMENT;
    AAX_CSelector ids[2] = { 7, 7 };
    EXPECT_EQ (component->AddProcessProc (map, ids, 2), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (ids[0], 7u);
}

TEST (AAXComponentDescriptor, AddProcessProcGoesToVersionThreeOrNowhere)
{
    TestHost host;
    {
        AAX_VComponentDescriptor component (host.unknown());
        AAX_IPropertyMap* map = component.NewPropertyMap();
        AAX_CSelector ids[2] = {};
        // With version 3 the whole request goes to the host's own AddProcessProc and the manual
        // path is not used; AddTemporaryData also succeeds on this host.
        EXPECT_EQ (component.AddProcessProc (map, ids, 2), AAX_SUCCESS);
        EXPECT_EQ (host.callsTo ("AddProcessProc").size(), 1u);
        EXPECT_TRUE (host.callsTo ("AddProcessProc_Native").empty());
        EXPECT_EQ (component.AddTemporaryData (1, 4), AAX_SUCCESS);
    }
    TestHost oldHost;
    // Without versions 2 and 3 neither call reaches the host: AddProcessProc with a null map
    // reports a null object, and AddTemporaryData reports unimplemented.
    oldHost.options.refusedInterfaces = { IID_IAAXComponentDescriptorV2, IID_IAAXComponentDescriptorV3 };
    {
        AAX_VComponentDescriptor component (oldHost.unknown());
        EXPECT_EQ (component.AddProcessProc (nullptr, nullptr, 0), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ (component.AddTemporaryData (1, 4), AAX_ERROR_UNIMPLEMENTED);
    }
    EXPECT_EQ (host.outstandingReferences() + oldHost.outstandingReferences(), 0);
}

TEST (AAXEffectDescriptor, ForwardsWithHostInterfacesOfSubWrappers)
{
    TestHost host;
    {
        AAX_VEffectDescriptor effect (host.unknown());
        AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
        // The effect passes the host the object behind each sub-wrapper, which shows in the log as
        // a ComponentDescriptor name, and passes a null component as null.
        EXPECT_EQ (effect.AddComponent (component), 0);
        EXPECT_EQ (effect.AddComponent (nullptr), 0);
        AAX_IPropertyMap* meter = effect.NewPropertyMap();
        EXPECT_EQ (effect.AddMeterDescription (7, "Level", meter), 0);
        EXPECT_EQ (effect.AddProcPtr (nullptr, kAAX_ProcPtrID_Create_EffectGUI), 0);
        const auto adds = host.callsTo ("AddComponent");
        ASSERT_EQ (adds.size(), 2u);
        EXPECT_NE (adds[0].find ("(ComponentDescriptor#"), std::string::npos) << adds[0];
        EXPECT_NE (adds[1].find ("(null)"), std::string::npos) << adds[1];
        EXPECT_NE (host.callsTo ("AddMeterDescription")[0].find ("PropertyMap#"), std::string::npos);
    }
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}

// The collection owns every effect, component and map made through it, directly or through its
// children, and leaving the scope releases them all.
TEST (AAXCollection, OwnsTheWholeDescriptionTree)
{
    TestHost host;
    {
        AAX_VCollection collection (host.unknown());
        for (int i = 0; i < 2; ++i)
        {
            AAX_IEffectDescriptor* effect = collection.NewDescriptor();
            ASSERT_NE (effect, nullptr);
            AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
            AAX_IPropertyMap* map = component->NewPropertyMap();
            // The duplicate is made and dropped at once; the tree still releases it.
            component->DuplicatePropertyMap (map);
        }
        collection.NewPropertyMap();
        EXPECT_GT (host.outstandingReferences(), 0);
        // A null effect is refused before any AddEffect call reaches the host.
        EXPECT_EQ (collection.AddEffect ("com.Norvask.Zelk", nullptr), AAX_ERROR_NULL_OBJECT);
        EXPECT_TRUE (host.callsTo ("AddEffect").empty());
    }
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}

TEST (AAXCollection, DescriptionHostAndStemFormatFeature)
{
    TestHost host;
    AAX_VCollection collection (host.unknown());
    AAX_IDescriptionHost* description = collection.DescriptionHost();
    ASSERT_NE (description, nullptr);
    EXPECT_NE (collection.HostDefinition(), nullptr);
    // The caller owns the returned feature info, hence the unique_ptr.
    std::unique_ptr<const AAX_IFeatureInfo> feature (
        description->AcquireFeatureProperties (AAXATTR_ClientFeature_StemFormat));
    ASSERT_NE (feature, nullptr);
    EXPECT_EQ (feature->ID(), AAXATTR_ClientFeature_StemFormat);
    AAX_ESupportLevel level = AAX_eSupportLevel_Uninitialized;
    // Stem-format support is given per property: the acquired map uses stem formats as property
    // ids, and each value is a support level.
    EXPECT_EQ (feature->SupportLevel (level), 0);
    EXPECT_EQ (level, AAX_eSupportLevel_ByProperty);
    std::unique_ptr<const AAX_IPropertyMap> properties (feature->AcquireProperties());
    ASSERT_NE (properties, nullptr);
    AAX_CPropertyValue support = 0;
    EXPECT_TRUE (properties->GetProperty (static_cast<AAX_EProperty> (AAX_eStemFormat_Stereo), &support));
    EXPECT_EQ (support, AAX_eSupportLevel_Supported);
    // The test host lists stereo but not 5.1.
    EXPECT_FALSE (properties->GetProperty (static_cast<AAX_EProperty> (AAX_eStemFormat_5_1), &support));

    // {00000000-0000-0000-0000-0000000000AB}: a feature the host does not know.
    const AAX_Feature_UID other = { 0, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0xAB } };
    EXPECT_EQ (description->AcquireFeatureProperties (other), nullptr);
}

TEST (AAXCollection, WithoutDescriptionHost)
{
    TestHost host;
    // Refusing both interfaces leaves both accessors null, for the const and the non-const
    // DescriptionHost alike.
    host.options.refusedInterfaces = { IID_IAAXDescriptionHostV1, IID_IACFDefinition };
    AAX_VCollection collection (host.unknown());
    EXPECT_EQ (collection.DescriptionHost(), nullptr);
    EXPECT_EQ (static_cast<const AAX_VCollection&> (collection).DescriptionHost(), nullptr);
    EXPECT_EQ (collection.HostDefinition(), nullptr);
}

TEST (AAXCollection, NullFactoryRaisesAndReleasesTheHostUnknown)
{
    TestHost host;
    host.options.nullFactory = true;
    // With a null factory the constructor throws an std::int32_t, and the next check shows that it
    // leaves no host reference behind.
    EXPECT_THROW (AAX_VCollection collection (host.unknown()), std::int32_t);
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}
} // namespace

namespace
{
TEST (AAXComponentDescriptor, DuplicatePropertyMapAsksEveryIDFrom10To401InOrder)
{
    TestHost host;
    host.options.refusedInterfaces = { IID_IAAXPropertyMapV3 };
    AAX_VComponentDescriptor component (host.unknown());
    AAX_IPropertyMap* source = component.NewPropertyMap();
    // Only id 12 is set. Clearing the log drops the setup calls, so what follows records just the
    // duplication.
    source->AddProperty (property (12), 0x5A656C6B);
    host.clearCalls();

    ASSERT_NE (component.DuplicatePropertyMap (source), nullptr);
    std::vector<std::string> asked;
    for (const auto& call : host.callsTo ("GetProperty"))
        asked.push_back (call.substr (call.find ('(')));
    // 401 - 10 + 1 = 392 queries, one per id, in rising order.
    ASSERT_EQ (asked.size(), 392u);
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ (asked[i], "(" + std::to_string (10 + i) + ")");
    const auto added = host.callsTo ("AddProperty");
    ASSERT_EQ (added.size(), 1u);
    // The log prints the value in decimal: 0x5A656C6B is 1516596331.
    EXPECT_NE (added[0].find (".AddProperty(12, 1516596331)"), std::string::npos) << added[0];
}

TEST (AAXPropertyMap, DescriptionHostIsAskedOfEachSourceInTurn)
{
    TestHost host;
    host.options.refusedInterfaces = { IID_IAAXDescriptionHostV1 };
    std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (host.unknown()));
    std::vector<std::string> asked;
    // Each asking object is named by the text before '#' if the entry has one, otherwise by the
    // text before the first dot.
    for (const auto& call : host.calls())
        if (call.find ("QueryInterface(IID_IAAXDescriptionHostV1)") != std::string::npos)
            asked.push_back (call.substr (0, call.find ('#') != std::string::npos ? call.find ('#') : call.find ('.')));
    // The host unknown, the factory, then the map's versions 2, 3 and 1.
    EXPECT_EQ (asked, (std::vector<std::string> { "Host", "Factory", "PropertyMap", "PropertyMap", "PropertyMap" }));
    // None of the five sources offered the interface.
    EXPECT_FALSE (map->HasDescriptionHost());
}

// Without component-descriptor version 3, by the plug-in IDs in the map and
// the capacity of the caller's array.
TEST (AAXComponentDescriptor, ManuallyAddProcessProcsCapacities)
{
    // capacity counts every slot of the caller's array, including the one for the terminating 0.
    struct Case
    {
        bool native, ti;
        std::int32_t capacity;
        AAX_Result result;
        std::vector<AAX_CSelector> written; // the array after the call, three entries
    };
    // One slot is needed per registered procedure plus the terminating 0: two for native alone,
    // three for native and TI, one for none. Ids come from the host in turn, 101 then 102 here,
    // and a zero or negative capacity overflows.
    const Case cases[] = {
        { true, false, 1, AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW, { 7, 7, 7 } },
        { true, false, 2, AAX_SUCCESS, { 101, 0, 7 } },
        { true, true, 2, AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW, { 7, 7, 7 } },
        { true, true, 3, AAX_SUCCESS, { 101, 102, 0 } },
        { false, true, 2, AAX_SUCCESS, { 101, 0, 7 } },
        { false, false, 1, AAX_SUCCESS, { 0, 7, 7 } },
        { false, false, 0, AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW, { 7, 7, 7 } },
        { true, false, -1, AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW, { 7, 7, 7 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.native << c.ti << " capacity " << c.capacity);
        TestHost host;
        host.options.refusedInterfaces = { IID_IAAXComponentDescriptorV3 };
        {
            AAX_VComponentDescriptor component (host.unknown());
            AAX_IPropertyMap* map = component.NewPropertyMap();
            // Static, so every row can use its address and it stays valid throughout.
            static int procedure = 0;
            if (c.native)
            {
                map->AddProperty (AAX_eProperty_PlugInID_Native, 1);
                map->AddPointerProperty (AAX_eProperty_NativeProcessProc, static_cast<const void*> (&procedure));
            }
            if (c.ti)
            {
                map->AddProperty (AAX_eProperty_PlugInID_TI, 3);
                map->AddPointerProperty (AAX_eProperty_TIDLLFileName, "zelk.dll");
                map->AddPointerProperty (AAX_eProperty_TIProcessProc, "Process");
            }
            AAX_CSelector ids[3] = { 7, 7, 7 };
            EXPECT_EQ (component.AddProcessProc (map, ids, c.capacity), c.result);
            // On overflow the whole array is left as it was; on success the unused tail stays 7.
            EXPECT_EQ (std::vector<AAX_CSelector> (ids, ids + 3), c.written);
            EXPECT_EQ (host.callsTo ("AddProcessProc_Native").size(), c.native ? 1u : 0u);
            EXPECT_EQ (host.callsTo ("AddProcessProc_TI").size(), c.ti ? 1u : 0u);
            if (c.ti)
            {
                // The TI registration carries the DLL name and the procedure name taken from the
                // map, followed by the map itself.
                EXPECT_NE (host.callsTo ("AddProcessProc_TI")[0].find ("(\"zelk.dll\", \"Process\", PropertyMap#"),
                           std::string::npos);
            }
        }
        EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
    }
}

TEST (AAXComponentDescriptor, BufferLengthCopyThatCannotBeUsedLeavesTheGivenMap)
{
    struct Case
    {
        const char* what;
        // Each case damages the copy in its own way before AddProcessProc runs.
        void (*breakCopy) (TestHost&);
        std::size_t assertions;
    };
    const Case cases[] = {
        // The copy does not report property 54: reported at line 89.
        { "copy without 54", [] (TestHost& host) { host.options.refusedProperties = { 54 }; }, 1 },
        // The copy has no host interface at all: nothing to report.
        { "copy without host map",
          [] (TestHost& host) { host.options.failingClasses = { AAXCompatibleClassID_PropertyMap }; }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHost host;
        host.options.refusedInterfaces = { IID_IAAXComponentDescriptorV3 };
        ScopedHostServices services (host);
        AAX_VComponentDescriptor component (host.unknown());
        AAX_IPropertyMap* map = component.NewPropertyMap();
        map->AddProperty (AAX_eProperty_PlugInID_Native, 1);
        // Any address will do as the procedure; the expected call shows it only as "ptr".
        map->AddPointerProperty (AAX_eProperty_NativeProcessProc, static_cast<const void*> (&host));
        // Property 54 is put straight into the host's map, past any refusal.
        const std::string given =
            host.callsTo ("AddProperty")[0].substr (0, host.callsTo ("AddProperty")[0].find ('.'));
        // The map is looked up in the test host by the name it logged on its first AddProperty.
        ASSERT_NE (host.findPropertyMap (given), nullptr);
        host.findPropertyMap (given)->values[54] = 5;
        // The damage comes after setup, so only the copy made inside AddProcessProc is affected.
        c.breakCopy (host);

        EXPECT_EQ (component.AddProcessProc (map, nullptr, 0), AAX_SUCCESS);
        const auto calls = host.callsTo ("AddProcessProc_Native");
        ASSERT_EQ (calls.size(), 1u);
        // When the copy cannot be used, the host is given the caller's own map, and no
        // RemoveProperty is sent.
        EXPECT_NE (calls[0].find ("(ptr, " + given + ", null, null)"), std::string::npos) << calls[0];
        EXPECT_TRUE (host.callsTo ("RemoveProperty").empty());
        ASSERT_EQ (host.assertions().size(), c.assertions);
        if (c.assertions != 0)
        {
            EXPECT_EQ (host.assertions()[0].file, "Libs/AAXLibrary/source/AAX_VComponentDescriptor");
            EXPECT_EQ (host.assertions()[0].line, 89);
            EXPECT_EQ (host.assertions()[0].condition, "0 != gotPropertySuccess");
            EXPECT_EQ (host.assertions()[0].flags, 1);
        }
    }
}
} // namespace
