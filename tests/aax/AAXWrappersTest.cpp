// Host-interface wrappers against the test host: all versions, older
// versions only, none, and the references they hold.

#include "AAXTestHost.h"
#include "AAX_CHostServices.h"
#include "AAX_CString.h"
#include "AAX_IHostServices.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VHostServices.h"
#include "AAX_VPageTable.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"
#include "CountedViewContainer.h"
#include "ScopedHostServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using aaxhost::TestHost;
using aaxtest::ContainerRecord;
using aaxtest::CountedViewContainer;

// Tempo, time code and HD time code each reach the host, so three recorded calls match
// "Transport.Get" when every transport version is offered.
TEST (AAXTransport, AllVersionsForwardEachOperation)
{
    TestHost host;
    {
        // The wrapper lives in an inner block so that its destructor runs before the host's
        // outstanding references are counted.
        AAX_VTransport transport (host.unknown());
        double tempo = 0;
        AAX_EFrameRate rate {};
        std::int32_t offset = -1;
        std::int64_t hdOffset = -1;
        EXPECT_EQ (transport.GetCurrentTempo (&tempo), 0);
        EXPECT_EQ (tempo, 120.0);
        EXPECT_EQ (transport.GetTimeCodeInfo (&rate, &offset), 0);
        EXPECT_EQ (rate, AAX_eFrameRate_25Frame);
        EXPECT_EQ (transport.GetHDTimeCodeInfo (&rate, &hdOffset), 0);
        EXPECT_EQ (host.callsOf ("Transport.Get").size(), 3u);
    }
    // Zero outstanding references after the block shows that the wrapper released every interface
    // it obtained from the host.
    EXPECT_EQ (host.outstandingReferences(), 0);
}

TEST (AAXTransport, VersionOneOnlyGivesUnimplementedWithoutCallingTheHost)
{
    TestHost host;
    // Refusing V2 and V3 leaves only version one, so any operation that needs a later version must
    // be answered by the wrapper itself.
    host.options.refusedInterfaces = { IID_IAAXTransportV2, IID_IAAXTransportV3 };
    {
        AAX_VTransport transport (host.unknown());
        double tempo = 0;
        EXPECT_EQ (transport.GetCurrentTempo (&tempo), 0);
        EXPECT_EQ (tempo, 120.0);

        AAX_EFrameRate rate {};
        std::int32_t offset = 0;
        std::int64_t hdOffset = 0;
        std::int64_t position = 0;
        // Time code, HD time code and timeline selection all give AAX_ERROR_UNIMPLEMENTED, and the
        // host's log below stays empty for each of them.
        EXPECT_EQ (transport.GetTimeCodeInfo (&rate, &offset), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (transport.GetHDTimeCodeInfo (&rate, &hdOffset), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (transport.GetTimelineSelectionStartPosition (&position), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_TRUE (host.callsTo ("GetTimeCodeInfo").empty());
        EXPECT_TRUE (host.callsTo ("GetHDTimeCodeInfo").empty());
        EXPECT_TRUE (host.callsTo ("GetTimelineSelectionStartPosition").empty());
    }
    EXPECT_EQ (host.outstandingReferences(), 0);
}

TEST (AAXTransport, NoTransportGivesNullObject)
{
    TestHost host;
    // With all three versions refused the wrapper holds nothing, so even the version-one calls
    // give AAX_ERROR_NULL_OBJECT rather than UNIMPLEMENTED.
    host.options.refusedInterfaces = { IID_IAAXTransportV1, IID_IAAXTransportV2, IID_IAAXTransportV3 };
    AAX_VTransport transport (host.unknown());
    double tempo = 0;
    bool playing = true;
    EXPECT_EQ (transport.GetCurrentTempo (&tempo), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (transport.IsTransportPlaying (&playing), AAX_ERROR_NULL_OBJECT);
    EXPECT_TRUE (host.callsOf ("Transport.Get").empty());
}

// Only construction happens here, so the exact list fixes the query order V1, V2, V3 and shows
// that construction makes no other host call.
TEST (AAXTransport, QueriesVersionsInOrder)
{
    TestHost host;
    AAX_VTransport transport (host.unknown());
    const std::vector<std::string> expected { "Host.QueryInterface(IID_IAAXTransportV1)",
                                              "Host.QueryInterface(IID_IAAXTransportV2)",
                                              "Host.QueryInterface(IID_IAAXTransportV3)" };
    EXPECT_EQ (host.calls(), expected);
}

TEST (AAXController, VersionsAndNullResults)
{
    // Each case lists the refused controller versions and the result expected from GetSampleRate,
    // SendNotification and GetIsAudioSuite in turn.
    struct Case
    {
        std::set<acfUID> refused;
        AAX_Result sampleRate, notification, audioSuite;
    };
    // Refusing V3 fails only GetIsAudioSuite, and refusing V2 as well also fails SendNotification.
    // Refusing all three gives NULL_OBJECT only for GetSampleRate; the other two still give
    // UNIMPLEMENTED.
    const Case cases[] = {
        { {}, 0, 0, 0 },
        { { IID_IAAXControllerV3 }, 0, 0, AAX_ERROR_UNIMPLEMENTED },
        { { IID_IAAXControllerV2, IID_IAAXControllerV3 }, 0, AAX_ERROR_UNIMPLEMENTED, AAX_ERROR_UNIMPLEMENTED },
        { { IID_IAAXControllerV1, IID_IAAXControllerV2, IID_IAAXControllerV3 },
          AAX_ERROR_NULL_OBJECT,
          AAX_ERROR_UNIMPLEMENTED,
          AAX_ERROR_UNIMPLEMENTED },
    };
    for (const auto& c : cases)
    {
        TestHost host;
        host.options.refusedInterfaces = c.refused;
        {
            AAX_VController controller (host.unknown());
            // The constructor's interface queries are dropped, so the count below covers only the
            // three calls made in this case.
            host.clearCalls();
            AAX_CSampleRate rate = 0;
            AAX_CBoolean audioSuite = 1;
            EXPECT_EQ (controller.GetSampleRate (&rate), c.sampleRate);
            EXPECT_EQ (controller.SendNotification (7), c.notification);
            EXPECT_EQ (controller.GetIsAudioSuite (&audioSuite), c.audioSuite);
            // Each call that returns 0 reached the host once and each failing call never did. In
            // the V3-refused case the results are 0, 0 and UNIMPLEMENTED, so 2 calls are expected.
            std::size_t expectedCalls = 0;
            expectedCalls += c.sampleRate == 0 ? 1 : 0;
            expectedCalls += c.notification == 0 ? 1 : 0;
            expectedCalls += c.audioSuite == 0 ? 1 : 0;
            EXPECT_EQ (host.calls().size(), expectedCalls);
            if (c.notification == 0)
            {
                // SendNotification is given only a type, and the host sees a null payload of size
                // 0.
                EXPECT_EQ (host.callsTo ("SendNotification")[0], "Controller.SendNotification(7, null, 0)");
            }
        }
        // The referenced objects are printed on failure to show which interface was left held.
        EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
    }
}

TEST (AAXController, ForwardsTheFrameworksOperations)
{
    TestHost host;
    AAX_VController controller (host.unknown());
    AAX_EStemFormat input = AAX_eStemFormat_None;
    AAX_EStemFormat output = AAX_eStemFormat_None;
    EXPECT_EQ (controller.GetInputStemFormat (&input), 0);
    EXPECT_EQ (controller.GetOutputStemFormat (&output), 0);
    EXPECT_EQ (input, AAX_eStemFormat_Stereo);
    EXPECT_EQ (output, AAX_eStemFormat_Stereo);
    EXPECT_EQ (controller.SetSignalLatency (64), 0);
    const std::int32_t bypass = 1;
    // The log shows "ptr" in place of the address and 4 as the size, which is sizeof of the int32
    // bypass value.
    EXPECT_EQ (controller.PostPacket (3, &bypass, sizeof (bypass)), 0);
    EXPECT_EQ (host.callsTo ("SetSignalLatency").back(), "Controller.SetSignalLatency(64)");
    EXPECT_EQ (host.callsTo ("PostPacket").back(), "Controller.PostPacket(3, ptr, 4)");
}

// Without V2, GetHostContext returns UNIMPLEMENTED and also writes null. The pointer starts at a
// marker so that a value left unwritten would show.
TEST (AAXController, GetHostContextWithoutVersionTwoWritesNull)
{
    TestHost host;
    host.options.refusedInterfaces = { IID_IAAXControllerV2 };
    AAX_VController controller (host.unknown());
    int marker = 0;
    void* context = &marker;
    EXPECT_EQ (controller.GetHostContext (&context), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (context, nullptr);
}

// The controller's constructor needs the component factory. When it is refused, the constructor
// throws the query result as an int32, and no reference may be left behind.
TEST (AAXController, HostWithoutFactoryRaisesTheQueryResult)
{
    TestHost host;
    host.options.refusedInterfaces = { IID_IACFComponentFactory };
    try
    {
        AAX_VController controller (host.unknown());
        // This is reached only if the constructor returned without throwing.
        FAIL() << "no raise";
    }
    catch (std::int32_t result)
    {
        EXPECT_EQ (result, ACF_E_NOINTERFACE);
    }
    EXPECT_EQ (host.outstandingReferences(), 0);
}

TEST (AAXController, PageTableCopyIsWrappedAndReleased)
{
    TestHost host;
    {
        AAX_VController controller (host.unknown());
        // The wrapper gives an owning pointer to a page table around the host's copy. unique_ptr
        // deletes it at the end of the block, and the zero count afterwards shows that this
        // deletion releases the host's table.
        std::unique_ptr<AAX_IPageTable> table (controller.CreateTableCopyForEffect (0x4E564B39, 0x5A656C6B, 1, 1, 4));
        ASSERT_NE (table, nullptr);
        EXPECT_EQ (host.callsTo ("CopyTableForEffect").size(), 1u);
        AAX_CBoolean empty = 0;
        EXPECT_EQ (table->Empty (empty), 0);
        // A fresh copy from the test host reports itself empty.
        EXPECT_EQ (empty, 1);
    }
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}

TEST (AAXController, PageTableCopyWithoutPageTableInterfaceIsNull)
{
    TestHost host;
    // With both page-table controller versions refused, the layout copies give nullptr and no
    // instance is created through the factory.
    host.options.refusedInterfaces = { IID_IAAXPageTableController, IID_IAAXPageTableControllerV2 };
    AAX_VController controller (host.unknown());
    EXPECT_EQ (controller.CreateTableCopyForLayout ("com.Norvask.Zelk", "Main", 1, 4), nullptr);
    EXPECT_EQ (controller.CreateTableCopyForLayoutFromFile ("table.xml", "Main", 1, 4), nullptr);
    EXPECT_TRUE (host.callsTo ("CreateInstance").empty());
}

TEST (AAXAutomationDelegate, ForwardsOrGivesNullObject)
{
    // The loop runs once with the automation delegate offered and once with it refused.
    for (bool offered : { true, false })
    {
        TestHost host;
        if (! offered)
            host.options.refusedInterfaces = { IID_IAAXAutomationDelegateV1 };
        {
            AAX_VAutomationDelegate automation (host.unknown());
            // RegisterParameter does not match "AutomationDelegate.Post", so when the delegate is
            // offered only the set-value, touch and release requests make up the three counted
            // calls.
            const AAX_Result expected = offered ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
            EXPECT_EQ (automation.RegisterParameter ("FlushDepth"), expected);
            EXPECT_EQ (automation.PostSetValueRequest ("FlushDepth", 0.25), expected);
            EXPECT_EQ (automation.PostTouchRequest ("FlushDepth"), expected);
            EXPECT_EQ (automation.PostReleaseRequest ("FlushDepth"), expected);
            EXPECT_EQ (host.callsOf ("AutomationDelegate.Post").size(), offered ? 3u : 0u);
            if (offered)
            {
                // The parameter id reaches the host quoted and the value 0.25 reaches it
                // unchanged.
                EXPECT_EQ (host.callsTo ("PostSetValueRequest")[0],
                           "AutomationDelegate.PostSetValueRequest(\"FlushDepth\", 0.25)");
            }
        }
        EXPECT_EQ (host.outstandingReferences(), 0);
    }
}

TEST (AAXViewContainer, ForwardsAndHoldsItsReferencesUntilItGoes)
{
    TestHost host;
    // The container's references are read first, so the checks hold whatever count the host itself
    // keeps.
    const int before = host.find ("ViewContainer")->references();
    {
        AAX_VViewContainer container (host.viewContainer());
        EXPECT_EQ (container.GetType(), AAX_eViewContainer_Type_HWND);
        EXPECT_NE (container.GetPtr(), nullptr);
        std::uint32_t modifiers = 0;
        EXPECT_EQ (container.GetModifiers (&modifiers), 0);
        EXPECT_EQ (modifiers, AAX_eModifiers_Shift);
        AAX_Point size (400.0f, 200.0f);
        EXPECT_EQ (container.SetViewSize (size), 0);
        EXPECT_EQ (container.HandleParameterMouseDown ("FlushGain", 1), 0);
        // One reference for each version it keeps.
        EXPECT_EQ (host.find ("ViewContainer")->references(), before + 2);
    }
    // Both go back when the wrapper goes.
    EXPECT_EQ (host.find ("ViewContainer")->references(), before);
    // Exactly two queries, V1 and then V2, are made over the wrapper's whole life.
    const std::vector<std::string> queries { "ViewContainer.QueryInterface(IID_IAAXViewContainerV1)",
                                             "ViewContainer.QueryInterface(IID_IAAXViewContainerV2)" };
    EXPECT_EQ (host.callsTo ("QueryInterface"), queries);
}

TEST (AAXViewContainer, OutlivesTheHostsOwnReference)
{
    // The record is shared with the counted container and tracks its references, calls and
    // destruction without any test host.
    ContainerRecord record;
    // create hands back the host's own reference. The wrapper then adds one for each of the two
    // versions it keeps, giving 3.
    IACFUnknown* hostReference = CountedViewContainer::create (record);
    {
        AAX_VViewContainer container (hostReference);
        EXPECT_EQ (record.references, 3);

        // The host lets go of its container while the editor still has it.
        hostReference->Release();
        // ASSERT stops the test here so the calls below are never made on a destroyed container.
        ASSERT_FALSE (record.destroyed) << "the wrapper kept a pointer without a reference";
        EXPECT_EQ (record.references, 2);

        EXPECT_EQ (container.GetType(), AAX_eViewContainer_Type_HWND);
        AAX_Point size (400.0f, 200.0f);
        EXPECT_EQ (container.SetViewSize (size), AAX_SUCCESS);
        const AAX_CParamID ids[] = { "FlushGain" };
        EXPECT_EQ (container.HandleMultipleParametersMouseUp (ids, 1, 0), AAX_SUCCESS);
        // All three calls, GetType, SetViewSize and the mouse-up, reached the container after the
        // host had let it go.
        EXPECT_EQ (record.calls, 3);
    }
    // The last reference was the wrapper's.
    EXPECT_TRUE (record.destroyed);
    EXPECT_EQ (record.references, 0);
}

TEST (AAXViewContainer, AHostThatRaisesWhileLettingGoIsTracedAndTheWrapperStillGoes)
{
    TestHost host;
    // The traces checked below come through this test host, installed as host services for this
    // scope.
    const ScopedHostServices services (host);
    ContainerRecord record;
    // Every Release of the container now raises 7, including the two the wrapper makes when it is
    // destroyed.
    record.raiseOnRelease = 7;
    IACFUnknown* hostReference = CountedViewContainer::create (record);
    // The wrapper is built and destroyed inside the macro, so both raises must be caught within
    // its destructor. The count of 1 afterwards shows both of its references were still given up.
    EXPECT_NO_THROW (AAX_VViewContainer container (hostReference));
    EXPECT_EQ (record.references, 1);

    std::vector<std::string> detaching;
    for (const auto& trace : host.traces())
    {
        EXPECT_EQ (trace.priority, 0x08000000);
        detaching.push_back (trace.text);
    }
    // One trace is made per detached version, V2 before V1, and each carries the raised value.
    EXPECT_EQ (detaching, (std::vector<std::string> { "AAX_VViewContainer error when detaching mIViewContainerV2: 7",
                                                      "AAX_VViewContainer error when detaching mIViewContainer: 7" }));

    // Raising is turned off so that the host's own release can destroy the container.
    record.raiseOnRelease = 0;
    hostReference->Release();
    EXPECT_TRUE (record.destroyed);
}

TEST (AAXViewContainer, NullResultsWithoutAContainer)
{
    TestHost host;
    host.options.refusedInterfaces = { IID_IAAXViewContainerV1, IID_IAAXViewContainerV2 };
    // The same results are expected from a null source and from a container that refuses both
    // versions.
    for (IACFUnknown* source : { static_cast<IACFUnknown*> (nullptr), host.viewContainer() })
    {
        AAX_VViewContainer container (source);
        std::uint32_t modifiers = 0;
        AAX_Point size;
        const AAX_CParamID ids[] = { "FlushGain" };
        EXPECT_EQ (container.GetType(), AAX_eViewContainer_Type_NULL);
        EXPECT_EQ (container.GetPtr(), nullptr);
        EXPECT_EQ (container.GetModifiers (&modifiers), AAX_ERROR_UNIMPLEMENTED);
        // Nothing refuses the size, so an editor keeps the size it chose.
        EXPECT_EQ (container.SetViewSize (size), AAX_SUCCESS);
        EXPECT_EQ (container.HandleParameterMouseUp ("FlushGain", 0), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ (container.HandleMultipleParametersMouseDown (ids, 1, 0), AAX_ERROR_UNIMPLEMENTED);
    }
    // The refused container is never called.
    EXPECT_TRUE (host.callsTo ("SetViewSize").empty());
    // GetType is answered by the wrapper and never reaches the refused container.
    EXPECT_TRUE (host.callsTo ("GetType").empty());
}

TEST (AAXPageTable, VersionOneOnly)
{
    TestHost host;
    host.options.refusedInterfaces = { IID_IAAXPageTableV2 };
    // The test owns this reference to the host's table and releases it after the wrapper has gone.
    IACFUnknown* hostTable = host.pageTable();
    {
        AAX_VPageTable table (hostTable);
        std::int32_t pages = 0;
        std::int32_t variations = 0;
        EXPECT_EQ (table.GetNumPages (pages), 0);
        EXPECT_EQ (pages, 1);
        EXPECT_EQ (table.GetNumParametersWithNameVariations (variations), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_TRUE (host.callsTo ("GetNumParametersWithNameVariations").empty());
    }
    // The test's own reference goes last, so zero outstanding shows that the wrapper released its
    // references as well.
    hostTable->Release();
    EXPECT_EQ (host.outstandingReferences(), 0);
}

TEST (AAXHostServices, MadeThroughTheFactoryThreeTimes)
{
    TestHost host;
    {
        AAX_VHostServices services (host.unknown());
        // The constructor creates three instances through the host's factory.
        EXPECT_EQ (host.callsTo ("CreateInstance").size(), 3u);
        EXPECT_EQ (services.SendTrace (0x08000000, "hello"), 0);
        EXPECT_EQ (services.ReportAssertion ("file.cpp", 7, "x != 0", 1), 0);
        EXPECT_EQ (services.SendStackTrace (1, 2, "stack"), 0);
    }
    EXPECT_EQ (host.outstandingReferences(), 0);
    // Only ReportAssertion records an assertion, and its line number 7 arrives unchanged.
    ASSERT_EQ (host.assertions().size(), 1u);
    EXPECT_EQ (host.assertions()[0].line, 7);
}

TEST (AAXHostServices, MissingVersionsGiveNullResults)
{
    TestHost host;
    host.options.refusedInterfaces = { IID_IAAXHostServicesV2, IID_IAAXHostServicesV3 };
    AAX_VHostServices services (host.unknown());
    EXPECT_EQ (services.SendTrace (0x08000000, "hello"), 0);
    // With V2 and V3 refused, ReportAssertion gives NULL_OBJECT and records nothing, while
    // SendStackTrace gives UNIMPLEMENTED and SendTrace still succeeds.
    EXPECT_EQ (services.ReportAssertion ("file.cpp", 7, "x != 0", 1), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (services.SendStackTrace (1, 2, "stack"), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_TRUE (host.assertions().empty());
}

TEST (AAXHostServices, NullFactoryRaisesNoFactoryMakesNothing)
{
    TestHost host;
    // The factory interface is offered but the factory it yields is null, and the constructor
    // throws an int32.
    host.options.nullFactory = true;
    EXPECT_THROW (AAX_VHostServices services (host.unknown()), std::int32_t);

    TestHost noFactory;
    // Unlike the controller, host services built without a factory interface throw nothing. No
    // instance is created and calls give NULL_OBJECT.
    noFactory.options.refusedInterfaces = { IID_IACFComponentFactory };
    AAX_VHostServices services (noFactory.unknown());
    EXPECT_EQ (services.SendTrace (0, "lost"), AAX_ERROR_NULL_OBJECT);
    EXPECT_TRUE (noFactory.callsTo ("CreateInstance").empty());
}
} // namespace
