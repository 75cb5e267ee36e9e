// States and preset files come from outside: damaged project files, presets a
// user was sent. Whatever they hold, the plug-in must not hang, crash, read
// out of bounds or start producing NaN or silence; anything it can't use is
// ignored and the plug-in keeps the state it had.
#include "PresetRig.h"
#include "processor/ProcessorRig.h"

#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace zelk::test
{
namespace
{
// Concatenates `times` copies of `text`; a count of zero or less gives an empty string.
std::string repeat (const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Elements `depth` levels deep with no content, e.g. nested (2) gives "<a><a></a></a>".
std::string nested (int depth) { return repeat ("<a>", depth) + repeat ("</a>", depth); }

// One empty element with `count` distinct attributes, e.g. 2 gives <b a0="" a1=""/>.
std::string elementWithAttributes (int count)
{
    std::string element = "<b";
    for (int i = 0; i < count; ++i)
        element += " a" + std::to_string (i) + "=\"\"";
    return element + "/>";
}

// A document holding a state with FlushDepth at 0.9, to show whether a
// document that breaks a limit around it was read at all.
std::string withDepthParameter (const std::string& inside)
{
    // The root and its PARAM add one level and two elements to whatever `inside` holds, which the
    // limit rows count on.
    return "<Zelk presetName=\"Other\"><PARAM id=\"FlushDepth\" value=\"0.9\"/>" + inside + "</Zelk>";
}

// The framework's binary XML block around `text`: magic, declared length
// (little-endian), the text and a terminating zero. Kept as bytes in a
// std::string, so that test tables hold no JUCE objects past JUCE's own
// leak check at exit.
std::string binaryState (const std::string& text, std::optional<juce::uint32> declaredLength = std::nullopt)
{
    std::string block = "VC2!";
    // Without an explicit length the header declares the text's true size; a given one lets a row
    // declare more or fewer bytes than follow.
    const auto length = declaredLength.value_or ((juce::uint32) text.size());

    // Four bytes, lowest first: a length of 300 (0x12C) is written as 0x2C, 0x01, 0x00, 0x00.
    for (int shift = 0; shift < 32; shift += 8)
        block += (char) ((length >> shift) & 0xff);

    return block + text + '\0';
}

void restoreHostState (TovricAudioProcessor& processor, const std::string& block)
{
    processor.setStateInformation (block.data(), (int) block.size());
}

// Output after the plug-in has taken a state: finite, and not silenced.
void expectItStillProcessesAudio (TovricAudioProcessor& processor)
{
    // 4096 samples of noise are fed in eight 512-sample slices, the block size prepared here.
    processor.prepareToPlay (48000.0, 512);
    auto audio = makeNoise (2, 4096);
    juce::MidiBuffer midi;

    for (int start = 0; start < audio.getNumSamples(); start += 512)
    {
        // The slice points into `audio` at `start`, so each block is processed in place and
        // `audio` ends up holding the output.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, 512);
        processor.processBlock (block, midi);
    }

    EXPECT_TRUE (allFinite (audio));
    // Only the second half, samples 2048 to 4095, is measured; the first four blocks are left out
    // of the level check.
    EXPECT_GT (audio.getRMSLevel (0, 2048, 2048), 0.01f);
}

// Every value attribute of the state the host would save now (a parameter
// that was never changed may have none).
void expectSavedValuesFinite (TovricAudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    // A saved state that can't be read back as XML ends the check here.
    ASSERT_NE (xml, nullptr);

    for (const auto* parameter : xml->getChildIterator())
    {
        if (parameter->hasAttribute ("value"))
        {
            // std::stod throws on text that isn't a number, so an unreadable value fails the test
            // as well as an infinite one.
            EXPECT_TRUE (std::isfinite (std::stod (parameter->getStringAttribute ("value").toStdString())))
                << parameter->toString();
        }
    }
}
} // namespace

//==============================================================================
struct UntrustedText
{
    // Used in the test name, so it may hold only letters, digits and underscores.
    const char* label;
    // The bytes as they reach the plug-in; rows holding zero bytes build it with an explicit
    // length.
    std::string text;
};

// Prints the size rather than the text, which may be megabytes long or hold unprintable bytes.
void PrintTo (const UntrustedText& c, std::ostream* os) { *os << c.label << ", " << c.text.size() << " bytes"; }

// How outside text reaches the plug-in.
enum class Door
{
    // Text written as the preset named "default" before the processor exists, so it is met while
    // the instance is being created.
    defaultPresetAtCreation,
    // Text written as a preset file and then loaded by name.
    loadPreset,
    // Text wrapped in the binary header and handed to setStateInformation.
    hostState
};

void PrintTo (Door door, std::ostream* os)
{
    // Indexed by the enum's value, so the order must follow the enumerators.
    static const char* const names[] = { "default preset at creation", "load preset", "host state" };
    *os << names[(int) door];
}

// Names the rows of a table crossed with the doors.
struct LabelAndDoor
{
    template <typename Row>
    std::string operator() (const testing::TestParamInfo<std::tuple<Row, Door>>& row) const
    {
        // Same order again; these forms hold no spaces, since test names may only use letters,
        // digits and underscores.
        static const char* const doors[] = { "DefaultPreset", "LoadPreset", "HostState" };
        return std::string (std::get<0> (row.param).label) + "_" + doors[(int) std::get<1> (row.param)];
    }
};

class RefusedText : public PresetRig, public testing::WithParamInterface<std::tuple<UntrustedText, Door>>
{
protected:
    const std::string& text() const { return std::get<0> (GetParam()).text; }
    Door door() const { return std::get<1> (GetParam()); }

    void writeRawPreset (const juce::String& name)
    {
        // Named with the manager's own extension, so the manager finds it as it would any preset.
        const auto file = presetFolder().getChildFile (name + PresetManager::extension);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        // Written as raw bytes: going through juce::String would turn the invalid UTF-8 and the
        // UTF-16 rows into valid text.
        ASSERT_TRUE (file.replaceWithData (text().data(), text().size()));
    }
};

TEST_P (RefusedText, LeavesTheStateAsItWas)
{
    // A fresh instance with nothing to load is expected at 0.5 with no name; the other doors set
    // distinct values first so that a partial apply would show.
    float depthBefore = 0.5f;
    juce::String nameBefore;

    if (door() == Door::defaultPresetAtCreation)
    {
        // No processor exists yet; the first depth() call below creates it, and its constructor
        // meets this file.
        writeRawPreset ("default");
    }
    else
    {
        depthBefore = 0.33f;
        nameBefore = "Before";
        // setDepth creates the processor here, before any damaged file exists.
        setDepth (depthBefore);
        setCurrentName (nameBefore);
    }

    if (door() == Door::loadPreset)
    {
        writeRawPreset ("Damaged");
        presets().loadPreset ("Damaged");
    }
    else if (door() == Door::hostState)
    {
        restoreHostState (plugin(), binaryState (text()));
    }

    EXPECT_FLOAT_EQ (depth(), depthBefore);
    EXPECT_EQ (presets().getCurrentPreset(), nameBefore);
    // A refused document must not leave the processing in a state that gives NaN or silence.
    expectItStillProcessesAudio (plugin());
}

// Each row is refused however it arrives. The first rows are files that hang,
// crash or overrun JUCE's own XML reader.
INSTANTIATE_TEST_SUITE_P (
    Untrusted, RefusedText,
    testing::Combine (
        testing::Values (
            UntrustedText { "ProcessingInstructionThatHung", "<Z><?l?>9" },
            UntrustedText { "ThirtyThousandNestedElements", withDepthParameter (nested (30000)) },
            UntrustedText { "InvalidUtf8LeadByteAtTheEnd", "<e m=\"\xfe" },
            UntrustedText { "InvalidUtf8LeadByteInAValue", "<Zelk presetName=\"\xfe\xff\"/>" },
            UntrustedText { "Utf8OverlongSlash", "<Zelk presetName=\"\xc0\xaf\"/>" },
            UntrustedText { "Utf8Surrogate", "<Zelk presetName=\"\xed\xa0\x80\"/>" },
            UntrustedText { "Utf16LittleEndianWithByteOrderMark", std::string ("\xff\xfe<\0Z\0/\0>\0", 10) },
            UntrustedText { "Utf16BigEndianWithByteOrderMark", std::string ("\xfe\xff\0<\0Z\0/\0>", 10) },
            UntrustedText { "Utf16WithoutByteOrderMark", std::string ("<\0Z\0/\0>\0", 8) },
            UntrustedText { "Latin1Declared",
                            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Zelk presetName=\"\xe9\"/>" },
            UntrustedText { "Truncated", withDepthParameter ("").substr (0, 50) },
            UntrustedText { "TwoRoots", withDepthParameter ("") + "<Zelk/>" },
            UntrustedText { "UnclosedElement", "<Zelk><PARAM id=\"FlushDepth\" value=\"0.9\">" },
            UntrustedText { "MismatchedTags", "<Zelk><PARAM id=\"FlushDepth\" value=\"0.9\"></Zelk></PARAM>" },
            UntrustedText { "DuplicateAttribute",
                            "<Zelk a=\"1\" a=\"2\"><PARAM id=\"FlushDepth\" value=\"0.9\"/></Zelk>" },
            UntrustedText { "ZeroByteInside", withDepthParameter (std::string ("<b\0/>", 5)) },
            UntrustedText { "UndefinedEntity", withDepthParameter ("<b c=\"&bogus;\"/>") },
            UntrustedText { "EntityExpansion",
                            "<!DOCTYPE Zelk [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                + withDepthParameter ("<b c=\"&b;\"/>") },
            UntrustedText { "ExternalEntity", "<!DOCTYPE Zelk [<!ENTITY x SYSTEM \"/etc/passwd\">]>"
                                                  + withDepthParameter ("<b>&x;</b>") },
            UntrustedText { "DeeperThanTheLimit", withDepthParameter (nested (32)) },
            UntrustedText { "MoreElementsThanTheLimit", withDepthParameter (repeat ("<b/>", 10000)) },
            UntrustedText { "MoreAttributesThanTheLimit", withDepthParameter (elementWithAttributes (65)) },
            UntrustedText { "LargerThanTheLimit",
                            withDepthParameter ("<b c=\"" + std::string (4 * 1024 * 1024, 'x') + "\"/>") },
            UntrustedText { "Empty", "" }, UntrustedText { "JustSpaces", "   \r\n" },
            UntrustedText { "NotXml", "Zelk FlushDepth=0.9" }),
        testing::Values (Door::defaultPresetAtCreation, Door::loadPreset, Door::hostState)),
    LabelAndDoor());

//==============================================================================
// The limits are far above any real state: documents just inside them load.
struct AcceptedText
{
    const char* label;
    std::string text;
};

void PrintTo (const AcceptedText& c, std::ostream* os) { *os << c.label << ", " << c.text.size() << " bytes"; }

class AcceptedLargeText : public PresetRig, public testing::WithParamInterface<AcceptedText>
{
};

TEST_P (AcceptedLargeText, LoadsAsAPresetAndAsAHostState)
{
    // 0.33 differs from the 0.9 in every row, so an unchanged depth would show the text was not
    // applied.
    setDepth (0.33f);
    writeText (presetFolder().getChildFile ("Large.preset"), juce::String::fromUTF8 (GetParam().text.c_str()));
    presets().loadPreset ("Large");
    EXPECT_FLOAT_EQ (depth(), 0.9f);
    // A loaded file is named after the file, whatever presetName it stores.
    EXPECT_EQ (presets().getCurrentPreset(), "Large");

    setDepth (0.33f);
    restoreHostState (plugin(), binaryState (GetParam().text));
    EXPECT_FLOAT_EQ (depth(), 0.9f);
    // A host state carries its name in the tree instead: the "Other" that withDepthParameter
    // writes.
    EXPECT_EQ (presets().getCurrentPreset(), "Other");
}

// nested (31) inside the root makes 32 levels, one fewer than DeeperThanTheLimit; 9998 <b/> plus
// the root and its PARAM make 10000 elements, two fewer than the 10002 of
// MoreElementsThanTheLimit.
INSTANTIATE_TEST_SUITE_P (
    Untrusted, AcceptedLargeText,
    testing::Values (AcceptedText { "DepthAtTheLimit", withDepthParameter (nested (31)) },
                     AcceptedText { "ElementsAtTheLimit", withDepthParameter (repeat ("<b/>", 9998)) },
                     AcceptedText { "CommentsTextAndDeclaration",
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- kept by hand -->\r\n"
                                        + withDepthParameter ("text between <?pi x?>") }),
    ByLabel());

//==============================================================================
// A value that isn't a finite number leaves that parameter where it was; a
// finite one outside the range is limited to it.
struct ValueCase
{
    const char* label;
    // A reference, so the identifier must outlive the table that holds it.
    const juce::Identifier& parameter;
    // The value attribute's text exactly as written into the document.
    const char* text;
    std::optional<float> expected; // none: the value before
};

void PrintTo (const ValueCase& c, std::ostream* os)
{
    *os << c.parameter.toString() << "='" << c.text << "' gives ";
    if (c.expected.has_value())
        *os << *c.expected;
    else
        *os << "the value before";
}

class UntrustedParameterValue : public PresetRig, public testing::WithParamInterface<std::tuple<ValueCase, Door>>
{
protected:
    const ValueCase& row() const { return std::get<0> (GetParam()); }

    std::string stateText() const
    {
        // A state with one parameter, named "Values": the DepthNan row gives <Zelk
        // presetName="Values"><PARAM id="…" value="nan"/></Zelk>.
        return std::string ("<Zelk presetName=\"Values\"><PARAM id=\"") + row().parameter.toString().toStdString()
               + "\" value=\"" + row().text + "\"/></Zelk>";
    }

    // The live value in the parameter's own units, not the host's 0 to 1 range.
    float valueOf (const juce::Identifier& id) { return state().getRawParameterValue (id.toString())->load(); }

    // Like setDepth, for any parameter: the plain value is converted into the 0 to 1 range first.
    void set (const juce::Identifier& id, float value)
    {
        auto* parameter = state().getParameter (id.toString());
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
};

TEST_P (UntrustedParameterValue, IsIgnoredUnlessItIsAFiniteNumber)
{
    // Both set away from every value a row expects, so a value left alone can't be mistaken for
    // one the row supplied.
    set (ParameterIDs::flushDepth, 0.33f);
    set (ParameterIDs::flushGain, 3.0f);
    const auto before = valueOf (row().parameter);

    if (std::get<1> (GetParam()) == Door::loadPreset)
    {
        writeText (presetFolder().getChildFile ("Values.preset"), stateText());
        presets().loadPreset ("Values");
    }
    else
    {
        restoreHostState (plugin(), binaryState (stateText()));
    }

    EXPECT_EQ (presets().getCurrentPreset(), "Values") << "the rest of the state is taken";
    // Rows without an expected value must keep `before`; the others check the limiting, e.g. "5"
    // for depth gives 1.0 and "-3" gives 0.0.
    EXPECT_FLOAT_EQ (valueOf (row().parameter), row().expected.value_or (before));
    expectItStillProcessesAudio (plugin());
    // A value refused on the way in must not reappear in the state the host saves next.
    expectSavedValuesFinite (plugin());
}

// "1e300" is finite as a double though far beyond float's range, and is still limited to 1.0,
// while "1e99999" and "1e-9999999999" leave the value as it was.
INSTANTIATE_TEST_SUITE_P (
    Untrusted, UntrustedParameterValue,
    testing::Combine (
        testing::Values (ValueCase { "DepthNan", ParameterIDs::flushDepth, "nan", std::nullopt },
                         ValueCase { "DepthNegativeNan", ParameterIDs::flushDepth, "-nan", std::nullopt },
                         ValueCase { "DepthInfinity", ParameterIDs::flushDepth, "inf", std::nullopt },
                         ValueCase { "DepthMinusInfinity", ParameterIDs::flushDepth, "-Infinity", std::nullopt },
                         ValueCase { "DepthExponentTooSmall", ParameterIDs::flushDepth, "1e-9999999999", std::nullopt },
                         ValueCase { "DepthExponentTooLarge", ParameterIDs::flushDepth, "1e99999", std::nullopt },
                         ValueCase { "DepthWord", ParameterIDs::flushDepth, "loud", std::nullopt },
                         ValueCase { "DepthEmpty", ParameterIDs::flushDepth, "", std::nullopt },
                         ValueCase { "DepthHex", ParameterIDs::flushDepth, "0x1", std::nullopt },
                         ValueCase { "DepthTrailingText", ParameterIDs::flushDepth, "0.7dB", std::nullopt },
                         ValueCase { "GainNan", ParameterIDs::flushGain, "nan", std::nullopt },
                         ValueCase { "GainInfinity", ParameterIDs::flushGain, "inf", std::nullopt },
                         ValueCase { "DepthPlain", ParameterIDs::flushDepth, "0.7", 0.7f },
                         ValueCase { "DepthWithSpaces", ParameterIDs::flushDepth, " 0.7 ", 0.7f },
                         ValueCase { "DepthExponent", ParameterIDs::flushDepth, "7e-1", 0.7f },
                         ValueCase { "DepthAboveRange", ParameterIDs::flushDepth, "5", 1.0f },
                         ValueCase { "DepthBelowRange", ParameterIDs::flushDepth, "-3", 0.0f },
                         ValueCase { "DepthHugeButFinite", ParameterIDs::flushDepth, "1e300", 1.0f },
                         ValueCase { "GainPlain", ParameterIDs::flushGain, "-6", -6.0f }),
        testing::Values (Door::loadPreset, Door::hostState)),
    LabelAndDoor());

//==============================================================================
// The text of a host state ends where its header says, at the end of the
// block, or at a zero byte, whichever comes first.
struct BlockCase
{
    const char* label;
    // The whole block as the host hands it over, header included.
    std::string block;
    // Whether the 0.9 depth inside is taken.
    bool applied;
};

void PrintTo (const BlockCase& c, std::ostream* os)
{
    *os << c.label << ", " << c.block.size() << " bytes, " << (c.applied ? "applied" : "refused");
}

class HostStateBlock : public PresetRig, public testing::WithParamInterface<BlockCase>
{
};

TEST_P (HostStateBlock, IsReadOnlyWithinItsDeclaredText)
{
    setDepth (0.33f);
    restoreHostState (plugin(), GetParam().block);
    // A refused block leaves 0.33; an applied one gives the 0.9 inside goodState.
    EXPECT_FLOAT_EQ (depth(), GetParam().applied ? 0.9f : 0.33f);
}

namespace
{
// <Zelk presetName="Other"><PARAM id="FlushDepth" value="0.9"/></Zelk>, which applies when read
// whole.
const std::string goodState = withDepthParameter ("");

// Drops the block's last byte, the zero binaryState appends.
std::string withoutTerminatingZero (const std::string& block) { return block.substr (0, block.size() - 1); }

// Keeps only the first `count` bytes: 8 leaves the four-byte magic and the four-byte length with
// no text, 5 cuts the length itself short.
std::string firstBytes (const std::string& block, size_t count) { return block.substr (0, count); }
} // namespace

// 0x7fffffff reaches far past the block, yet the text still ends at its zero, so it applies; one
// byte short cuts off the closing '>', and a zero after the tenth byte leaves only "<Zelk pres" to
// read.
INSTANTIATE_TEST_SUITE_P (
    Untrusted, HostStateBlock,
    testing::Values (
        BlockCase { "AsTheFrameworkWritesIt", binaryState (goodState), true },
        BlockCase { "WithoutTheTerminatingZero", withoutTerminatingZero (binaryState (goodState)), true },
        BlockCase { "DeclaredLongerThanTheBlock", binaryState (goodState, 0x7fffffff), true },
        BlockCase { "DeclaredLengthWithTopBitSet", binaryState (goodState, 0xffffffff), false },
        BlockCase { "DeclaredShorterThanTheText", binaryState (goodState, (juce::uint32) goodState.size() - 1), false },
        BlockCase { "DeclaredEmpty", binaryState (goodState, 0), false },
        BlockCase { "ZeroInsideTheText", binaryState (goodState.substr (0, 10) + '\0' + goodState.substr (10)), false },
        BlockCase { "HeaderOnly", firstBytes (binaryState (goodState), 8), false },
        BlockCase { "InvalidUtf8AfterTheHeader", binaryState ("<e m=\"\xfe", 9), false },
        BlockCase { "HeaderCutShort", firstBytes (binaryState (goodState), 5), false }),
    ByLabel());

//==============================================================================
#if ! JUCE_WINDOWS
// Opening a pipe for reading waits for a writer: a pipe named like a preset
// must never be opened, and never listed.
TEST_F (PresetRig, PipesNamedLikePresetsAreNeverOpened)
{
    // The Drums sub-folder must exist before mkfifo can make a pipe inside it.
    ASSERT_TRUE (presetFolder().getChildFile ("Drums").createDirectory());
    writePreset ("Default.preset", 0.8f);
    const auto pipePath = [this] (const char* name) { return presetFolder().getChildFile (name).getFullPathName(); };

    // The pipes come after the regular file and before the first plugin() call, so the instance's
    // search for its default preset already meets them; "default.preset" differs from
    // "Default.preset" only in letter case.
    for (const auto* name : { "default.preset", "Drums/default.preset", "Drums/Pipe.preset", "Pipe.preset" })
        ASSERT_EQ (mkfifo (pipePath (name).toRawUTF8(), 0600), 0) << name;

    // This call creates the processor.
    EXPECT_FLOAT_EQ (depth(), 0.8f) << "the one regular default preset is loaded";
    EXPECT_EQ (presets().getCurrentPreset(), "Default");

    setDepth (0.33f);
    // A preset named Pipe exists only as pipes, so nothing is loaded and the name stays.
    presets().loadPreset ("Pipe");
    EXPECT_FLOAT_EQ (depth(), 0.33f);
    EXPECT_EQ (presets().getCurrentPreset(), "Default");

    EXPECT_EQ (listed (presets().getAllPresets()), "Default");
    // Only Default is listed, so stepping on wraps round to index 0 and loads it again, bringing
    // back 0.8.
    EXPECT_EQ (presets().loadNextPreset(), 0);
    EXPECT_FLOAT_EQ (depth(), 0.8f);
}
#endif

//==============================================================================
// The list finds a preset under its file's own name, whatever case it was
// loaded with, so stepping goes on from there.
TEST_F (PresetRig, StepsOnFromAPresetLoadedUnderAnotherLetterCase)
{
    writePreset ("alpha.preset", 0.1f);
    writePreset ("beta.preset", 0.2f);
    writePreset ("gamma.preset", 0.3f);

    // The current name comes from the file, so its place in the list, 1, is found and the next
    // step lands on 2.
    presets().loadPreset ("BETA");
    EXPECT_EQ (presets().getCurrentPreset(), "beta");

    EXPECT_EQ (presets().loadNextPreset(), 2);
    EXPECT_EQ (presets().getCurrentPreset(), "gamma");
    EXPECT_FLOAT_EQ (depth(), 0.3f);
}

//==============================================================================
// A save writes a temporary file named after the preset plus 13 characters
// first; both that name and the preset's must fit a file name of 255 units,
// counted as the file system counts them (UTF-8 bytes; UTF-16 units on
// Windows).
struct NameLength
{
    const char* label;
    // The name handed to savePreset.
    juce::String name;
    // Whether the preset and its temporary file both fit.
    bool fits;
};

// Prints characters and UTF-8 bytes, the two counts that tell the rows apart.
void PrintTo (const NameLength& c, std::ostream* os)
{
    *os << c.name.length() << " characters, " << c.name.getNumBytesAsUTF8() << " bytes, "
        << (c.fits ? "fits" : "too long");
}

class PresetNameLength : public PresetRig, public testing::WithParamInterface<NameLength>
{
};

TEST_P (PresetNameLength, TooLongIsRefusedBeforeAnythingIsWritten)
{
    const auto& row = GetParam();
    // setCurrentName already creates the processor, so whatever the instance makes at start-up is
    // in `before`, and a refused save can be seen to keep "Before".
    setCurrentName ("Before");
    plugin();
    const auto before = snapshot (homeFolder());

    EXPECT_EQ (PresetManager::isValidPresetName (row.name), row.fits);
    presets().savePreset (row.name);

    if (row.fits)
    {
        EXPECT_EQ (listed (presets().getAllPresets()), row.name.toStdString());
        EXPECT_EQ (presets().getCurrentPreset(), row.name);
    }
    else
    {
        // Nothing under HOME may change, not even a temporary file left behind.
        EXPECT_EQ (snapshot (homeFolder()), before);
        EXPECT_EQ (presets().getCurrentPreset(), "Before");
    }
}

namespace
{
juce::String times (const juce::String& text, int count) { return juce::String::repeatedString (text, count); }

const juce::String oUmlaut = juce::String::fromUTF8 ("\xc3\xb6"); // two bytes in UTF-8

std::vector<NameLength> nameLengths()
{
    // With the 7 characters of ".preset" and the 13 of the temporary suffix, 235 a's give 242 and
    // 255, the most that fits; 236 give 256 for the temporary; 248 keep the preset at 255 while
    // its temporary reaches 268; 249 make the preset itself 256; 117 two-byte letters plus "a" are
    // 235 bytes, the same edge.
    std::vector<NameLength> rows {
        { "LongestAscii", times ("a", 235), true },
        { "OneByteTooMany", times ("a", 236), false },
        { "TargetStillFitsButNotTheTemporary", times ("a", 248), false },
        { "TargetTooLong", times ("a", 249), false },
        { "VeryLong", times ("a", 5000), false },
        { "LongestTwoByteLetters", times (oUmlaut, 117) + "a", true },
        { "TooManyUtf16Units", times (oUmlaut, 236), false },
    };

#if ! JUCE_WINDOWS
    // Counted in UTF-8 bytes here; Windows counts 118 UTF-16 units.
    rows.push_back ({ "TwoByteLettersTooMany", times (oUmlaut, 118), false });
#endif

    return rows;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Presets, PresetNameLength, testing::ValuesIn (nameLengths()), ByLabel());
} // namespace zelk::test
