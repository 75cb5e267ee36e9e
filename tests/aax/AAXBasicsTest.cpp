// Strings, result codes, exceptions, tracing and the component model.

#include "AAXTestHost.h"
#include "AAX_Assert.h"
#include "AAX_CHostServices.h"
#include "AAX_CString.h"
#include "AAX_Exception.h"
#include "ACF/CACFUnknown.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{
// The module's host services for the length of a test.
struct ScopedHostServices
{
    explicit ScopedHostServices (aaxhost::TestHost& host) { AAX_CHostServices::Set (host.unknown()); }
    ~ScopedHostServices() { AAX_CHostServices::Set (nullptr); }
};

TEST (AAXString, NullTextGivesAnEmptyString)
{
    const AAX_CString text (nullptr);
    EXPECT_EQ (text.Length(), 0u);
    ASSERT_NE (text.Get(), nullptr);
    EXPECT_STREQ (text.Get(), "");
}

TEST (AAXString, MaxLengthIsTheSameForEveryString)
{
    EXPECT_EQ (AAX_CString().MaxLength(), 4294967294u);
    EXPECT_EQ (AAX_CString ("Zelk").MaxLength(), 4294967294u);
}

TEST (AAXString, LengthCountsBytesWithoutTheTerminator)
{
    EXPECT_EQ (AAX_CString ("FlushDepth").Length(), 10u);
    EXPECT_EQ (AAX_CString ("\xC3\xA9").Length(), 2u);
}

TEST (AAXString, AssignmentThroughTheInterfaceCopiesTheText)
{
    AAX_CString source ("first");
    AAX_CString target ("other");
    AAX_IString& targetInterface = target;
    const AAX_IString& sourceInterface = source;

    targetInterface = sourceInterface;
    EXPECT_STREQ (target.Get(), "first");

    source.Set ("changed source");
    EXPECT_STREQ (target.Get(), "first");
    target = "changed target";
    EXPECT_STREQ (source.Get(), "changed source");
}

TEST (AAXString, DeletingThroughTheInterfaceIsAllowed)
{
    std::unique_ptr<AAX_IString> text = std::make_unique<AAX_CString> ("owned");
    EXPECT_STREQ (text->Get(), "owned");
}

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
    for (const auto& c : cases)
        EXPECT_EQ (AAX_ResultName (c.code), c.name) << c.code;
}

TEST (AAXResultName, EveryLibraryCodeHasItsOwnName)
{
    std::set<std::string> names;
    for (AAX_Result code = -20001; code >= -20046; --code)
    {
        const auto name = AAX_ResultName (code);
        EXPECT_EQ (name.rfind ("AAX_", 0), 0u) << code;
        names.insert (name);
    }
    EXPECT_EQ (names.size(), 46u);
}

TEST (AAXException, ResultErrorTextAndResult)
{
    const AAX::Exception::ResultError error (-20042);
    EXPECT_EQ (error.What(), "AAX_ERROR_UNKNOWN_EXCEPTION (-20042)");
    EXPECT_EQ (error.Result(), -20042);

    const AAX::Exception::ResultError unknown (-20051);
    EXPECT_EQ (unknown.What(), "<unknown error code> (-20051)");

    const AAX::Exception::ResultError copy = error;
    EXPECT_EQ (copy.What(), error.What());
    EXPECT_EQ (copy.Result(), -20042);
}

TEST (AAXException, AnyBuildsItsTextFromTheGivenParts)
{
    EXPECT_EQ (AAX::Exception::Any ("broken").What(), "broken");
    EXPECT_EQ (AAX::Exception::Any ("broken", "Describe").What(), "broken func:Describe");
    EXPECT_EQ (AAX::Exception::Any ("broken", "Describe", "12").What(), "broken func:Describe line:12");
    EXPECT_EQ (AAX::Exception::Any ("broken", "", "12").What(), "broken line:12");
}

TEST (AAXCheckedResult, SuccessDoesNothing)
{
    aaxhost::TestHost host;
    ScopedHostServices services (host);
    AAX_CheckedResult result (AAX_SUCCESS);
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
    EXPECT_THROW ({ AAX_CheckedResult checked (AAX_ERROR_UNIMPLEMENTED); }, AAX::Exception::ResultError);
}

TEST (AAXHostTrace, WithoutHostServicesReturnsSuccessWithoutFormatting)
{
    // A %n would write through its argument if the text were formatted.
    int written = -1;
    EXPECT_EQ (AAX_HostTrace (0x08000000, "%n", &written), 0);
    EXPECT_EQ (written, -1);
}

TEST (AAXHostTrace, LongMessagesAreCutTo511Characters)
{
    aaxhost::TestHost host;
    ScopedHostServices services (host);
    const std::string message (600, 'x');
    EXPECT_EQ (AAX_HostTrace (0x08000000, "%s", message.c_str()), 0);
    ASSERT_EQ (host.traces().size(), 1u);
    EXPECT_EQ (host.traces()[0].text, std::string (511, 'x'));
    EXPECT_EQ (host.traces()[0].priority, 0x08000000);
}

TEST (AAXHostTrace, HostResultIsPassedOnAndMissingTraceVersionGivesNullObject)
{
    aaxhost::TestHost host;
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
    AAX_ASSERT (1 + 1 == 3);
    reachedAfterCheck = true;
    AAX_ASSERT (reachedAfterCheck);
    EXPECT_TRUE (reachedAfterCheck);
    ASSERT_EQ (host.assertions().size(), 1u);
    EXPECT_EQ (host.assertions()[0].condition, "1 + 1 == 3");
    EXPECT_EQ (host.assertions()[0].flags, 1);
    EXPECT_NE (host.assertions()[0].file.find ("AAXBasicsTest.cpp"), std::string::npos);
    EXPECT_GT (host.assertions()[0].line, 0);
}

TEST (AAXAssertion, WithoutHostServicesNothingHappens)
{
    bool reached = false;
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

class ITestThing : public IACFUnknown
{
public:
    virtual int Value() = 0;

protected:
    ~ITestThing() = default;
};

int gFinalizeCalls = 0;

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
    const auto liveBefore = ACFLiveObjectCount.load();
    bool destroyed = false;
    auto* thing = new TestThing (destroyed);
    EXPECT_EQ (ACFLiveObjectCount.load(), liveBefore + 1);
    EXPECT_EQ (thing->count(), 0u);

    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ (thing->NonDelegatingQueryInterface (IID_ITestThing, &first), ACF_OK);
    ASSERT_EQ (static_cast<ITestThing*> (first)->QueryInterface (IID_ITestThingV2, &second), ACF_OK);
    EXPECT_EQ (first, second);
    EXPECT_EQ (thing->count(), 2u);

    void* unknown = nullptr;
    ASSERT_EQ (static_cast<ITestThing*> (first)->QueryInterface (IID_IACFUnknown, &unknown), ACF_OK);
    EXPECT_NE (unknown, first);
    EXPECT_EQ (thing->count(), 3u);

    void* none = &destroyed;
    EXPECT_EQ (static_cast<ITestThing*> (first)->QueryInterface (IID_IAAXEffectGUIV1, &none),
               static_cast<acfRESULT> (0x80000004u));
    EXPECT_EQ (none, nullptr);
    EXPECT_EQ (thing->NonDelegatingQueryInterface (IID_ITestThing, nullptr), ACF_E_POINTER);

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
    gFinalizeCalls = 0;
    auto* thing = new TestThing (destroyed);
    static_cast<ITestThing*> (thing)->AddRef();
    static_cast<ITestThing*> (thing)->AddRef();
    static_cast<ITestThing*> (thing)->Release();
    EXPECT_EQ (thing->finalizeCalls, 0);
    EXPECT_EQ (thing->Initialize(), ACF_OK);
    static_cast<ITestThing*> (thing)->Release();
    EXPECT_TRUE (destroyed);
    EXPECT_EQ (gFinalizeCalls, 1);
}
} // namespace
