// Which names the preset manager takes, under the file-name rules of either
// platform: "~" refused only where it names a home folder, * ? " < > | only
// on Windows, and a name's length counted as the file system counts it (UTF-8
// bytes, or UTF-16 units on Windows) and only for a name to save under.
#include "PresetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelk::test
{
namespace
{
using Problem = PresetManager::NameProblem;
using Use = PresetManager::NameUse;
using Rules = PresetManager::FileNameRules;

const char* describe (Problem problem)
{
    static const char* const names[] = { "none",
                                         "empty",
                                         "dotName",
                                         "pathCharacter",
                                         "windowsCharacter",
                                         "controlCharacter",
                                         "unstorableCharacter",
                                         "homeFolder",
                                         "deviceName",
                                         "tooLong" };
    return names[(size_t) problem];
}

juce::String times (const char* utf8, int count)
{
    return juce::String::repeatedString (juce::String::fromUTF8 (utf8), count);
}

const char* const oUmlaut = "\xc3\xb6"; // 2 UTF-8 bytes, 1 UTF-16 unit
const char* const han = "\xe6\x97\xa5"; // 3 UTF-8 bytes, 1 UTF-16 unit
const char* const grinning = "\xf0\x9f\x98\x80"; // 4 UTF-8 bytes, 2 UTF-16 units (a surrogate pair)

juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

struct RuleCase
{
    std::string label;
    juce::String name;
    Use use;
    Problem posix;
    Problem windows;
};

void PrintTo (const RuleCase& c, std::ostream* os)
{
    *os << c.label << " (" << c.name.length() << " characters, " << c.name.getNumBytesAsUTF8() << " UTF-8 bytes, "
        << (c.use == Use::saving ? "saving" : "finding") << ")";
}

class PresetNameRules : public testing::TestWithParam<RuleCase>
{
};

TEST_P (PresetNameRules, RefuseWhatTheFileSystemCantHold)
{
    const auto& row = GetParam();
    EXPECT_STREQ (describe (PresetManager::checkPresetName (row.name, row.use, Rules::posix())), describe (row.posix));
    EXPECT_STREQ (describe (PresetManager::checkPresetName (row.name, row.use, Rules::windows())),
                  describe (row.windows));
}

std::vector<RuleCase> ruleCases()
{
    return {
        { "Plain", "Bass", Use::saving, Problem::none, Problem::none },
        { "Empty", "", Use::finding, Problem::empty, Problem::empty },
        { "DotDot", "..", Use::saving, Problem::dotName, Problem::dotName },
        { "Slash", "a/b", Use::finding, Problem::pathCharacter, Problem::pathCharacter },
        { "Colon", "C:x", Use::saving, Problem::pathCharacter, Problem::pathCharacter },
        { "Tab", "a\tb", Use::saving, Problem::controlCharacter, Problem::controlCharacter },
        { "Device", "nul.old", Use::finding, Problem::deviceName, Problem::deviceName },

        // Windows also takes the superscript digits one to three as port
        // numbers, and has console devices, extension or not.
        { "PortOneSuperscript", utf8 ("COM\xc2\xb9"), Use::saving, Problem::deviceName, Problem::deviceName },
        { "PortTwoSuperscript", utf8 ("com\xc2\xb2.preset"), Use::saving, Problem::deviceName, Problem::deviceName },
        { "PortThreeSuperscript", utf8 ("COM\xc2\xb3 .x"), Use::finding, Problem::deviceName, Problem::deviceName },
        { "PrinterOneSuperscript", utf8 ("lpt\xc2\xb9"), Use::finding, Problem::deviceName, Problem::deviceName },
        { "PrinterTwoSuperscript", utf8 ("LPT\xc2\xb2.old"), Use::saving, Problem::deviceName, Problem::deviceName },
        { "PrinterThreeSuperscript", utf8 ("Lpt\xc2\xb3"), Use::saving, Problem::deviceName, Problem::deviceName },
        { "ConsoleIn", "CONIN$", Use::saving, Problem::deviceName, Problem::deviceName },
        { "ConsoleInExtension", "conin$.txt", Use::finding, Problem::deviceName, Problem::deviceName },
        { "ConsoleOut", "ConOut$", Use::saving, Problem::deviceName, Problem::deviceName },
        { "ConsoleOutExtension", "CONOUT$.preset", Use::saving, Problem::deviceName, Problem::deviceName },
        { "SuperscriptFour", utf8 ("COM\xe2\x81\xb4"), Use::saving, Problem::none, Problem::none },
        { "SuperscriptTwoDigits", utf8 ("LPT\xc2\xb9\xc2\xb2"), Use::saving, Problem::none, Problem::none },
        { "ConsoleLonger", "CONIN$2", Use::saving, Problem::none, Problem::none },

        // A state holds the name it is saved under, and XML 1.0 holds no
        // U+FFFE, U+FFFF or lone surrogate; a file already there is found.
        { "NonCharacterFFFE", utf8 ("a\xef\xbf\xbe"), Use::saving, Problem::unstorableCharacter,
          Problem::unstorableCharacter },
        { "NonCharacterFFFF", utf8 ("\xef\xbf\xbf"), Use::saving, Problem::unstorableCharacter,
          Problem::unstorableCharacter },
        { "LoneHighSurrogate",
          utf8 ("a\xed\xa0\x80"
                "b"),
          Use::saving, Problem::unstorableCharacter, Problem::unstorableCharacter },
        { "LoneLowSurrogate", utf8 ("\xed\xbf\xbf"), Use::saving, Problem::unstorableCharacter,
          Problem::unstorableCharacter },
        { "NonCharacterFinding", utf8 ("a\xef\xbf\xbf"), Use::finding, Problem::none, Problem::none },
        { "PlaneOneNonCharacter", utf8 ("a\xf0\x9f\xbf\xbf"), Use::saving, Problem::none, Problem::none },
        { "ReplacementCharacter", utf8 ("\xef\xbf\xbd"), Use::saving, Problem::none, Problem::none },

        // "~" names a home folder outside Windows only; "~/x" is a path anywhere.
        { "TildeSaving", "~Pad", Use::saving, Problem::homeFolder, Problem::none },
        { "TildeFinding", "~Pad", Use::finding, Problem::homeFolder, Problem::none },
        { "TildeInside", "Pad~2", Use::saving, Problem::none, Problem::none },
        { "TildeSlash", "~/x", Use::saving, Problem::pathCharacter, Problem::pathCharacter },

        // Characters that only Windows keeps out of file names.
        { "QuestionMark", "Kick?", Use::saving, Problem::none, Problem::windowsCharacter },
        { "StarFinding", "a*", Use::finding, Problem::none, Problem::windowsCharacter },
        { "Bar", "a|b", Use::saving, Problem::none, Problem::windowsCharacter },
        { "Quote", "\"a\"", Use::saving, Problem::none, Problem::windowsCharacter },
        { "AngleBrackets", "<a>", Use::saving, Problem::none, Problem::windowsCharacter },

        // 235 units leave room for ".preset" and the save's "_temp" + 8 hex
        // digits within 255.
        { "LongestAscii", times ("a", 235), Use::saving, Problem::none, Problem::none },
        { "AsciiTooLong", times ("a", 236), Use::saving, Problem::tooLong, Problem::tooLong },
        { "TwoByteLetters", times (oUmlaut, 117) + "a", Use::saving, Problem::none, Problem::none },
        { "TwoByteLettersOverBytes", times (oUmlaut, 118), Use::saving, Problem::tooLong, Problem::none },
        { "TwoByteLettersLongestUnits", times (oUmlaut, 235), Use::saving, Problem::tooLong, Problem::none },
        { "TwoByteLettersTooMany", times (oUmlaut, 236), Use::saving, Problem::tooLong, Problem::tooLong },
        { "ThreeByteLetters", times (han, 78) + "a", Use::saving, Problem::none, Problem::none },
        { "ThreeByteLettersOverBytes", times (han, 79), Use::saving, Problem::tooLong, Problem::none },
        { "SurrogatePairs", times (grinning, 117) + "a", Use::saving, Problem::tooLong, Problem::none },
        { "SurrogatePairsTooMany", times (grinning, 118), Use::saving, Problem::tooLong, Problem::tooLong },

        // A file already there is found whatever the length of its name.
        { "LongFinding", times ("a", 240), Use::finding, Problem::none, Problem::none },
        { "LongUnitsFinding", times (grinning, 200), Use::finding, Problem::none, Problem::none },
    };
}

INSTANTIATE_TEST_SUITE_P (Presets, PresetNameRules, testing::ValuesIn (ruleCases()),
                          [] (const auto& row) { return row.param.label; });

// The rules in force are those of the platform the plug-in was built for.
TEST (PresetNameRulesInForce, AreThisPlatformsOwn)
{
    const auto rules = Rules::ofThisPlatform();
#if JUCE_WINDOWS
    EXPECT_FALSE (rules.tildeMeansHome);
    EXPECT_TRUE (rules.windowsNames);
#else
    EXPECT_TRUE (rules.tildeMeansHome);
    EXPECT_FALSE (rules.windowsNames);
#endif

    for (const auto& row : ruleCases())
        EXPECT_EQ (PresetManager::checkPresetName (row.name, row.use),
                   PresetManager::checkPresetName (row.name, row.use, rules))
            << row.label;
}
} // namespace
} // namespace zelk::test
