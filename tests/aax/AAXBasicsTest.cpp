// Strings, result codes, exceptions, tracing and the component model.

#include "AAXTestHost.h"
#include "AAX_Assert.h"
#include "AAX_CHostServices.h"
#include "AAX_CString.h"
#include "AAX_Exception.h"
#include "AAX_Init.h"
#include "AAX_UIDs.h"
#include "ACF/CACFUnknown.h"
#include "ScopedHostServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A null pointer gives a zero-length string whose Get still returns a valid empty text, not null.
TEST (AAXString, NullTextGivesAnEmptyString)
{
    const AAX_CString text (nullptr);
    EXPECT_EQ (text.Length(), 0u);
    ASSERT_NE (text.Get(), nullptr);
    EXPECT_STREQ (text.Get(), "");
}

TEST (AAXString, MaxLengthIsTheSameForEveryString)
{
    // The bound is the same for an empty and a non-empty string, so MaxLength does not depend on
    // content.
    EXPECT_EQ (AAX_CString().MaxLength(), 4294967294u);
    EXPECT_EQ (AAX_CString ("Zelk").MaxLength(), 4294967294u);
}

TEST (AAXString, LengthCountsBytesWithoutTheTerminator)
{
    EXPECT_EQ (AAX_CString ("FlushDepth").Length(), 10u);
    // Two bytes forming one UTF-8 character count as 2, so Length counts bytes, not characters.
    EXPECT_EQ (AAX_CString ("\xC3\xA9").Length(), 2u);
}

TEST (AAXString, AssignmentThroughTheInterfaceCopiesTheText)
{
    AAX_CString source ("first");
    AAX_CString target ("other");
    AAX_IString& targetInterface = target;
    const AAX_IString& sourceInterface = source;

    // Assigning through the interface copies the text: later changes to either string leave the
    // other unchanged, so no buffer is shared.
    targetInterface = sourceInterface;
    EXPECT_STREQ (target.Get(), "first");

    source.Set ("changed source");
    EXPECT_STREQ (target.Get(), "first");
    target = "changed target";
    EXPECT_STREQ (source.Get(), "changed source");
}

TEST (AAXString, DeletingThroughTheInterfaceIsAllowed)
{
    // This builds only when AAX_IString's destructor is public; the AAX_CString is destroyed
    // through the interface pointer.
    std::unique_ptr<AAX_IString> text = std::make_unique<AAX_CString> ("owned");
    EXPECT_STREQ (text->Get(), "owned");
}

// The cases sit at the boundaries of each range. Codes -20001 to -20046 have library names, and
// -20600 and -21000 are both ends of the plug-in range. Codes -20047, -20599 and -21001, just
// outside them, are unknown, like any other code.
TEST (AAXResultName, NamesEveryRange)
{
    const struct
    {
        AAX_Result code;
        const char* name;
    } cases[] = {
        { 0, "AAX_SUCCESS" },
        { -20001, "AAX_ERROR_INVALID_PARAMETER_ID" },
        { -20004, "AAX_ERROR_NULL_OBJECT" },
        { -20009, "AAX_ERROR_UNIMPLEMENTED" },
        { -20028, "AAX_RESULT_NEW_PACKET_POSTED" },
        { -20030, "AAX_ERROR_PLUGIN_NULL_PARAMETER" },
        { -20039, "AAX_ERROR_PROPERTY_UNDEFINED" },
        { -20042, "AAX_ERROR_UNKNOWN_EXCEPTION" },
        { -20046, "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW" },
        { -20600, "plug-in defined error" },
        { -20800, "plug-in defined error" },
        { -21000, "plug-in defined error" },
        { -20047, "<unknown error code>" },
        { -20051, "<unknown error code>" },
        { -20599, "<unknown error code>" },
        { -21001, "<unknown error code>" },
        { -333, "<unknown error code>" },
        { 1, "<unknown error code>" },
    };
    // Streaming the code makes a failing row name which code failed.
    for (const auto& c : cases)
        EXPECT_EQ (AAX_ResultName (c.code), c.name) << c.code;
}

// Names as the header spells its constants, and every library code's
// exception text built from its name.
TEST (AAXResultName, TheHeaderConstantsCarryTheirNames)
{
// Stringizing the constant gives the expected text exactly as the identifier is spelled in the
// header.
#define ZELK_NAMED_RESULT(code) std::pair<AAX_Result, const char*> (code, #code)
    for (const auto& [code, name] :
         { ZELK_NAMED_RESULT (AAX_ERROR_INVALID_CHUNK_ID), ZELK_NAMED_RESULT (AAX_ERROR_INCORRECT_CHUNK_SIZE),
           ZELK_NAMED_RESULT (AAX_ERROR_MALFORMED_CHUNK), ZELK_NAMED_RESULT (AAX_ERROR_INVALID_FIELD_INDEX),
           ZELK_NAMED_RESULT (AAX_ERROR_NULL_ARGUMENT), ZELK_NAMED_RESULT (AAX_ERROR_INVALID_INTERNAL_DATA) })
        EXPECT_EQ (AAX_ResultName (code), name) << code;
#undef ZELK_NAMED_RESULT

    // The loop runs from -20001 down to -20046, all 46 library codes. Each exception's text is the
    // code's name, a space, and the code in parentheses.
    for (AAX_Result code = -20001; code >= -20046; --code)
        EXPECT_EQ (AAX::Exception::ResultError (code).What(),
                   AAX_ResultName (code) + " (" + std::to_string (code) + ")");
}

TEST (AAXResultName, EveryLibraryCodeHasItsOwnName)
{
    std::set<std::string> names;
    for (AAX_Result code = -20001; code >= -20046; --code)
    {
        const auto name = AAX_ResultName (code);
        // rfind from position 0 returning 0 means the name starts with "AAX_".
        EXPECT_EQ (name.rfind ("AAX_", 0), 0u) << code;
        names.insert (name);
    }
    // There are 46 distinct names for 46 codes, so no two library codes share a name.
    EXPECT_EQ (names.size(), 46u);
}

TEST (AAXException, ResultErrorTextAndResult)
{
    const AAX::Exception::ResultError error (-20042);
    EXPECT_EQ (error.What(), "AAX_ERROR_UNKNOWN_EXCEPTION (-20042)");
    EXPECT_EQ (error.Result(), -20042);

    const AAX::Exception::ResultError unknown (-20051);
    EXPECT_EQ (unknown.What(), "<unknown error code> (-20051)");

    // A copy keeps both the text and the result.
    const AAX::Exception::ResultError copy = error;
    EXPECT_EQ (copy.What(), error.What());
    EXPECT_EQ (copy.Result(), -20042);
}

TEST (AAXException, AnyBuildsItsTextFromTheGivenParts)
{
    // The " func:" and " line:" parts are appended only when given non-empty; an empty function
    // name with a line gives just the line part.
    EXPECT_EQ (AAX::Exception::Any ("broken").What(), "broken");
    EXPECT_EQ (AAX::Exception::Any ("broken", "Describe").What(), "broken func:Describe");
    EXPECT_EQ (AAX::Exception::Any ("broken", "Describe", "12").What(), "broken func:Describe line:12");
    EXPECT_EQ (AAX::Exception::Any ("broken", "", "12").What(), "broken line:12");
}

TEST (AAXCheckedResult, SuccessDoesNothing)
{
    aaxhost::TestHost host;
    // host records traces and assertions; ScopedHostServices makes it the host services for this
    // test's body.
    ScopedHostServices services (host);
    AAX_CheckedResult result (AAX_SUCCESS);
    // Assigning success neither throws nor traces, and LastError stays 0.
    EXPECT_NO_THROW (result = AAX_SUCCESS);
    EXPECT_EQ (result.LastError(), 0);
    EXPECT_TRUE (host.traces().empty());
}

TEST (AAXCheckedResult, AFailureIsTracedAndThrown)
{
    aaxhost::TestHost host;
    ScopedHostServices services (host);
    AAX_CheckedResult result;
    try
    {
        // A failing assignment both traces once and throws. Afterwards Result reads 0 while
        // LastError keeps -20004, and the trace text carries the same name and code as
        // ResultError's What.
        result = AAX_ERROR_NULL_OBJECT;
        FAIL() << "no exception";
    }
    catch (const AAX::Exception::ResultError& error)
    {
        EXPECT_EQ (error.Result(), -20004);
    }
    EXPECT_EQ (result.Result(), 0);
    EXPECT_EQ (result.LastError(), -20004);
    ASSERT_EQ (host.traces().size(), 1u);
    EXPECT_EQ (host.traces()[0].priority, 0x04000000);
    EXPECT_EQ (host.traces()[0].text, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)");
}

TEST (AAXCheckedResult, ThrowsWithoutHostServicesToo)
{
    // With no host services a failure is still thrown; the braces scope the constructor call
    // inside EXPECT_THROW.
    EXPECT_THROW ({ AAX_CheckedResult checked (AAX_ERROR_UNIMPLEMENTED); }, AAX::Exception::ResultError);
}

TEST (AAXHostTrace, WithoutHostServicesReturnsSuccessWithoutFormatting)
{
    // A %n would write through its argument if the text were formatted.
    int written = -1;
    // Success is returned even though nothing is traced.
    EXPECT_EQ (AAX_HostTrace (0x08000000, "%n", &written), 0);
    EXPECT_EQ (written, -1);
}

TEST (AAXHostTrace, LongMessagesAreCutTo511Characters)
{
    aaxhost::TestHost host;
    ScopedHostServices services (host);
    const std::string message (600, 'x');
    // A 600-character message passed through "%s" is cut to its first 511 characters.
    EXPECT_EQ (AAX_HostTrace (0x08000000, "%s", message.c_str()), 0);
    ASSERT_EQ (host.traces().size(), 1u);
    EXPECT_EQ (host.traces()[0].text, std::string (511, 'x'));
    // The priority given is passed to the host unchanged.
    EXPECT_EQ (host.traces()[0].priority, 0x08000000);
}

TEST (AAXHostTrace, TheHostsResultIsPassedOnUnchanged)
{
    for (const AAX_Result hostResult : { AAX_Result (AAX_SUCCESS), AAX_Result (AAX_ERROR_NOTIFICATION_FAILED), -20700 })
    {
        aaxhost::TestHost host;
        // traceResult sets what the host's trace returns; the loop covers success, a library error
        // and -20700 from the plug-in-defined range.
        host.options.traceResult = hostResult;
        ScopedHostServices services (host);
        EXPECT_EQ (AAX_HostTrace (0x04000000, "value %d", 7), hostResult);
        ASSERT_EQ (host.traces().size(), 1u);
        // The trace is made whatever the host returns.
        EXPECT_EQ (host.traces()[0].text, "value 7");
    }
}

TEST (AAXHostTrace, AFormattingErrorGivesItsCodeWithoutCallingTheHost)
{
    aaxhost::TestHost host;
    ScopedHostServices services (host);
#if defined(__GLIBC__)
    // In glibc's "C" locale a wide character beyond ASCII cannot be converted,
    // so the bounded formatting reports an error (Windows' C runtime converts it).
    const wchar_t unconvertible[] = { static_cast<wchar_t> (0x20AC), 0 };
    EXPECT_EQ (AAX_HostTrace (0x08000000, "%ls", unconvertible), -20051);
#endif
    // Called through a pointer: a null format is what is being tried.
    AAX_Result (*const trace) (std::uint32_t, const char*, ...) = &AAX_HostTrace;
    // The call returns -20051, which AAX_ResultName calls an unknown code.
    EXPECT_EQ (trace (0x08000000, nullptr), -20051);
    EXPECT_TRUE (host.traces().empty());
    // callsTo shows the host saw no Trace call at all, not just that nothing was recorded.
    EXPECT_TRUE (host.callsTo ("Trace").empty());
}

TEST (AAXHostTrace, AMessageOfExactly511CharactersIsKeptWhole)
{
    aaxhost::TestHost host;
    ScopedHostServices services (host);
    const std::string message (510, 'y');
    // 510 characters plus "!" make exactly 511, the largest message kept whole; compare the 600
    // characters cut to 511 above.
    EXPECT_EQ (AAX_HostTrace (0x08000000, "%s!", message.c_str()), 0);
    ASSERT_EQ (host.traces().size(), 1u);
    EXPECT_EQ (host.traces()[0].text, message + "!");
}

TEST (AAXHostTrace, HostResultIsPassedOnAndMissingTraceVersionGivesNullObject)
{
    aaxhost::TestHost host;
    // When the host refuses the host-services V1 interface, the trace has nowhere to go, so the
    // result is AAX_ERROR_NULL_OBJECT and nothing is traced.
    host.options.refusedInterfaces.insert (IID_IAAXHostServicesV1);
    ScopedHostServices services (host);
    EXPECT_EQ (AAX_HostTrace (0x08000000, "dropped"), AAX_ERROR_NULL_OBJECT);
    EXPECT_TRUE (host.traces().empty());
}

TEST (AAXAssertion, FailedCheckIsReportedWithFlagOneAndCarriesOn)
{
    aaxhost::TestHost host;
    ScopedHostServices services (host);
    bool reachedAfterCheck = false;
    // A failing AAX_ASSERT is reported to the host but does not stop the test. The passing check
    // two lines down adds no report, hence exactly one.
    AAX_ASSERT (1 + 1 == 3);
    reachedAfterCheck = true;
    AAX_ASSERT (reachedAfterCheck);
    EXPECT_TRUE (reachedAfterCheck);
    ASSERT_EQ (host.assertions().size(), 1u);
    EXPECT_EQ (host.assertions()[0].condition, "1 + 1 == 3");
    EXPECT_EQ (host.assertions()[0].flags, 1);
    // The file and line come from the call site in this file.
    EXPECT_NE (host.assertions()[0].file.find ("AAXBasicsTest.cpp"), std::string::npos);
    EXPECT_GT (host.assertions()[0].line, 0);
}

TEST (AAXAssertion, WithoutHostServicesNothingHappens)
{
    bool reached = false;
    // Without host services a failed check is silent and execution continues.
    AAX_ASSERT (false);
    reached = true;
    EXPECT_TRUE (reached);
}

// ---------------------------------------------------------------------------
// Component model: an object with one interface of its own.

// {A1B2C3D4-0001-0002-0003-000000000001}
constexpr acfIID IID_ITestThing = { 0xA1B2C3D4, 0x0001, 0x0002, { 0x00, 0x03, 0, 0, 0, 0, 0, 0x01 } };
// {A1B2C3D4-0001-0002-0003-000000000002}
constexpr acfIID IID_ITestThingV2 = { 0xA1B2C3D4, 0x0001, 0x0002, { 0x00, 0x03, 0, 0, 0, 0, 0, 0x02 } };

// The destructor is protected, so no caller can delete the object through an ITestThing pointer.
class ITestThing : public IACFUnknown
{
public:
    virtual int Value() = 0;

protected:
    ~ITestThing() = default;
};

// Finalize runs on whichever thread releases the last reference.
std::atomic<int> gFinalizeCalls { 0 };

// Reports its destruction through the caller's flag, and counts Finalize calls both per object and
// in gFinalizeCalls.
class TestThing : public ITestThing, public CACFUnknown
{
public:
    explicit TestThing (bool& destroyedFlag) : destroyed (destroyedFlag) {}
    ~TestThing() override { destroyed = true; }

    ACF_DECLARE_STANDARD_UNKNOWN()

    int Value() override { return 42; }
    void Finalize() override
    {
        ++finalizeCalls;
        ++gFinalizeCalls;
    }

    // Both test IDs give the same ITestThing pointer, with one AddRef each. Any other ID, or a
    // null ppOut, goes to CACFUnknown, which the test below expects to answer ACF_E_POINTER for
    // the null.
    acfRESULT NonDelegatingQueryInterface (const acfIID& iid, void** ppOut) override
    {
        if (ppOut != nullptr && (iid == IID_ITestThing || iid == IID_ITestThingV2))
        {
            *ppOut = static_cast<ITestThing*> (this);
            static_cast<ITestThing*> (this)->AddRef();
            return ACF_OK;
        }
        return CACFUnknown::NonDelegatingQueryInterface (iid, ppOut);
    }

    acfUInt32 count() const { return GetRefCount(); }
    int finalizeCalls = 0;

private:
    bool& destroyed;
};

TEST (ACFUnknown, QueryInterfaceByEachIDAndReleaseDeletes)
{
    // This is compared against the count before, since objects from other tests may still be live.
    const auto liveBefore = ACFLiveObjectCount.load();
    bool destroyed = false;
    auto* thing = new TestThing (destroyed);
    EXPECT_EQ (ACFLiveObjectCount.load(), liveBefore + 1);
    // A new object counts as live at once but starts with no references.
    EXPECT_EQ (thing->count(), 0u);

    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ (thing->NonDelegatingQueryInterface (IID_ITestThing, &first), ACF_OK);
    ASSERT_EQ (static_cast<ITestThing*> (first)->QueryInterface (IID_ITestThingV2, &second), ACF_OK);
    // Querying through the interface for the second ID returns the same pointer, so two references
    // are now held.
    EXPECT_EQ (first, second);
    EXPECT_EQ (thing->count(), 2u);

    void* unknown = nullptr;
    // IID_IACFUnknown answers with a different pointer from the ITestThing one, taking a third
    // reference.
    ASSERT_EQ (static_cast<ITestThing*> (first)->QueryInterface (IID_IACFUnknown, &unknown), ACF_OK);
    EXPECT_NE (unknown, first);
    EXPECT_EQ (thing->count(), 3u);

    // none starts non-null so the test can see the failed query clear it.
    void* none = &destroyed;
    EXPECT_EQ (static_cast<ITestThing*> (first)->QueryInterface (IID_IAAXEffectGUIV1, &none),
               static_cast<acfRESULT> (0x80000004u));
    EXPECT_EQ (none, nullptr);
    EXPECT_EQ (thing->NonDelegatingQueryInterface (IID_ITestThing, nullptr), ACF_E_POINTER);

    // Each Release returns the number of references left; the object is destroyed, and the live
    // count restored, only at 0.
    EXPECT_EQ (static_cast<IACFUnknown*> (unknown)->Release(), 2u);
    EXPECT_EQ (static_cast<ITestThing*> (second)->Release(), 1u);
    EXPECT_FALSE (destroyed);
    EXPECT_EQ (static_cast<ITestThing*> (first)->Release(), 0u);
    EXPECT_TRUE (destroyed);
    EXPECT_EQ (ACFLiveObjectCount.load(), liveBefore);
}

TEST (ACFUnknown, FinalizeRunsOnceBeforeDeletion)
{
    bool destroyed = false;
    // This is reset because earlier tests' objects also ran Finalize on their last release.
    gFinalizeCalls = 0;
    auto* thing = new TestThing (destroyed);
    static_cast<ITestThing*> (thing)->AddRef();
    static_cast<ITestThing*> (thing)->AddRef();
    static_cast<ITestThing*> (thing)->Release();
    // Dropping from two references to one runs no Finalize.
    EXPECT_EQ (thing->finalizeCalls, 0);
    EXPECT_EQ (thing->Initialize(), ACF_OK);
    // The last Release runs Finalize exactly once and deletes the object.
    static_cast<ITestThing*> (thing)->Release();
    EXPECT_TRUE (destroyed);
    EXPECT_EQ (gFinalizeCalls.load(), 1);
}
} // namespace

namespace
{
// Formats an ID in the braced registry form: eight, four and four hex digits, then Data4's first
// two bytes and its last six.
std::string guidText (const acfUID& id)
{
    // The 38 characters and the terminator fit in 40.
    char text[40];
    std::snprintf (text, sizeof (text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                   static_cast<unsigned> (id.Data1), static_cast<unsigned> (id.Data2), static_cast<unsigned> (id.Data3),
                   id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                   id.Data4[7]);
    return text;
}

TEST (ACFInterfaceIDs, EveryIDHasItsPublishedValue)
{
    const struct
    {
        const acfUID& id;
        const char* text;
    } cases[] = {
        { IID_IACFUnknown, "{00000000-0000-0000-C000-000000000046}" },
        { IID_IACFComponentFactory, "{382B6A96-7FD0-11D6-BCFE-00306542A024}" },
        { IID_IACFDefinition, "{E51741F1-7FCF-11D6-AAC3-00306542A024}" },
        { IID_IACFPluginDefinition, "{00EEF015-7FD0-11D6-8485-00306542A024}" },
        { IID_IAAXControllerV1, "{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}" },
        { IID_IAAXControllerV2, "{4C59AA0E-D7C0-4205-8B6C-32468D42D202}" },
        { IID_IAAXControllerV3, "{DD6F168C-DA86-44F8-B864-D6CD221926E7}" },
        { IID_IAAXPageTableController, "{2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}" },
        { IID_IAAXPageTableControllerV2, "{06C6B83E-9D87-4938-8A38-F8E45B10A24A}" },
        { IID_IAAXTransportV1, "{5CEE4EF4-6337-4359-B63B-FE58DC36543A}" },
        { IID_IAAXTransportV2, "{203CBD9F-982C-4FE6-A827-07480257AEC3}" },
        { IID_IAAXTransportV3, "{AF79E815-ECFE-1FB4-8A2E-24AB0EC08EF0}" },
        { IID_IAAXAutomationDelegateV1, "{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}" },
        { IID_IAAXViewContainerV1, "{22DA0BBC-D550-4D5E-8CC6-734483B8837F}" },
        { IID_IAAXViewContainerV2, "{9143A0BE-7A79-4D02-AE25-AADBA76A50B2}" },
        { IID_IAAXPageTableV1, "{33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}" },
        { IID_IAAXPageTableV2, "{D0F25D1B-9C5B-4D2E-8F1F-45BC934732F7}" },
        { AAXCompatibleClassID_PageTable, "{DBC22879-A24E-4AC6-9721-938B72D8E81B}" },
        { AAXCompatibleClassID_HostServices, "{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}" },
        { IID_IAAXHostServicesV1, "{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}" },
        { IID_IAAXHostServicesV2, "{A207EE9E-B442-11E4-A71E-12E3F512A338}" },
        { IID_IAAXHostServicesV3, "{12BEA399-9A4F-4353-8098-3916FA71898D}" },
        { IID_IAAXPrivateDataAccessV1, "{9D5E6E3F-52DE-5EFD-2218-DF1FE3E83F4C}" },
        { IID_IAAXHostProcessorDelegateV1, "{5DFEF2B3-7027-46B5-AE3A-2794C6E0A8A0}" },
        { IID_IAAXHostProcessorDelegateV2, "{FB6DE2C9-29D0-4683-B348-C778F4CD625B}" },
        { IID_IAAXHostProcessorDelegateV3, "{9D4E3D3D-43DC-5EDA-8227-E2F2F8D56E8E}" },
        { AAXCompatibleClassID_Collection, "{89882C2D-77BC-42EF-707B-7981B7BD0CCA}" },
        { IID_IAAXCollectionV1, "{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}" },
        { IID_IAAXDescriptionHostV1, "{E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}" },
        { IID_IAAXFeatureInfoV1, "{24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}" },
        { AAXCompatibleClassID_EffectDescriptor, "{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}" },
        { IID_IAAXEffectDescriptorV1, "{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}" },
        { IID_IAAXEffectDescriptorV2, "{41ECCC52-416B-4072-84BD-40B05210A74C}" },
        { AAXCompatibleClassID_ComponentDescriptor, "{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}" },
        { IID_IAAXComponentDescriptorV1, "{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}" },
        { IID_IAAXComponentDescriptorV2, "{1895259E-AAA9-4F0F-A985-149837B76F89}" },
        { IID_IAAXComponentDescriptorV3, "{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}" },
        { AAXCompatibleClassID_PropertyMap, "{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}" },
        { IID_IAAXPropertyMapV1, "{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}" },
        { IID_IAAXPropertyMapV2, "{7177DF80-7C9C-11E2-B92A-0800200C9A66}" },
        { IID_IAAXPropertyMapV3, "{6D4AB208-D34B-4368-B4F1-58BC243F45C9}" },
        { AAXATTR_ClientFeature_StemFormat, "{729DD3E6-D3DC-484C-9169-F064A012601D}" },
        { IID_IAAXEffectParametersV1, "{964E333D-334C-533F-C2C7-3834C3C23E3E}" },
        { IID_IAAXEffectParametersV2, "{F1F47D06-308F-4CC5-9C7C-50A83F8AB813}" },
        { IID_IAAXEffectParametersV3, "{D2540E9D-9163-42BB-A6FD-81E10EA32498}" },
        { IID_IAAXEffectParametersV4, "{2E485536-31A3-4697-9C16-E59BF6B28A41}" },
        { IID_IAAXEffectGUIV1, "{964E323D-424C-5E1A-2227-282423222E1E}" },
    };
    std::set<std::string> distinct;
    for (const auto& c : cases)
    {
        EXPECT_EQ (guidText (c.id), c.text);
        distinct.insert (c.text);
    }
    // Equal counts mean no two entries share a text, so every ID checked is distinct.
    EXPECT_EQ (distinct.size(), sizeof (cases) / sizeof (cases[0]));
}

TEST (ACFUnknown, CanUnloadNowCountsLiveObjects)
{
    // Only differences are compared, since other objects may be live; each live TestThing adds one
    // to the result.
    const auto before = AAXCanUnloadNow (nullptr);
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto* first = new TestThing (firstDestroyed);
    auto* second = new TestThing (secondDestroyed);
    static_cast<ITestThing*> (first)->AddRef();
    static_cast<ITestThing*> (second)->AddRef();
    EXPECT_EQ (AAXCanUnloadNow (nullptr), before + 2);
    static_cast<ITestThing*> (first)->Release();
    EXPECT_EQ (AAXCanUnloadNow (nullptr), before + 1);
    static_cast<ITestThing*> (second)->Release();
    // The count is back at its start once both are released, and both objects are destroyed.
    EXPECT_EQ (AAXCanUnloadNow (nullptr), before);
    EXPECT_TRUE (firstDestroyed && secondDestroyed);
}

TEST (ACFUnknown, ReferencesAndLiveObjectsCountAcrossThreads)
{
    const auto liveBefore = ACFLiveObjectCount.load();
    bool destroyed = false;
    auto* shared = new TestThing (destroyed);
    // This reference is held through all the threads' work and released at the end.
    static_cast<ITestThing*> (shared)->AddRef();

    // Eight threads each take and drop 20000 references to the shared object while creating and
    // destroying their own objects. Any lost update to the reference or live counts would show at
    // the end.
    constexpr int threadCount = 8;
    constexpr int rounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back (
            [shared]
            {
                // Every own object of a thread writes this flag; it is only a target for the
                // destructor.
                bool ownDestroyed = false;
                for (int i = 0; i < rounds; ++i)
                {
                    static_cast<ITestThing*> (shared)->AddRef();
                    // Each round constructs and destroys a whole object, so the live count changes
                    // from all threads at once.
                    auto* own = new TestThing (ownDestroyed);
                    static_cast<ITestThing*> (own)->AddRef();
                    static_cast<ITestThing*> (own)->Release();
                    // The AddRef before the threads keeps shared above zero throughout, so no
                    // thread can delete it.
                    static_cast<ITestThing*> (shared)->Release();
                }
            });
    for (auto& thread : threads)
        thread.join();

    // After all threads finish, only the first reference remains and only shared is still live.
    EXPECT_EQ (shared->count(), 1u);
    EXPECT_EQ (ACFLiveObjectCount.load(), liveBefore + 1);
    EXPECT_FALSE (destroyed);
    EXPECT_EQ (static_cast<ITestThing*> (shared)->Release(), 0u);
    EXPECT_TRUE (destroyed);
    EXPECT_EQ (ACFLiveObjectCount.load(), liveBefore);
}
} // namespace
