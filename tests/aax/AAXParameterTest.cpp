// Parameters, their taper and display delegates and the parameter registry,
// with the test host's automation delegate behind them.

#include "AAXTestHost.h"
#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CParameterRegistry.h"
#include "AAX_VAutomationDelegate.h"
#include "ScopedHostServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using aaxhost::TestHost;
using Parameter = AAX_CParameter<float>;
using Taper = AAX_CLinearTaperDelegate<float, 0>;
using Display = AAX_CNumberDisplayDelegate<float, 3>;

// A parameter as the framework's wrapper makes it: taper 0 to 1, three decimals.
std::unique_ptr<Parameter> makeParameter (const char* identifier, float defaultValue = 0.0f,
                                          const char* name = "Flush Depth")
{
    // The final true makes the parameter automatable; the unique_ptr owns it until a test releases
    // it to a registry.
    return std::make_unique<Parameter> (identifier, AAX_CString (name), defaultValue, Taper(), Display(), true);
}

// A host with its automation delegate and the module's host services.
struct HostFixture : ::testing::Test
{
    TestHost host;
    // Installs this host's services for the fixture's life, so parameter checks report their
    // assertions to host; declared after host, so it is built after it and destroyed before it.
    ScopedHostServices services { host };
    // Built from the host's unknown; a parameter or registry given this delegate sends its
    // requests to host, where they are recorded.
    AAX_VAutomationDelegate automation { host.unknown() };

    // Only recorded calls whose text starts with "AutomationDelegate.", each with its arguments,
    // as the expected vectors below spell out.
    std::vector<std::string> automationCalls() const { return host.callsOf ("AutomationDelegate."); }
};

using AAXParameter = HostFixture;

TEST_F (AAXParameter, ConstructionAppliesTheDefaultWithoutTheHost)
{
    // No automation delegate is attached, so the default is applied without any host call.
    const auto parameter = makeParameter ("FlushDepth", 0.25f);

    float value = -1.0f;
    EXPECT_TRUE (parameter->GetValueAsFloat (&value));
    EXPECT_EQ (value, 0.25f);
    // With the taper's 0 to 1 range, real 0.25 is also normalized 0.25.
    EXPECT_EQ (parameter->GetNormalizedValue(), 0.25);
    EXPECT_EQ (parameter->GetNormalizedDefaultValue(), 0.25);
    // 128 steps, continuous type and orientation 0 are what a parameter has when nothing sets
    // them.
    EXPECT_EQ (parameter->GetNumberOfSteps(), 128u);
    EXPECT_EQ (parameter->GetType(), AAX_eParameterType_Continuous);
    EXPECT_EQ (parameter->GetOrientation(), 0);
    EXPECT_STREQ (parameter->Identifier(), "FlushDepth");
    EXPECT_STREQ (parameter->Name().Get(), "Flush Depth");
    EXPECT_TRUE (parameter->Automatable());
    EXPECT_TRUE (automationCalls().empty());
    EXPECT_TRUE (host.assertions().empty());
}

TEST_F (AAXParameter, ChangesAreRequestsUntilTheHostAnswers)
{
    {
        AAX_CParameterRegistry registry;
        registry.SetAutomationDelegate (&automation);
        // release() hands ownership to the registry, which deletes the parameter when it ends.
        auto* parameter = makeParameter ("FlushDepth", 0.25f).release();
        // Adding to a registry that has an automation delegate registers the parameter with the
        // host.
        ASSERT_TRUE (registry.AddParameter (parameter));
        EXPECT_EQ (automationCalls(),
                   std::vector<std::string> { "AutomationDelegate.RegisterParameter(\"FlushDepth\")" });
        host.clearCalls();

        // A set becomes a touch, a set-value request and a release, in that order.
        EXPECT_TRUE (parameter->SetValueWithFloat (0.75f));
        EXPECT_EQ (automationCalls(), (std::vector<std::string> {
                                          "AutomationDelegate.PostTouchRequest(\"FlushDepth\")",
                                          "AutomationDelegate.PostSetValueRequest(\"FlushDepth\", 0.75)",
                                          "AutomationDelegate.PostReleaseRequest(\"FlushDepth\")",
                                      }));
        float value = -1.0f;
        parameter->GetValueAsFloat (&value);
        EXPECT_EQ (value, 0.25f) << "the value waits for the host";
        host.clearCalls();

        // The host answers the request.
        parameter->UpdateNormalizedValue (0.75);
        // Only the host's update changes the stored value, and the update is reported back as the
        // current value.
        parameter->GetValueAsFloat (&value);
        EXPECT_EQ (value, 0.75f);
        EXPECT_EQ (automationCalls(),
                   std::vector<std::string> { "AutomationDelegate.PostCurrentValue(\"FlushDepth\", 0.75)" });
        host.clearCalls();

        // Updating to the value already held posts nothing.
        parameter->UpdateNormalizedValue (0.75);
        EXPECT_TRUE (automationCalls().empty()) << "an unchanged value is not reported again";
    }
    // The registry deletes its parameters, which unregister themselves.
    EXPECT_EQ (automationCalls(),
               std::vector<std::string> { "AutomationDelegate.UnregisterParameter(\"FlushDepth\")" });
}

TEST_F (AAXParameter, ANaNFromTheHostIsStoredAndReportedEveryTime)
{
    const auto parameter = makeParameter ("FlushDepth", 0.25f);
    // Attached directly, without a registry.
    parameter->SetAutomationDelegate (&automation);
    host.clearCalls();

    const auto nan = std::numeric_limits<double>::quiet_NaN();
    parameter->UpdateNormalizedValue (nan);
    // Unlike the repeated 0.75 above, a second NaN is reported again.
    parameter->UpdateNormalizedValue (nan);

    float value = 0.0f;
    parameter->GetValueAsFloat (&value);
    EXPECT_TRUE (std::isnan (value));
    EXPECT_EQ (host.callsTo ("PostCurrentValue").size(), 2u);
}

TEST_F (AAXParameter, IdentifierIsCutTo31CharactersWithOneAssertion)
{
    const std::string fortyCharacters (40, 'x');
    struct Case
    {
        std::string identifier;
        std::string kept;
        // How many assertions creating the parameter should raise.
        std::size_t assertions;
    };
    // Thirty-one characters are kept whole; 32 and 40 are both cut to 31 with a single assertion
    // each, and an empty identifier is accepted without one.
    const Case cases[] = {
        { std::string (31, 'a'), std::string (31, 'a'), 0 },
        { std::string (32, 'b'), std::string (31, 'b'), 1 },
        { fortyCharacters, fortyCharacters.substr (0, 31), 1 },
        { "", "", 0 },
    };

    for (const auto& c : cases)
    {
        // A host and services per case, so each case counts only its own assertions.
        TestHost caseHost;
        const ScopedHostServices caseServices (caseHost);
        const auto parameter = makeParameter (c.identifier.c_str());
        EXPECT_EQ (parameter->Identifier(), c.kept);
        ASSERT_EQ (caseHost.assertions().size(), c.assertions) << c.identifier.size() << " characters";
        if (c.assertions != 0)
        {
            EXPECT_EQ (caseHost.assertions()[0].condition, "len < eParemeterDefaultMaxIdentifierSize");
        }

        // The cloned value keeps the shortened identifier.
        const std::unique_ptr<AAX_IParameterValue> copy (parameter->CloneValue());
        EXPECT_EQ (copy->Identifier(), c.kept);
    }
}

TEST_F (AAXParameter, ZeroStepsAreRefusedWithAnAssertion)
{
    const auto parameter = makeParameter ("FlushRateSync");
    // Nine steps first, so the refused 0 can be seen to leave 9 in place.
    parameter->SetNumberOfSteps (9);
    parameter->SetNumberOfSteps (0);

    EXPECT_EQ (parameter->GetNumberOfSteps(), 9u);
    ASSERT_EQ (host.assertions().size(), 1u);
    EXPECT_EQ (host.assertions()[0].condition, "0 < numSteps");
}

// The checks name the interface and fixed lines, never the path or the lines
// of the source that the module was built from.
TEST (AAXParameterChecks, AreReportedUnderTheInterfaceWithFixedLines)
{
    struct Case
    {
        const char* what;
        // Acts on a fresh parameter; the first check ignores it and builds its own too-long one.
        void (*check) (Parameter&);
        std::int32_t line;
        const char* condition;
    };
    // Four refused operations: a 35-character identifier, zero steps, and a double taper or
    // display given to a float parameter; each must raise exactly one assertion.
    const Case cases[] = {
        { "identifier too long", [] (Parameter&) { makeParameter ("FlushDepthFlushDepthFlushDepthFlush"); }, 194,
          "len < eParemeterDefaultMaxIdentifierSize" },
        { "zero steps", [] (Parameter& p) { p.SetNumberOfSteps (0); }, 834, "0 < numSteps" },
        { "taper of another kind",
          [] (Parameter& p)
          {
              // A taper of another value type is refused with an assertion rather than applied.
              AAX_CLinearTaperDelegate<double, 0> taper;
              p.SetTaperDelegate (taper, true);
          },
          1101, "typed != nullptr" },
        { "display of another kind",
          [] (Parameter& p)
          {
              AAX_CNumberDisplayDelegate<double, 3> display;
              p.SetDisplayDelegate (display);
          },
          1102, "typed != nullptr" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHost caseHost;
        const ScopedHostServices caseServices (caseHost);
        // Creating this parameter raises nothing, so the single assertion counted comes from the
        // check.
        const auto parameter = makeParameter ("FlushDepth");
        c.check (*parameter);

        ASSERT_EQ (caseHost.assertions().size(), 1u);
        const auto& reported = caseHost.assertions()[0];
        EXPECT_EQ (reported.file, "Interfaces/AAX_CParameter");
        EXPECT_EQ (reported.line, c.line);
        EXPECT_EQ (reported.condition, c.condition);
        // Every one of these checks reports flags 1.
        EXPECT_EQ (reported.flags, 1);
    }
}

TEST_F (AAXParameter, StepsAndNormalizedValues)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        std::uint32_t steps;
        std::uint32_t step;
        double normalizedOfStep;
        double normalized;
        std::uint32_t stepOfNormalized;
    };
    // With n steps, step k is k / (n - 1): for 9 steps, step 1 is 0.125 and step 20 clamps to 1.0.
    // The other way rounds to the nearest step: 0.06 × 8 = 0.48 gives 0, 0.07 × 8 = 0.56 gives 1,
    // and 0.5 with 2 steps gives 1. Negatives, NaN and values above 1 clamp, and with 1 step
    // everything maps to 0.
    const Case cases[] = {
        { 9, 4, 0.5, 0.5, 4 },    { 9, 0, 0.0, 0.0, 0 },    { 9, 8, 1.0, 1.0, 8 },    { 9, 20, 1.0, 1.7, 8 },
        { 9, 1, 0.125, 0.06, 0 }, { 9, 1, 0.125, 0.07, 1 }, { 9, 1, 0.125, -0.5, 0 }, { 9, 1, 0.125, nan, 0 },
        { 2, 1, 1.0, 0.49, 0 },   { 2, 1, 1.0, 0.5, 1 },    { 1, 3, 0.0, 0.9, 0 },
    };

    for (const auto& c : cases)
    {
        const auto parameter = makeParameter ("FlushRateSync");
        parameter->SetNumberOfSteps (c.steps);
        EXPECT_DOUBLE_EQ (parameter->GetNormalizedValueFromStep (c.step), c.normalizedOfStep)
            << c.steps << " steps, step " << c.step;
        EXPECT_EQ (parameter->GetStepValueFromNormalizedValue (c.normalized), c.stepOfNormalized)
            << c.steps << " steps, normalized " << c.normalized;
    }
}

TEST_F (AAXParameter, SettingAStepNeedsTwoStepsOrMore)
{
    const auto parameter = makeParameter ("FlushRateSync", 0.25f);

    // With one step there is nothing to move between, so SetStepValue leaves the value and the
    // step reads 0.
    parameter->SetNumberOfSteps (1);
    parameter->SetStepValue (1);
    EXPECT_EQ (parameter->GetNormalizedValue(), 0.25);
    EXPECT_EQ (parameter->GetStepValue(), 0u);

    parameter->SetNumberOfSteps (9);
    // Step 6 of 9 is 6 / 8 = 0.75.
    parameter->SetStepValue (6);
    EXPECT_EQ (parameter->GetNormalizedValue(), 0.75);
    EXPECT_EQ (parameter->GetStepValue(), 6u);
}

TEST (AAXLinearTaper, MapsBetweenRealAndNormalized)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float minValue, maxValue;
        float real;
        float constrained;
        double normalized;
    };
    // Normalized is (real - min) / (max - min) after clamping: -12..12 maps 6 to 18 / 24 = 0.75,
    // and reversed bounds 1..0 map 0.25 to 0.75. Equal bounds clamp anything, NaN included, to the
    // bound and give 0.5.
    const Case cases[] = {
        { 0.0f, 1.0f, 0.25f, 0.25f, 0.25 },  { 0.0f, 1.0f, 1.5f, 1.0f, 1.0 },    { 0.0f, 1.0f, -2.0f, 0.0f, 0.0 },
        { -12.0f, 12.0f, 6.0f, 6.0f, 0.75 }, { 1.0f, 0.0f, 0.25f, 0.25f, 0.75 }, { 1.0f, 0.0f, 3.0f, 1.0f, 0.0 },
        { 2.0f, 2.0f, 7.0f, 2.0f, 0.5 },     { 2.0f, 2.0f, -7.0f, 2.0f, 0.5 },   { 2.0f, 2.0f, nan, 2.0f, 0.5 },
    };

    for (const auto& c : cases)
    {
        const Taper taper (c.minValue, c.maxValue);
        EXPECT_EQ (taper.ConstrainRealValue (c.real), c.constrained)
            << c.minValue << ".." << c.maxValue << ": " << c.real;
        EXPECT_DOUBLE_EQ (taper.RealToNormalized (c.real), c.normalized)
            << c.minValue << ".." << c.maxValue << ": " << c.real;
    }

    // With distinct bounds NaN is not clamped, unlike the equal-bounds case above, where it
    // becomes 2.
    EXPECT_TRUE (std::isnan (Taper (0.0f, 1.0f).ConstrainRealValue (nan))) << "a NaN passes through";
}

TEST (AAXLinearTaper, EqualBoundsGiveTheBoundForEveryNormalizedValue)
{
    const Taper taper (2.0f, 2.0f);
    // Even normalized values outside 0 to 1 give the single bound.
    for (double normalized : { 0.0, 0.3, 1.0, -4.0, 9.0 })
        EXPECT_EQ (taper.NormalizedToReal (normalized), 2.0f) << normalized;

    // Clone keeps both bounds.
    const std::unique_ptr<AAX_ITaperDelegate<float>> copy (taper.Clone());
    EXPECT_EQ (copy->GetMinimumValue(), 2.0f);
    EXPECT_EQ (copy->GetMaximumValue(), 2.0f);
}

TEST_F (AAXParameter, ShortenedNames)
{
    auto parameter = makeParameter ("FlushDepth", 0.0f, "Flush Depths"); // 12 characters
    EXPECT_STREQ (parameter->ShortenedName (3).Get(), "Flush Depths") << "no shortened names: the full name";

    // Shortened names are kept by length: Dpth and Dept have four characters, FlshDpth eight.
    parameter->AddShortenedName ("Dpth");
    parameter->AddShortenedName ("FlshDpth");
    parameter->AddShortenedName ("Dept"); // replaces the other one of four characters

    struct Case
    {
        std::int32_t length;
        const char* expected;
    };
    // The longest name that fits wins: 12 or more gives the full 12-character name, 8 and 9 give
    // FlshDpth, 4 and 5 give Dept. Below 4 the shortest name is still returned, while a negative
    // length gives the full name.
    const Case cases[] = { { 12, "Flush Depths" }, { 40, "Flush Depths" }, { 9, "FlshDpth" },
                           { 8, "FlshDpth" },      { 5, "Dept" },          { 4, "Dept" },
                           { 2, "Dept" },          { 0, "Dept" },          { -1, "Flush Depths" } };

    for (const auto& c : cases)
        EXPECT_STREQ (parameter->ShortenedName (c.length).Get(), c.expected) << c.length;

    // With the list cleared, the full name comes back.
    parameter->ClearShortenedNames();
    EXPECT_STREQ (parameter->ShortenedName (4).Get(), "Flush Depths");
}

TEST (AAXNumberDisplay, TextWithAndWithoutALength)
{
    struct Case
    {
        float value;
        std::int32_t maxChars;
        const char* expected;
    };
    // The length limits the whole text, sign and point included, within three decimals: 0.5 gives
    // 0.50 in 4, 0.5 in 3, and 0 in 2 with no trailing point; -2.25 fits as -2 in 3. Zero or
    // negative lengths give empty text, and the last two cases show rounding at the third decimal.
    const Case cases[] = {
        { 0.5f, 4, "0.50" },     { 0.5f, 3, "0.5" },      { 0.5f, 2, "0" },     { 0.5f, 1, "0" },
        { 0.5f, 0, "" },         { 0.5f, -3, "" },        { 0.5f, 5, "0.500" }, { 0.5f, 50, "0.500" },
        { 12.5f, 3, "12" },      { -2.25f, 6, "-2.250" }, { -2.25f, 3, "-2" },  { 1.0f, 2, "1" },
        { 0.0004f, 5, "0.000" }, { 0.9996f, 5, "1.000" },
    };

    const Display display;
    for (const auto& c : cases)
    {
        // Starts non-empty so the expectations prove the text is replaced.
        AAX_CString text ("old");
        EXPECT_TRUE (display.ValueToString (c.value, c.maxChars, &text));
        EXPECT_STREQ (text.Get(), c.expected) << c.value << " in " << c.maxChars;
    }

    AAX_CString text ("old");
    // Without a length, all three decimals.
    EXPECT_TRUE (display.ValueToString (-2.25f, &text));
    EXPECT_STREQ (text.Get(), "-2.250");
}

TEST (AAXNumberDisplay, ReadsTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        bool parses;
        float value;
    };
    // A leading number is read after optional spaces, with an exponent, and whatever follows is
    // ignored; text that does not start with a number fails.
    const Case cases[] = {
        { "0.3 dB", true, 0.3f }, { "  1.5", true, 1.5f }, { "-2", true, -2.0f },     { "1e-2x", true, 0.01f },
        { "abc", false, 0.0f },   { "", false, 0.0f },     { "dB 0.3", false, 0.0f },
    };

    const Display display;
    for (const auto& c : cases)
    {
        // Starting at 42 shows whether the value is written: every failed case expects 0, so a
        // failed parse still writes zero.
        float value = 42.0f;
        EXPECT_EQ (display.StringToValue (AAX_CString (c.text), &value), c.parses) << c.text;
        EXPECT_EQ (value, c.value) << c.text;
    }
}

TEST (AAXBinaryDelegates, TwoStatesAndTheirTexts)
{
    const AAX_CBinaryTaperDelegate<bool> taper;
    // The boundary is 0.5: 0.49 reads false and 0.5 true.
    EXPECT_FALSE (taper.NormalizedToReal (0.49));
    EXPECT_TRUE (taper.NormalizedToReal (0.5));
    EXPECT_EQ (taper.RealToNormalized (true), 1.0);
    EXPECT_EQ (taper.RealToNormalized (false), 0.0);

    const AAX_CBinaryDisplayDelegate<bool> display ("Off", "Bypassed");
    AAX_CString text;
    EXPECT_TRUE (display.ValueToString (true, &text));
    EXPECT_STREQ (text.Get(), "Bypassed");
    // A length cuts the text: Bypassed in 3 becomes Byp.
    EXPECT_TRUE (display.ValueToString (true, 3, &text));
    EXPECT_STREQ (text.Get(), "Byp");
    // A length longer than the text leaves it whole.
    EXPECT_TRUE (display.ValueToString (false, 10, &text));
    EXPECT_STREQ (text.Get(), "Off");

    bool value = false;
    // Texts match regardless of case.
    EXPECT_TRUE (display.StringToValue (AAX_CString ("bYPASSED"), &value));
    EXPECT_TRUE (value);
    EXPECT_TRUE (display.StringToValue (AAX_CString ("off"), &value));
    EXPECT_FALSE (value);
    value = true;
    // Only the whole text matches, so a prefix such as Of is refused.
    EXPECT_FALSE (display.StringToValue (AAX_CString ("Of"), &value));
    EXPECT_TRUE (value) << "unknown text leaves the value";
}

TEST_F (AAXParameter, ValueTextThroughTheDisplay)
{
    const auto parameter = makeParameter ("FlushDepth", 0.5f);

    AAX_CString text;
    // With a length the display trims to 0.5; without one it gives 0.500.
    EXPECT_TRUE (parameter->GetValueString (3, &text));
    EXPECT_STREQ (text.Get(), "0.5");
    EXPECT_TRUE (parameter->GetValueString (&text));
    EXPECT_STREQ (text.Get(), "0.500");

    AAX_CString asString ("old");
    EXPECT_TRUE (parameter->GetValueAsString (&asString));
    EXPECT_STREQ (asString.Get(), "0.500");
    // A null output pointer is refused.
    EXPECT_FALSE (parameter->GetValueAsString (nullptr));

    EXPECT_TRUE (parameter->GetStringFromNormalizedValue (0.25, 4, text));
    EXPECT_STREQ (text.Get(), "0.25");
    EXPECT_TRUE (parameter->GetStringFromNormalizedValue (1.0, text));
    EXPECT_STREQ (text.Get(), "1.000");
    EXPECT_FALSE (parameter->GetStringFromNormalizedValue (std::numeric_limits<double>::quiet_NaN(), text))
        << "a value outside the taper's range has no valid text";

    double normalized = -1.0;
    // A failed parse leaves the output untouched, here still -1.
    EXPECT_FALSE (parameter->GetNormalizedValueFromString (AAX_CString ("abc"), &normalized));
    EXPECT_EQ (normalized, -1.0);
    EXPECT_TRUE (parameter->GetNormalizedValueFromString (AAX_CString ("0.3 dB"), &normalized));
    // The parsed number passes through float, so the result is 0.3f widened, not the double 0.3.
    EXPECT_EQ (normalized, static_cast<double> (0.3f));

    EXPECT_FALSE (parameter->SetValueFromString (AAX_CString ("none")));
    // No automation delegate is attached, so the parsed value is applied at once.
    EXPECT_TRUE (parameter->SetValueWithString (AAX_CString ("0.125")));
    EXPECT_EQ (parameter->GetNormalizedValue(), 0.125);
}

TEST_F (AAXParameter, OnlyTheFloatKindAnswers)
{
    const auto parameter = makeParameter ("FlushDepth", 0.5f);
    parameter->SetAutomationDelegate (&automation);
    host.clearCalls();

    // Non-default starting values reveal any write.
    bool b = true;
    std::int32_t i = 7;
    double d = 7.0;
    EXPECT_FALSE (parameter->GetValueAsBool (&b));
    EXPECT_FALSE (parameter->GetValueAsInt32 (&i));
    EXPECT_FALSE (parameter->GetValueAsDouble (&d));
    EXPECT_FALSE (parameter->GetNormalizedValueFromBool (true, &d));
    EXPECT_FALSE (parameter->GetNormalizedValueFromInt32 (1, &d));
    EXPECT_FALSE (parameter->GetNormalizedValueFromDouble (0.1, &d));
    EXPECT_FALSE (parameter->GetBoolFromNormalizedValue (1.0, &b));
    EXPECT_FALSE (parameter->GetInt32FromNormalizedValue (1.0, &i));
    EXPECT_FALSE (parameter->GetDoubleFromNormalizedValue (1.0, &d));
    EXPECT_FALSE (parameter->SetValueWithBool (true));
    EXPECT_FALSE (parameter->SetValueWithInt32 (1));
    EXPECT_FALSE (parameter->SetValueWithDouble (1.0));
    EXPECT_TRUE (b);
    EXPECT_EQ (i, 7);
    EXPECT_EQ (d, 7.0);
    EXPECT_TRUE (automationCalls().empty()) << "refused kinds request nothing";

    float f = 0.0f;
    EXPECT_TRUE (parameter->GetFloatFromNormalizedValue (0.25, &f));
    EXPECT_EQ (f, 0.25f);
    // 2.0 lies beyond the taper's maximum of 1.
    EXPECT_TRUE (parameter->GetNormalizedValueFromFloat (2.0f, &d));
    EXPECT_EQ (d, 1.0) << "constrained by the taper";
}

TEST_F (AAXParameter, DefaultValueIsConstrainedAndLeavesTheValue)
{
    const auto parameter = makeParameter ("FlushGain", 0.5f);
    // 1.5 is clamped to 1.0, and the current value stays where it was.
    parameter->SetNormalizedDefaultValue (1.5);
    EXPECT_EQ (parameter->GetNormalizedDefaultValue(), 1.0);
    EXPECT_EQ (parameter->GetNormalizedValue(), 0.5);

    parameter->SetNormalizedDefaultValue (0.2);
    // The default goes through the float real value, so it matches 0.2f widened.
    parameter->SetToDefaultValue();
    EXPECT_DOUBLE_EQ (parameter->GetNormalizedValue(), static_cast<double> (0.2f));
}

TEST_F (AAXParameter, NewTaperKeepsTheRealValueOrTheNormalizedPosition)
{
    // Twice the default 0 to 1 range.
    Taper wide (0.0f, 2.0f);
    {
        const auto parameter = makeParameter ("FlushRate", 0.5f);
        // true keeps the real value 0.5, which moves the normalized value to 0.5 / 2 = 0.25.
        parameter->SetTaperDelegate (wide, true);
        float value = 0.0f;
        parameter->GetValueAsFloat (&value);
        EXPECT_EQ (value, 0.5f);
        EXPECT_EQ (parameter->GetNormalizedValue(), 0.25);
    }
    {
        const auto parameter = makeParameter ("FlushRate", 0.5f);
        // false keeps the normalized 0.5, which the wider taper reads as real 1.0.
        parameter->SetTaperDelegate (wide, false);
        float value = 0.0f;
        parameter->GetValueAsFloat (&value);
        EXPECT_EQ (value, 1.0f);
        EXPECT_EQ (parameter->GetNormalizedValue(), 0.5);
    }
    {
        // With a host attached the kept normalized position is reported as current.
        const auto parameter = makeParameter ("FlushRate", 0.5f);
        parameter->SetAutomationDelegate (&automation);
        host.clearCalls();
        parameter->SetTaperDelegate (wide, false);
        EXPECT_EQ (automationCalls(),
                   std::vector<std::string> { "AutomationDelegate.PostCurrentValue(\"FlushRate\", 0.5)" });
    }
}

TEST_F (AAXParameter, NewDisplayReportsTheCurrentValue)
{
    const auto parameter = makeParameter ("FlushRate", 0.25f);
    parameter->SetAutomationDelegate (&automation);
    host.clearCalls();

    AAX_CNumberDisplayDelegate<float, 1> oneDecimal;
    // The new display is used at once: 0.25 with one decimal reads 0.2, and the host is told the
    // unchanged current value.
    parameter->SetDisplayDelegate (oneDecimal);

    AAX_CString text;
    parameter->GetValueString (&text);
    EXPECT_STREQ (text.Get(), "0.2");
    EXPECT_EQ (automationCalls(),
               std::vector<std::string> { "AutomationDelegate.PostCurrentValue(\"FlushRate\", 0.25)" });
}

TEST_F (AAXParameter, ReplacingTheAutomationDelegateMovesTheRegistration)
{
    AAX_VAutomationDelegate second (host.unknown());
    const auto parameter = makeParameter ("FlushOn");

    parameter->SetAutomationDelegate (&automation);
    parameter->SetAutomationDelegate (&second);
    // A null delegate unregisters and leaves the parameter unattached, so the Touch and Release
    // below reach no host.
    parameter->SetAutomationDelegate (nullptr);
    parameter->Touch();
    parameter->Release();

    // Each replacement unregisters from the old delegate before registering with the new one, and
    // nothing follows the last unregistration.
    EXPECT_EQ (automationCalls(), (std::vector<std::string> {
                                      "AutomationDelegate.RegisterParameter(\"FlushOn\")",
                                      "AutomationDelegate.UnregisterParameter(\"FlushOn\")",
                                      "AutomationDelegate.RegisterParameter(\"FlushOn\")",
                                      "AutomationDelegate.UnregisterParameter(\"FlushOn\")",
                                  }));
}

TEST_F (AAXParameter, RegistryFindsAndOwnsItsParameters)
{
    AAX_CParameterRegistry registry;
    registry.SetAutomationDelegate (&automation);

    auto* depth = makeParameter ("FlushDepth").release();
    auto* gain = makeParameter ("FlushGain").release();
    ASSERT_TRUE (registry.AddParameter (depth));
    ASSERT_TRUE (registry.AddParameter (gain));

    // The duplicate stays with its unique_ptr, which deletes it; the registry neither keeps nor
    // registers it.
    const auto duplicate = makeParameter ("FlushDepth");
    EXPECT_FALSE (registry.AddParameter (duplicate.get())) << "the caller keeps a refused parameter";
    EXPECT_FALSE (registry.AddParameter (nullptr));

    EXPECT_EQ (registry.NumParameters(), 2);
    EXPECT_EQ (registry.GetParameterByID ("FlushDepth"), depth);
    EXPECT_EQ (registry.GetParameterByID ("FlushGain"), gain);
    // Lookups need the exact identifier: a different case, a prefix or null finds nothing.
    EXPECT_EQ (registry.GetParameterByID ("flushgain"), nullptr);
    EXPECT_EQ (registry.GetParameterByID ("FlushGai"), nullptr);
    EXPECT_EQ (registry.GetParameterByID (nullptr), nullptr);
    // Indices follow the order of adding; out-of-range ones, negatives included, give null.
    EXPECT_EQ (registry.GetParameterByIndex (0), depth);
    EXPECT_EQ (registry.GetParameterByIndex (1), gain);
    EXPECT_EQ (registry.GetParameterByIndex (2), nullptr);
    EXPECT_EQ (registry.GetParameterByIndex (-1), nullptr);
    // The const overload finds the same parameter.
    const auto& constRegistry = registry;
    EXPECT_EQ (constRegistry.GetParameterByID ("FlushGain"), gain);
    EXPECT_EQ (host.callsTo ("RegisterParameter").size(), 2u) << "the duplicate was not registered";

    host.clearCalls();
    // Clear unregisters the parameters in the order they were added and empties the registry.
    registry.Clear();
    EXPECT_EQ (registry.NumParameters(), 0);
    EXPECT_EQ (registry.GetParameterByID ("FlushDepth"), nullptr);
    EXPECT_EQ (host.callsTo ("UnregisterParameter"),
               (std::vector<std::string> { "AutomationDelegate.UnregisterParameter(\"FlushDepth\")",
                                           "AutomationDelegate.UnregisterParameter(\"FlushGain\")" }));

    // The registry owns this one and deletes it when the test ends.
    ASSERT_TRUE (registry.AddParameter (makeParameter ("FlushDepth").release())) << "free again after Clear";
}
} // namespace
