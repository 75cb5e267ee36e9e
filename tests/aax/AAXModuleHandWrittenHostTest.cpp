// Zelk.aaxdll and strings as a host built by another compiler has them: the
// host's strings are plain C structures with hand-written tables, and the
// module's parameter and its name are read through slot numbers counted by
// hand (see HandWrittenTables.h).

#include "AAX_IACFEffectParameters.h"
#include "HandWrittenTables.h"
#include "ZelkModuleFixture.h"

#include <functional>

namespace
{
using aaxtest::asInterface;
using aaxtest::callsOn;
using aaxtest::HandWrittenString;
using aaxtest::initHandWrittenString;
using aaxtest::slotOf;
using aaxtest::ZelkModule;

using Effect = AAX_IACFEffectParameters_V4;

struct StringRequest
{
    const char* name;
    std::function<AAX_Result (Effect&, AAX_IString*)> call;
    const char* expectedText;
};

TEST_F (ZelkModule, TextReachesAHandWrittenHostStringThroughItsSetSlot)
{
    const auto instance = newInstance();
    const std::vector<StringRequest> requests {
        { "GetMasterBypassParameter", [] (Effect& e, AAX_IString* s) { return e.GetMasterBypassParameter (s); },
          "MasterBypassID" },
        { "GetParameterName of the bypass",
          [] (Effect& e, AAX_IString* s) { return e.GetParameterName ("MasterBypassID", s); }, "Master Bypass" },
        { "GetParameterName", [] (Effect& e, AAX_IString* s) { return e.GetParameterName ("FlushDepth", s); },
          "FlushDepth" },
        { "GetParameterNameOfLength",
          [] (Effect& e, AAX_IString* s) { return e.GetParameterNameOfLength ("FlushRateSync", s, 31); },
          "FlushRateSync" },
        { "GetParameterIDFromIndex", [] (Effect& e, AAX_IString* s) { return e.GetParameterIDFromIndex (2, s); },
          "FlushDepth" },
        { "GetParameterStringFromValue",
          [] (Effect& e, AAX_IString* s) { return e.GetParameterStringFromValue ("FlushDepth", 0.25, s, 64); },
          "0.25" },
    };

    for (const auto& request : requests)
    {
        SCOPED_TRACE (request.name);
        HandWrittenString string;
        initHandWrittenString (string, "before");

        EXPECT_EQ (request.call (instance->parameters(), asInterface<AAX_IString> (string)), AAX_SUCCESS);
        EXPECT_STREQ (string.text, request.expectedText);
        // One call, on the operation the module meant: a call one slot off
        // lands on another operation of the host's string.
        EXPECT_EQ (callsOn (string), std::vector<std::string> { "Set(" + std::string (request.expectedText) + ")" });
    }
}

TEST_F (ZelkModule, TheModuleOnlyReadsAHandWrittenHostStringItIsGivenToRead)
{
    const auto instance = newInstance();
    HandWrittenString string;
    initHandWrittenString (string, "0.75");

    double value = -1.0;
    EXPECT_EQ (instance->parameters().GetParameterValueFromString ("FlushDepth", &value,
                                                                   *asInterface<const AAX_IString> (string)),
               AAX_SUCCESS);
    EXPECT_DOUBLE_EQ (value, 0.75);
    EXPECT_STREQ (string.text, "0.75");
    const auto calls = callsOn (string);
    ASSERT_FALSE (calls.empty());
    for (const auto& call : calls)
        EXPECT_TRUE (call == "Get()" || call == "Length()" || call == "MaxLength()") << call;
}

// The module's parameter as the host numbers its operations (the destructor
// is operation 0).
namespace parameterSlot
{
constexpr int cloneValue = 1;
constexpr int identifier = 2;
constexpr int name = 4;
constexpr int shortenedName = 6;
constexpr int getNumberOfSteps = 18;
constexpr int getValueAsString = 41;
} // namespace parameterSlot

namespace valueSlot
{
constexpr int identifier = 2;
constexpr int getValueAsFloat = 5;
} // namespace valueSlot

TEST_F (ZelkModule, AHostReadsTheParameterAndItsNameThroughHandWrittenTables)
{
    const auto instance = newInstance();
    AAX_IParameter* parameter = nullptr;
    ASSERT_EQ (instance->parameters().GetParameter ("MasterBypassID", &parameter), AAX_SUCCESS);
    ASSERT_NE (parameter, nullptr);

    const auto identifier = slotOf<const char* (*) (const void*)> (parameter, parameterSlot::identifier);
    EXPECT_STREQ (identifier (parameter), "MasterBypassID");

    // The name is the module's own string; Length must not be a destructor.
    const auto name = slotOf<const void* (*) (const void*)> (parameter, parameterSlot::name);
    const void* nameString = name (parameter);
    ASSERT_NE (nameString, nullptr);
    EXPECT_EQ (aaxtest::lengthOf (nameString), 13u);
    EXPECT_EQ (aaxtest::maxLengthOf (nameString), 0xFFFFFFFEu);
    EXPECT_EQ (aaxtest::textOf (nameString), "Master Bypass");
    EXPECT_EQ (aaxtest::textOf (name (parameter)), "Master Bypass");

    const auto shortened =
        slotOf<const void* (*) (const void*, std::int32_t)> (parameter, parameterSlot::shortenedName);
    EXPECT_EQ (aaxtest::textOf (shortened (parameter, 31)), "Master Bypass");

    const auto steps = slotOf<std::uint32_t (*) (const void*)> (parameter, parameterSlot::getNumberOfSteps);
    EXPECT_EQ (steps (parameter), 2u);

    // A hand-written string filled by the parameter: its value (off) in the
    // parameter's own number display.
    HandWrittenString valueText;
    initHandWrittenString (valueText);
    const auto valueAsString = slotOf<bool (*) (const void*, void*)> (parameter, parameterSlot::getValueAsString);
    EXPECT_TRUE (valueAsString (parameter, &valueText));
    EXPECT_STREQ (valueText.text, "0.000");
    EXPECT_EQ (callsOn (valueText), std::vector<std::string> { "Set(0.000)" });
}

TEST_F (ZelkModule, AHostDeletesTheValueCopyItAskedForThroughTheDestructorSlot)
{
    const auto instance = newInstance();
    instance->setParameter ("FlushDepth", 0.25);
    AAX_IParameter* parameter = nullptr;
    ASSERT_EQ (instance->parameters().GetParameter ("FlushDepth", &parameter), AAX_SUCCESS);
    ASSERT_NE (parameter, nullptr);

    const auto cloneValue = slotOf<void* (*) (const void*)> (parameter, parameterSlot::cloneValue);
    void* copy = cloneValue (parameter);
    ASSERT_NE (copy, nullptr);
    EXPECT_STREQ (slotOf<const char* (*) (const void*)> (copy, valueSlot::identifier) (copy), "FlushDepth");
    float value = -1.0f;
    EXPECT_TRUE (slotOf<bool (*) (const void*, float*)> (copy, valueSlot::getValueAsFloat) (copy, &value));
    EXPECT_FLOAT_EQ (value, 0.25f);

    // The copy is the host's: it deletes it as its compiler deletes through
    // the interface (the sanitizer build reports a copy left unfreed).
    aaxtest::deleteThroughDestructorSlot (copy);
    EXPECT_EQ (aaxtest::textOf (slotOf<const void* (*) (const void*)> (parameter, parameterSlot::name) (parameter)),
               "FlushDepth");
}
} // namespace
