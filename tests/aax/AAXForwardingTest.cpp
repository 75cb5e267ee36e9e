// Every operation of every host-interface wrapper, one table per wrapper:
// with the host version the operation needs, the wrapper makes exactly the
// host call of that version; without it, the wrapper gives its null result
// and the host hears nothing.

#include "AAXTestHost.h"
#include "AAX_CString.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VController.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VHostServices.h"
#include "AAX_VPageTable.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
using aaxhost::TestHost;

// One row of a forwarding table. The same row drives two runs: one where the host offers every
// interface, and one where only `version` is refused.
template <class Wrapper>
struct Forward
{
    // The host call as logged, without the object's name ("AddAudioIn(0)");
    // serial numbers of other host objects are written as a bare '#'.
    std::string hostCall;
    // Interface ID that the second run puts in the refused set. With it refused, the wrapper must
    // not reach the host, not even through an older interface that is still offered.
    acfUID version;
    // Result the call must return when `version` is refused. The tables use kNull, kUnimplemented
    // or 0, depending on the operation.
    std::int64_t nullResult;
    // Runs one wrapper operation and widens its result to int64, so error codes, counts and
    // pointers all compare against `nullResult`. Pointers go through pointerResult first.
    std::function<std::int64_t (Wrapper&)> call;
};

// Normalises one logged call for comparison. For example, "obj.PostPacket(#17, 4)" becomes
// "PostPacket(#, 4)".
std::string withoutObjectName (const std::string& call)
{
    // If the log has no '.', find gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept.
    const auto dot = call.find ('.');
    // Replaces every '#' followed by digits, not just the first, so calls naming several host
    // objects collapse alike.
    return std::regex_replace (call.substr (dot + 1), std::regex ("#[0-9]+"), "#");
}

// Checks each case on two fresh hosts. The first must log exactly the expected call. The second
// refuses the case's version and must see no call and the null result. Both must end with every
// reference released.
template <class Wrapper>
void checkForwarding (const std::vector<Forward<Wrapper>>& cases,
                      const std::function<std::unique_ptr<Wrapper> (TestHost&)>& make)
{
    // Each case gets its own hosts, so calls or references left by one row cannot leak into the
    // next.
    for (const auto& c : cases)
    {
        // Tags any failure below with the row's expected call, so a failing row can be found. Two
        // rows with the same call text share the tag.
        SCOPED_TRACE (c.hostCall);
        {
            // First run: nothing is refused.
            TestHost host;
            {
                // Building the wrapper may itself query the host, which is why the log is cleared
                // only afterwards.
                auto wrapper = make (host);
                // Without this, the construction-time queries would appear in `calls` and every
                // row would fail.
                host.clearCalls();
                // The result is not checked on this run; only what the host heard matters.
                c.call (*wrapper);
                std::vector<std::string> calls;
                for (const auto& call : host.calls())
                    calls.push_back (withoutObjectName (call));
                // Exactly one entry is expected, so a wrapper that calls twice, or calls a
                // different version's method as well, fails here.
                EXPECT_EQ (calls, std::vector<std::string> { c.hostCall });
            }
            // Checked after the inner scope has destroyed the wrapper, so any reference it took
            // and did not give back is counted. The referenced objects are printed to show which
            // one.
            EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
        }
        {
            // Second run: a new host, so the refusal does not carry over from the first run.
            TestHost host;
            // Set before `make`, so the wrapper is built against a host that already refuses this
            // one version and still offers the others.
            host.options.refusedInterfaces = { c.version };
            {
                auto wrapper = make (host);
                host.clearCalls();
                // Compared as int64, so a wrapper returning the wrong error code fails even if it
                // stayed silent.
                EXPECT_EQ (c.call (*wrapper), c.nullResult);
                // Prints the unexpected calls; an empty log is the only pass.
                EXPECT_TRUE (host.calls().empty()) << ::testing::PrintToString (host.calls());
            }
            // Refused interfaces must not leave references behind either.
            EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
        }
    }
}

// Null result the tables use for most operations of the first interface versions.
constexpr std::int64_t kNull = AAX_ERROR_NULL_OBJECT;
// Null result the tables use for most later-version operations, and for every operation in
// ViewContainer's table except GetType, GetPtr and SetViewSize, and in PageTable's.
constexpr std::int64_t kUnimplemented = AAX_ERROR_UNIMPLEMENTED;

// Maps a pointer to 1 or 0 so pointer-returning operations fit Forward::call. A refused container
// must give nullptr, which is 0 here.
template <class T>
std::int64_t pointerResult (T* pointer)
{
    // Any non-null pointer counts as 1, so the first run does not depend on the pointer's value.
    return pointer != nullptr ? 1 : 0;
}

// Controller operations across three interface versions; only SendNotification,
// GetHybridSignalLatency, GetHostContext and GetCurrentAutomationTimestamp (V2) and GetHostName
// and GetIsAudioSuite (V3) need a later version.
TEST (AAXForwarding, Controller)
{
    using W = AAX_VController;
    // Static, so the capture-free lambdas in the table can pass its address; the host logs it only
    // as "ptr".
    static int payload = 0;
    // Contents are irrelevant: SetCycleCount is expected to log only the count 2, not the arrays.
    static AAX_EProperty cycleIDs[2] = {};
    static AAX_CPropertyValue cycleValues[2] = {};
    const acfUID v1 = IID_IAAXControllerV1, v2 = IID_IAAXControllerV2, v3 = IID_IAAXControllerV3;
    // Several wrapper names differ from the host call they make, such as GetSampleRate to
    // GetEPOCSampleRate; the rows pin that mapping. SendNotification(7) is expected to reach the
    // host as "(7, null, 0)", so omitted payload arguments become a null pointer and size 0.
    const std::vector<Forward<W>> cases {
        { "GetEffectID()", v1, kNull,
          [] (W& w)
          {
              // Out-parameters are not part of the logged call; only input arguments appear in
              // hostCall.
              AAX_CString id;
              return w.GetEffectID (&id);
          } },
        { "GetEPOCSampleRate()", v1, kNull,
          [] (W& w)
          {
              // The wrapper method is GetSampleRate, but the host must hear GetEPOCSampleRate.
              AAX_CSampleRate r;
              return w.GetSampleRate (&r);
          } },
        { "GetEPOCInputStemFormat()", v1, kNull,
          [] (W& w)
          {
              AAX_EStemFormat f;
              return w.GetInputStemFormat (&f);
          } },
        { "GetEPOCOutputStemFormat()", v1, kNull,
          [] (W& w)
          {
              AAX_EStemFormat f;
              return w.GetOutputStemFormat (&f);
          } },
        { "GetSignalLatency()", v1, kNull,
          [] (W& w)
          {
              std::int32_t s;
              return w.GetSignalLatency (&s);
          } },
        { "GetCycleCount(5)", v1, kNull,
          [] (W& w)
          {
              AAX_CPropertyValue v;
              // The cast lets an arbitrary property number through; the host logs it as the plain
              // integer 5.
              return w.GetCycleCount (static_cast<AAX_EProperty> (5), &v);
          } },
        { "GetTODLocation()", v1, kNull,
          [] (W& w)
          {
              AAX_CTimestamp t;
              return w.GetTODLocation (&t);
          } },
        { "SetSignalLatency(64)", v1, kNull, [] (W& w) { return w.SetSignalLatency (64); } },
        { "SetCycleCount(2)", v1, kNull, [] (W& w) { return w.SetCycleCount (cycleIDs, cycleValues, 2); } },
        { "PostPacket(3, ptr, 4)", v1, kNull, [] (W& w) { return w.PostPacket (3, &payload, 4); } },
        { "SendNotification(7, null, 0)", v2, kUnimplemented, [] (W& w) { return w.SendNotification (7); } },
        { "SendNotification(7, ptr, 4)", v2, kUnimplemented,
          [] (W& w) { return w.SendNotification (7, &payload, 4); } },
        { "GetCurrentMeterValue(9)", v1, kNull,
          [] (W& w)
          {
              float v;
              return w.GetCurrentMeterValue (9, &v);
          } },
        { "GetMeterPeakValue(9)", v1, kNull,
          [] (W& w)
          {
              float v;
              return w.GetMeterPeakValue (9, &v);
          } },
        { "ClearMeterPeakValue(9)", v1, kNull, [] (W& w) { return w.ClearMeterPeakValue (9); } },
        { "GetMeterCount()", v1, kNull,
          [] (W& w)
          {
              std::uint32_t n;
              return w.GetMeterCount (&n);
          } },
        { "GetMeterClipped(9)", v1, kNull,
          [] (W& w)
          {
              AAX_CBoolean c;
              return w.GetMeterClipped (9, &c);
          } },
        { "ClearMeterClipped(9)", v1, kNull, [] (W& w) { return w.ClearMeterClipped (9); } },
        { "GetNextMIDIPacket()", v1, kNull,
          [] (W& w)
          {
              // If the refused call returns anything other than AAX_ERROR_NULL_OBJECT, the lambda
              // gives 0, which fails the kNull comparison. The first run ignores the result.
              AAX_CFieldIndex port;
              AAX_CMidiPacket packet;
              // The host has no packet and says so; only the null result matters here.
              return w.GetNextMIDIPacket (&port, &packet) == AAX_ERROR_NULL_OBJECT ? kNull : 0;
          } },
        { "GetHybridSignalLatency()", v2, kUnimplemented,
          [] (W& w)
          {
              // The V2 operations must give kUnimplemented when only V2 is refused, even though V1
              // is still offered.
              std::int32_t s;
              return w.GetHybridSignalLatency (&s);
          } },
        { "GetHostContext()", v2, kUnimplemented,
          [] (W& w)
          {
              void* c;
              return w.GetHostContext (&c);
          } },
        { "GetCurrentAutomationTimestamp()", v2, kUnimplemented,
          [] (W& w)
          {
              AAX_CTransportCounter t;
              return w.GetCurrentAutomationTimestamp (&t);
          } },
        { "GetHostName()", v3, kUnimplemented,
          [] (W& w)
          {
              // The V3 operations likewise must not fall back to a V1 or V2 call.
              AAX_CString n;
              return w.GetHostName (&n);
          } },
        { "GetIsAudioSuite()", v3, kUnimplemented,
          [] (W& w)
          {
              AAX_CBoolean a;
              return w.GetIsAudioSuite (&a);
          } },
    };
    // Every Controller row builds its wrapper the same way, from the host's generic unknown
    // object.
    checkForwarding<W> (cases, [] (TestHost& host) { return std::make_unique<W> (host.unknown()); });
}

// Transport operations over three versions; the V2 and V3 operations return kUnimplemented when
// refused.
TEST (AAXForwarding, Transport)
{
    using W = AAX_VTransport;
    // The version IDs are copied into each row, so a mistyped version would make the second run
    // refuse the wrong interface and fail.
    const acfUID v1 = IID_IAAXTransportV1, v2 = IID_IAAXTransportV2, v3 = IID_IAAXTransportV3;
    const std::vector<Forward<W>> cases {
        { "GetCurrentTempo()", v1, kNull,
          [] (W& w)
          {
              double t;
              return w.GetCurrentTempo (&t);
          } },
        { "GetCurrentMeter()", v1, kNull,
          [] (W& w)
          {
              std::int32_t n, d;
              return w.GetCurrentMeter (&n, &d);
          } },
        { "IsTransportPlaying()", v1, kNull,
          [] (W& w)
          {
              bool p;
              return w.IsTransportPlaying (&p);
          } },
        { "GetCurrentTickPosition()", v1, kNull,
          [] (W& w)
          {
              std::int64_t t;
              return w.GetCurrentTickPosition (&t);
          } },
        { "GetCurrentLoopPosition()", v1, kNull,
          [] (W& w)
          {
              bool l;
              std::int64_t s, e;
              return w.GetCurrentLoopPosition (&l, &s, &e);
          } },
        { "GetCurrentNativeSampleLocation()", v1, kNull,
          [] (W& w)
          {
              std::int64_t s;
              return w.GetCurrentNativeSampleLocation (&s);
          } },
        { "GetCustomTickPosition(480)", v1, kNull,
          [] (W& w)
          {
              std::int64_t t;
              // The tick rate 480 is the second argument, after the out-pointer, but is the only
              // argument in the logged call.
              return w.GetCustomTickPosition (&t, 480);
          } },
        { "GetBarBeatPosition(480)", v1, kNull,
          [] (W& w)
          {
              std::int32_t b, beat;
              std::int64_t t;
              // The three out-pointers are omitted from the log; only the tick rate is recorded.
              return w.GetBarBeatPosition (&b, &beat, &t, 480);
          } },
        { "GetTicksPerQuarter()", v1, kNull,
          [] (W& w)
          {
              std::uint32_t t;
              return w.GetTicksPerQuarter (&t);
          } },
        { "GetCurrentTicksPerBeat()", v1, kNull,
          [] (W& w)
          {
              std::uint32_t t;
              return w.GetCurrentTicksPerBeat (&t);
          } },
        { "GetTimelineSelectionStartPosition()", v2, kUnimplemented,
          [] (W& w)
          {
              std::int64_t s;
              return w.GetTimelineSelectionStartPosition (&s);
          } },
        { "GetTimeCodeInfo()", v2, kUnimplemented,
          [] (W& w)
          {
              AAX_EFrameRate r;
              std::int32_t o;
              return w.GetTimeCodeInfo (&r, &o);
          } },
        { "GetFeetFramesInfo()", v2, kUnimplemented,
          [] (W& w)
          {
              AAX_EFeetFramesRate r;
              std::int64_t o;
              return w.GetFeetFramesInfo (&r, &o);
          } },
        { "IsFeetFramesSupported()", v2, kUnimplemented,
          [] (W& w)
          {
              bool s;
              return w.IsFeetFramesSupported (&s);
          } },
        { "GetHDTimeCodeInfo()", v3, kUnimplemented,
          [] (W& w)
          {
              AAX_EFrameRate r;
              std::int64_t o;
              return w.GetHDTimeCodeInfo (&r, &o);
          } },
    };
    // Same construction as the Controller test.
    checkForwarding<W> (cases, [] (TestHost& host) { return std::make_unique<W> (host.unknown()); });
}

// Automation delegate has a single version, so every row refuses V1 and expects kNull.
TEST (AAXForwarding, AutomationDelegate)
{
    using W = AAX_VAutomationDelegate;
    const acfUID v1 = IID_IAAXAutomationDelegateV1;
    const std::vector<Forward<W>> cases {
        { "RegisterParameter(\"FlushGain\")", v1, kNull, [] (W& w) { return w.RegisterParameter ("FlushGain"); } },
        { "UnregisterParameter(\"FlushGain\")", v1, kNull, [] (W& w) { return w.UnregisterParameter ("FlushGain"); } },
        { "PostSetValueRequest(\"FlushGain\", 0.5)", v1, kNull,
          [] (W& w) { return w.PostSetValueRequest ("FlushGain", 0.5); } },
        { "PostCurrentValue(\"FlushGain\", 0.75)", v1, kNull,
          [] (W& w) { return w.PostCurrentValue ("FlushGain", 0.75); } },
        { "PostTouchRequest(\"FlushGain\")", v1, kNull, [] (W& w) { return w.PostTouchRequest ("FlushGain"); } },
        { "PostReleaseRequest(\"FlushGain\")", v1, kNull, [] (W& w) { return w.PostReleaseRequest ("FlushGain"); } },
        { "GetTouchState(\"FlushGain\")", v1, kNull,
          [] (W& w)
          {
              // The parameter ID is logged quoted, so the wrapper must pass the text unchanged.
              AAX_CBoolean t;
              return w.GetTouchState ("FlushGain", &t);
          } },
    };
    // Built from the generic unknown like the other wrappers.
    checkForwarding<W> (cases, [] (TestHost& host) { return std::make_unique<W> (host.unknown()); });
}

// View container operations; GetType, GetPtr and SetViewSize have a null result of 0 rather than
// an error code.
TEST (AAXForwarding, ViewContainer)
{
    using W = AAX_VViewContainer;
    // Static, so the capture-free lambdas can pass it; the multiple-parameter calls log only the
    // count 2 and the modifier 1.
    static const AAX_CParamID ids[2] = { "FlushGain", "FlushDepth" };
    // Only the three HandleMultipleParameters operations need V2.
    const acfUID v1 = IID_IAAXViewContainerV1, v2 = IID_IAAXViewContainerV2;
    // Without a container: the type is 0 and the native view null; SetViewSize
    // refuses nothing, so an editor keeps its size.
    const std::vector<Forward<W>> cases {
        { "GetType()", v1, 0, [] (W& w) { return w.GetType(); } },
        { "GetPtr()", v1, 0, [] (W& w) { return pointerResult (w.GetPtr()); } },
        { "GetModifiers()", v1, kUnimplemented,
          [] (W& w)
          {
              // With V1 refused, GetModifiers reports kUnimplemented rather than kNull.
              std::uint32_t m;
              return w.GetModifiers (&m);
          } },
        { "SetViewSize(300, 200)", v1, 0,
          [] (W& w)
          {
              // The floats are expected to appear as "300, 200" in the log.
              AAX_Point size (300.0f, 200.0f);
              return w.SetViewSize (size);
          } },
        { "HandleParameterMouseDown(\"FlushGain\", 2)", v1, kUnimplemented,
          [] (W& w) { return w.HandleParameterMouseDown ("FlushGain", 2); } },
        { "HandleParameterMouseDrag(\"FlushGain\", 2)", v1, kUnimplemented,
          [] (W& w) { return w.HandleParameterMouseDrag ("FlushGain", 2); } },
        { "HandleParameterMouseUp(\"FlushGain\", 2)", v1, kUnimplemented,
          [] (W& w) { return w.HandleParameterMouseUp ("FlushGain", 2); } },
        { "HandleMultipleParametersMouseDown(2, 1)", v2, kUnimplemented,
          [] (W& w) { return w.HandleMultipleParametersMouseDown (ids, 2, 1); } },
        { "HandleMultipleParametersMouseDrag(2, 1)", v2, kUnimplemented,
          [] (W& w) { return w.HandleMultipleParametersMouseDrag (ids, 2, 1); } },
        { "HandleMultipleParametersMouseUp(2, 1)", v2, kUnimplemented,
          [] (W& w) { return w.HandleMultipleParametersMouseUp (ids, 2, 1); } },
    };
    // Uses the host's view-container object rather than the generic unknown.
    checkForwarding<W> (cases, [] (TestHost& host) { return std::make_unique<W> (host.viewContainer()); });
}

// Each host-service operation needs its own version: ReportAssertion V3, SendTrace V1,
// SendStackTrace V2. Refusing only V3 must keep ReportAssertion silent, even though V1 and V2 are
// offered.
TEST (AAXForwarding, HostServices)
{
    using W = AAX_VHostServices;
    // The trace level 0x08000000 is logged in decimal, as 134217728.
    const std::vector<Forward<W>> cases {
        { "HandleAssertFailureWithFlags(\"file.cpp\", 7, \"x != 0\", 1)", IID_IAAXHostServicesV3, kNull,
          [] (W& w) { return w.ReportAssertion ("file.cpp", 7, "x != 0", 1); } },
        { "Trace(134217728, \"text\")", IID_IAAXHostServicesV1, kNull,
          [] (W& w) { return w.SendTrace (0x08000000, "text"); } },
        { "StackTrace(1, 2, \"stack\")", IID_IAAXHostServicesV2, kUnimplemented,
          [] (W& w) { return w.SendStackTrace (1, 2, "stack"); } },
    };
    checkForwarding<W> (cases, [] (TestHost& host) { return std::make_unique<W> (host.unknown()); });
}

// Page table operations; every row, V1 or V2, expects kUnimplemented when refused.
TEST (AAXForwarding, PageTable)
{
    using W = AAX_VPageTable;
    // V2 covers the name-variation operations.
    const acfUID v1 = IID_IAAXPageTableV1, v2 = IID_IAAXPageTableV2;
    const std::vector<Forward<W>> cases {
        { "Clear()", v1, kUnimplemented, [] (W& w) { return w.Clear(); } },
        { "Empty()", v1, kUnimplemented,
          [] (W& w)
          {
              AAX_CBoolean e;
              // Empty and the other counters take their outputs by reference, unlike the
              // pointer-based wrappers above.
              return w.Empty (e);
          } },
        { "GetNumPages()", v1, kUnimplemented,
          [] (W& w)
          {
              std::int32_t n;
              return w.GetNumPages (n);
          } },
        { "InsertPage(2)", v1, kUnimplemented, [] (W& w) { return w.InsertPage (2); } },
        { "RemovePage(2)", v1, kUnimplemented, [] (W& w) { return w.RemovePage (2); } },
        { "GetNumMappedParameterIDs(2)", v1, kUnimplemented,
          [] (W& w)
          {
              std::int32_t n;
              // The page and parameter indices are logged in call order.
              return w.GetNumMappedParameterIDs (2, n);
          } },
        { "ClearMappedParameter(2, 3)", v1, kUnimplemented, [] (W& w) { return w.ClearMappedParameter (2, 3); } },
        { "GetMappedParameterID(2, 3)", v1, kUnimplemented,
          [] (W& w)
          {
              AAX_CString id;
              return w.GetMappedParameterID (2, 3, id);
          } },
        { "MapParameterID(\"FlushGain\", 2, 3)", v1, kUnimplemented,
          [] (W& w) { return w.MapParameterID ("FlushGain", 2, 3); } },
        { "GetNumParametersWithNameVariations()", v2, kUnimplemented,
          [] (W& w)
          {
              std::int32_t n;
              return w.GetNumParametersWithNameVariations (n);
          } },
        { "GetNameVariationParameterIDAtIndex(4)", v2, kUnimplemented,
          [] (W& w)
          {
              AAX_CString id;
              return w.GetNameVariationParameterIDAtIndex (4, id);
          } },
        { "GetNumNameVariationsForParameter(\"FlushGain\")", v2, kUnimplemented,
          [] (W& w)
          {
              std::int32_t n;
              return w.GetNumNameVariationsForParameter ("FlushGain", n);
          } },
        { "GetParameterNameVariationAtIndex(\"FlushGain\", 4)", v2, kUnimplemented,
          [] (W& w)
          {
              AAX_CString name;
              std::int32_t length;
              // The length out-argument is not logged, only the ID and the index.
              return w.GetParameterNameVariationAtIndex ("FlushGain", 4, name, length);
          } },
        { "GetParameterNameVariationOfLength(\"FlushGain\", 4)", v2, kUnimplemented,
          [] (W& w)
          {
              AAX_CString name;
              return w.GetParameterNameVariationOfLength ("FlushGain", 4, name);
          } },
        { "ClearParameterNameVariations()", v2, kUnimplemented,
          [] (W& w) { return w.ClearParameterNameVariations(); } },
        { "ClearNameVariationsForParameter(\"FlushGain\")", v2, kUnimplemented,
          [] (W& w) { return w.ClearNameVariationsForParameter ("FlushGain"); } },
        { "SetParameterNameVariation(\"FlushGain\", \"Gain\", 4)", v2, kUnimplemented,
          [] (W& w) { return w.SetParameterNameVariation ("FlushGain", AAX_CString ("Gain"), 4); } },
    };
    // Unlike the other tests, the factory works with a page-table object the host hands out with a
    // reference already taken.
    checkForwarding<W> (cases,
                        [] (TestHost& host)
                        {
                            // The wrapper takes its own references; the one from making the table goes back.
                            IACFUnknown* table = host.pageTable();
                            // The wrapper is built first, so the table stays alive while the
                            // wrapper takes its own references.
                            auto wrapper = std::make_unique<W> (table);
                            // pageTable() may give null; the Release is skipped then, and the
                            // wrapper is built from null.
                            if (table != nullptr)
                                table->Release();
                            // If this release were missing, outstandingReferences would stay above
                            // 0 after the wrapper is destroyed.
                            return wrapper;
                        });
}

// Component descriptor operations; only AddTemporaryData needs V2.
TEST (AAXForwarding, ComponentDescriptor)
{
    using W = AAX_VComponentDescriptor;
    // Static, so the capture-free lambda can pass it; AddMeters is expected to log only the ID 6
    // and the count 2.
    static const AAX_CTypeID meters[2] = { 1, 2 };
    const acfUID v1 = IID_IAAXComponentDescriptorV1, v2 = IID_IAAXComponentDescriptorV2;
    // Some rows show arguments the wrapper call omits. AddDataInPort(3, 4) is logged with a
    // trailing 1, AddPrivateData(4, 8) with a trailing 0, and AddProcessProc_Native(nullptr) with
    // four nulls. The stem-format enumerator is logged as its integer value.
    const std::vector<Forward<W>> cases {
        { "Clear()", v1, kNull, [] (W& w) { return w.Clear(); } },
        { "AddAudioIn(0)", v1, kNull, [] (W& w) { return w.AddAudioIn (0); } },
        { "AddAudioOut(1)", v1, kNull, [] (W& w) { return w.AddAudioOut (1); } },
        { "AddAudioBufferLength(2)", v1, kNull, [] (W& w) { return w.AddAudioBufferLength (2); } },
        { "AddSampleRate(3)", v1, kNull, [] (W& w) { return w.AddSampleRate (3); } },
        { "AddClock(4)", v1, kNull, [] (W& w) { return w.AddClock (4); } },
        { "AddSideChainIn(7)", v1, kNull, [] (W& w) { return w.AddSideChainIn (7); } },
        { "AddDataInPort(3, 4, 1)", v1, kNull, [] (W& w) { return w.AddDataInPort (3, 4); } },
        { "AddAuxOutputStem(0, 131074, \"Aux\")", v1, kNull,
          [] (W& w) { return w.AddAuxOutputStem (0, AAX_eStemFormat_Stereo, "Aux"); } },
        { "AddPrivateData(4, 8, 0)", v1, kNull, [] (W& w) { return w.AddPrivateData (4, 8); } },
        { "AddTemporaryData(5, 16)", v2, kUnimplemented, [] (W& w) { return w.AddTemporaryData (5, 16); } },
        { "AddDmaInstance(5, 1)", v1, kNull, [] (W& w) { return w.AddDmaInstance (5, 1); } },
        { "AddMeters(6, 2)", v1, kNull, [] (W& w) { return w.AddMeters (6, meters, 2); } },
        { "AddMIDINode(8, 1, \"MIDI\", 65535)", v1, kNull,
          [] (W& w) { return w.AddMIDINode (8, static_cast<AAX_EMIDINodeType> (1), "MIDI", 0xFFFF); } },
        { "AddReservedField(9, 3)", v1, kNull, [] (W& w) { return w.AddReservedField (9, 3); } },
        { "AddProcessProc_Native(null, null, null, null)", v1, kNull,
          [] (W& w) { return w.AddProcessProc_Native (nullptr); } },
        { "AddProcessProc_TI(\"zelk.dll\", \"Process\", null, null, null)", v1, kNull,
          [] (W& w) { return w.AddProcessProc_TI ("zelk.dll", "Process"); } },
    };
    // Built from the generic unknown like the other descriptor wrappers.
    checkForwarding<W> (cases, [] (TestHost& host) { return std::make_unique<W> (host.unknown()); });
}

// Effect descriptor operations; only AddControlMIDINode needs V2, and null arguments are logged as
// "null".
TEST (AAXForwarding, EffectDescriptor)
{
    using W = AAX_VEffectDescriptor;
    // Refusing V2 still leaves V1, so the V2 row checks that AddControlMIDINode has no V1
    // fallback.
    const acfUID v1 = IID_IAAXEffectDescriptorV1, v2 = IID_IAAXEffectDescriptorV2;
    const std::vector<Forward<W>> cases {
        { "AddComponent(null)", v1, kNull, [] (W& w) { return w.AddComponent (nullptr); } },
        { "AddName(\"Zelk\")", v1, kNull, [] (W& w) { return w.AddName ("Zelk"); } },
        { "AddCategory(2)", v1, kNull, [] (W& w) { return w.AddCategory (2); } },
        { "AddCategoryBypassParameter(2, \"MasterBypassID\")", v1, kNull,
          [] (W& w) { return w.AddCategoryBypassParameter (2, "MasterBypassID"); } },
        { "AddProcPtr(null, 1)", v1, kNull, [] (W& w) { return w.AddProcPtr (nullptr, 1); } },
        { "SetProperties(null)", v1, kNull, [] (W& w) { return w.SetProperties (nullptr); } },
        { "AddResourceInfo(2, \"table.xml\")", v1, kNull,
          [] (W& w) { return w.AddResourceInfo (static_cast<AAX_EResourceType> (2), "table.xml"); } },
        { "AddMeterDescription(7, \"Level\", null)", v1, kNull,
          [] (W& w) { return w.AddMeterDescription (7, "Level", nullptr); } },
        { "AddControlMIDINode(5, 1, \"Control\", 1)", v2, kUnimplemented,
          [] (W& w) { return w.AddControlMIDINode (5, static_cast<AAX_EMIDINodeType> (1), "Control", 1); } },
    };
    // Same construction as the other descriptor tests.
    checkForwarding<W> (cases, [] (TestHost& host) { return std::make_unique<W> (host.unknown()); });
}

// Collection operations, all on V1 with kNull when refused.
TEST (AAXForwarding, Collection)
{
    using W = AAX_VCollection;
    const acfUID v1 = IID_IAAXCollectionV1;
    // The package version 0x00010100 is logged in decimal, as 65792.
    const std::vector<Forward<W>> cases {
        { "SetManufacturerName(\"Norvask\")", v1, kNull, [] (W& w) { return w.SetManufacturerName ("Norvask"); } },
        { "AddPackageName(\"Zelk\")", v1, kNull, [] (W& w) { return w.AddPackageName ("Zelk"); } },
        { "SetPackageVersion(65792)", v1, kNull, [] (W& w) { return w.SetPackageVersion (0x00010100); } },
        { "SetProperties(null)", v1, kNull, [] (W& w) { return w.SetProperties (nullptr); } },
    };
    // Built from the generic unknown.
    checkForwarding<W> (cases, [] (TestHost& host) { return std::make_unique<W> (host.unknown()); });
}

TEST (AAXForwarding, PropertyMap)
{
    using W = AAX_VPropertyMap;
    // Static, so the lambdas can pass its address; AddPropertyWithIDArray logs only the property
    // and the count 1.
    static const AAX_SPlugInIdentifierTriad triad { 1, 2, 3 };
    // Only its address matters; it is logged as "ptr".
    static int target = 0;
    // V2 covers the ID-array operations and V3 the pointer operations.
    const acfUID v1 = IID_IAAXPropertyMapV1, v2 = IID_IAAXPropertyMapV2, v3 = IID_IAAXPropertyMapV3;
    // Casts a plain number to AAX_EProperty; the rows capture it by copy.
    const auto id = [] (std::int32_t n) { return static_cast<AAX_EProperty> (n); };
    // Without version 3 the pointer operations keep to the map itself: ID 43
    // is not one it keeps.
    const std::vector<Forward<W>> cases {
        { "GetProperty(60)", v1, 0,
          [id] (W& w)
          {
              AAX_CPropertyValue v;
              // With V1 refused, GetProperty must return 0 without asking the host.
              return w.GetProperty (id (60), &v);
          } },
        { "AddProperty(60, 1)", v1, kNull, [id] (W& w) { return w.AddProperty (id (60), 1); } },
        { "RemoveProperty(60)", v1, kNull, [id] (W& w) { return w.RemoveProperty (id (60)); } },
        { "AddPropertyWithIDArray(60, 1)", v2, kUnimplemented,
          [id] (W& w) { return w.AddPropertyWithIDArray (id (60), &triad, 1); } },
        { "GetPropertyWithIDArray(60)", v2, 0,
          [id] (W& w)
          {
              // Starts as null with a count of 0, so a refused call that writes nothing leaves
              // them as they were.
              const AAX_SPlugInIdentifierTriad* ids = nullptr;
              std::uint32_t count = 0;
              return w.GetPropertyWithIDArray (id (60), &ids, &count);
          } },
        { "GetPointerProperty(43)", v3, 0,
          [id] (W& w)
          {
              // Property 43 is not kept by the map itself, so with V3 refused the result is 0 and
              // the host hears nothing.
              const void* p = nullptr;
              return w.GetPointerProperty (id (43), &p);
          } },
        { "AddPointerProperty(43, ptr)", v3, kUnimplemented,
          [id] (W& w) { return w.AddPointerProperty (id (43), static_cast<const void*> (&target)); } },
        { "AddPointerProperty(43, ptr)", v3, kUnimplemented,
          [id] (W& w) { return w.AddPointerProperty (id (43), "text"); } },
    };
    // Create returns a raw pointer, which the unique_ptr takes over. The map is therefore
    // destroyed at the end of each run's inner scope, before references are counted.
    checkForwarding<W> (cases,
                        [] (TestHost& host) { return std::unique_ptr<W> (AAX_VPropertyMap::Create (host.unknown())); });
}
} // namespace
