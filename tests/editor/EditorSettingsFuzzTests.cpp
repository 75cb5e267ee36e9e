// The settings file is read from outside: whatever is in it, the editor opens
// inside its size limits, and nothing in it reaches the framework's parser
// unless it is small and has the very form the framework writes.
#include "EditorRig.h"
#include "EditorSettings.h"

#include <cstring>
#include <string>

using zelk::test::EditorRig;

namespace
{
// The form the framework writes: a declaration, a blank line, then a PROPERTIES root holding one
// VALUE with only "name" and "val"; the first case expects exactly these bytes to pass the check.
const char* const validSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                                  "  <VALUE name=\"sizeRatio\" val=\"0.8\"/>\n</PROPERTIES>\n";

// The options in the header set commonToAllUsers to true, so this is the machine-wide settings
// file, not the user's own.
juce::File sharedFile() { return zelk::test::editorSettingsOptions().getDefaultFile(); }

void writeShared (const juce::MemoryBlock& bytes)
{
    const auto file = sharedFile();
    // The folder may not exist once the settings have been removed, so it is created before the
    // file is written.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
}

void writeShared (const juce::String& text)
{
    // Writes the string's UTF-8 bytes with no terminating zero.
    writeShared (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

// Builds depth opened and closed "<a>" elements inside the root, so the document is depth + 1
// levels deep; nested (2) gives "<PROPERTIES><a><a></a></a></PROPERTIES>".
juce::String nested (int depth)
{
    std::string text ("<PROPERTIES>");
    // Each level adds 3 bytes for "<a>" and 4 for "</a>"; 32 covers the 25 bytes of the two root
    // tags.
    text.reserve ((size_t) depth * 7 + 32);
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return juce::String (text + "</PROPERTIES>");
}

// The framework's binary settings forms start with one of these.
const auto binaryMagic = (juce::int32) juce::ByteOrder::littleEndianInt ("PROP");
// MemoryOutputStream::writeInt writes little-endian, so a file made with these magics starts with
// the four characters themselves.
const auto compressedMagic = (juce::int32) juce::ByteOrder::littleEndianInt ("CPRP");

// A header that claims count entries, followed by only 64 filler bytes (i * 37 cut to a char). A
// count such as 0x7fffffff promises far more than the file holds.
juce::MemoryBlock binaryForm (juce::int32 magic, juce::int32 count)
{
    juce::MemoryOutputStream out;
    out.writeInt (magic);
    out.writeInt (count);
    for (int i = 0; i < 64; ++i)
        out.writeByte ((char) (i * 37));
    return out.getMemoryBlock();
}

// Width must stay in 213..641 and height in 448..1345; what is printed with each failure so the
// offending input can be found.
void expectInsideLimits (const juce::Component& e, const std::string& what)
{
    EXPECT_GE (e.getWidth(), 213) << what;
    EXPECT_LE (e.getWidth(), 641) << what;
    EXPECT_GE (e.getHeight(), 448) << what;
    EXPECT_LE (e.getHeight(), 1345) << what;
}
} // namespace

TEST (EditorSettingsFile, OnlySmallFilesOfTheFrameworksOwnFormAreRead)
{
    // createTempFile returns a fresh name that does not exist yet; it is made into a folder for
    // this test.
    const auto folder = juce::File::createTempFile ("zelk-settings");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Zelk.settings");

    struct Case
    {
        const char* label;
        juce::MemoryBlock bytes;
        bool safe;
    };
    const auto text = [] (const juce::String& t) { return juce::MemoryBlock (t.toRawUTF8(), t.getNumBytesAsUTF8()); };
    // Takes the bytes up to the first zero byte exactly as written, so the invalid UTF-8 cases
    // reach the file unchanged.
    const auto raw = [] (const char* bytes) { return juce::MemoryBlock (bytes, std::strlen (bytes)); };
    // An empty file is safe, while whitespace alone is not. nested (7) gives 8 levels counting the
    // root. The "over 64 KiB" case is 6000 × 13 bytes = 78,000 bytes.
    const Case cases[] = {
        { "what we write", text (validSettings), true },
        { "empty", {}, true },
        { "not XML at all", text ("sizeRatio=0.8"), false },
        { "nested 8 deep", text (nested (7)), false },
        { "nested 100000 deep", text (nested (100000)), false },
        { "unbalanced", text ("<PROPERTIES><VALUE name=\"sizeRatio\" val=\"1\">"), false },
        { "a comment", text ("<PROPERTIES><!-- x --></PROPERTIES>"), false },
        { "binary form", binaryForm (binaryMagic, 0x7fffffff), false },
        { "compressed form", binaryForm (compressedMagic, 16), false },
        { "over 64 KiB", text (juce::String::repeatedString ("<PROPERTIES/>", 6000)), false },
        // The reader's own view of the markup: "/>" inside a quoted value
        // ends nothing, and a processing instruction hides what it holds.
        { "\"/>\" in a quoted value", text ("<PROPERTIES><VALUE name=\"x\" val='/>'/></PROPERTIES>"), true },
        { "a tag inside a processing instruction", text ("<PROPERTIES><?x <a> ?></PROPERTIES>"), false },
        { "opened 2000 deep behind quoted \"/>\"",
          text ("<PROPERTIES>" + juce::String::repeatedString ("<a b=\"/>\">", 2000) + "</PROPERTIES>"), false },
        { "closings hidden in processing instructions, 2000 deep",
          text ("<PROPERTIES>" + juce::String::repeatedString ("<a><?x </a>?>", 2000) + "</PROPERTIES>"), false },
        { "an unterminated quoted value", text ("<PROPERTIES><VALUE name=\"x/></PROPERTIES>"), false },
        { "an unterminated processing instruction", text ("<PROPERTIES><?x </PROPERTIES>"), false },
        // Only the framework's own form: anything its reader or writer could
        // trip over is refused.
        { "without declaration, empty", text ("<PROPERTIES/>"), true },
        { "a processing instruction then text", text ("<PROPERTIES><?x?>a</PROPERTIES>"), false },
        { "escaped markup in a value",
          text ("<PROPERTIES><VALUE name=\"k\" val=\"&lt;Z&gt;&lt;?l?&gt;9\"/></PROPERTIES>"), false },
        { "a character reference to '<' in a value",
          text ("<PROPERTIES><VALUE name=\"k\" val=\"&#60;a/&#62;\"/></PROPERTIES>"), false },
        { "a character reference too long for the framework's reader",
          text ("<PROPERTIES><VALUE name=\"k\" val=\"&#x0000003C3C;\"/></PROPERTIES>"), false },
        { "a decimal character reference too long for the framework's reader",
          text ("<PROPERTIES><VALUE name=\"k\" val=\"&#0000000000600;\"/></PROPERTIES>"), false },
        { "character references of the longest length read alike",
          text ("<PROPERTIES><VALUE name=\"k\" val=\"&#x00000041;&#000000000066;\"/></PROPERTIES>"), true },
        { "ending in a UTF-8 lead byte", raw ("<PROPERTIES/>\xc3"), false },
        { "invalid UTF-8", raw ("<PROPERTIES><VALUE name=\"\xff\" val=\"1\"/></PROPERTIES>"), false },
        { "text in the root", text ("<PROPERTIES>x<VALUE name=\"k\" val=\"1\"/></PROPERTIES>"), false },
        { "text in a value", text ("<PROPERTIES><VALUE name=\"k\" val=\"1\">x</VALUE></PROPERTIES>"), false },
        { "an element in a value", text ("<PROPERTIES><VALUE name=\"k\"><a/></VALUE></PROPERTIES>"), false },
        { "a value without \"val\"", text ("<PROPERTIES><VALUE name=\"k\"/></PROPERTIES>"), false },
        { "a value with a third attribute", text ("<PROPERTIES><VALUE name=\"k\" val=\"1\" x=\"2\"/></PROPERTIES>"),
          false },
        { "an attribute on the root", text ("<PROPERTIES x=\"1\"/>"), false },
        { "another root", text ("<SETTINGS><VALUE name=\"k\" val=\"1\"/></SETTINGS>"), false },
        { "another element", text ("<PROPERTIES><ITEM name=\"k\" val=\"1\"/></PROPERTIES>"), false },
        { "a CDATA section", text ("<PROPERTIES><![CDATA[x]]></PROPERTIES>"), false },
        { "a document type", text ("<!DOCTYPE PROPERTIES []><PROPERTIES/>"), false },
        { "a declared encoding other than UTF-8", text ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><PROPERTIES/>"),
          false },
        { "a stylesheet instruction", text ("<?xml-stylesheet href=\"a\"?><PROPERTIES/>"), false },
        { "a comment before the root", text ("<!-- x --><PROPERTIES/>"), false },
        { "whitespace only", text (" \n"), false },
    };

    for (const auto& c : cases)
    {
        // All cases reuse one file; replaceWithData overwrites the whole content, so nothing from
        // an earlier case remains.
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        EXPECT_EQ (EditorSettings::isSafeToRead (file), c.safe) << c.label;
    }

    // A missing file counts as safe, but a folder at the file's path does not.
    EXPECT_TRUE (EditorSettings::isSafeToRead (folder.getChildFile ("missing.settings")));
    EXPECT_FALSE (EditorSettings::isSafeToRead (folder)) << "a folder in the file's place";
    folder.deleteRecursively();
}

// Each of the three inputs fails the check. The editor opens at 352 × 739 and leaves a file whose
// stored ratio is 352 / 641, about 0.549.
TEST_F (EditorRig, AFileThatIsUnsafeToReadIsReplacedAndTheEditorOpensAtItsDefault)
{
    for (const auto& bytes :
         { juce::MemoryBlock (nested (200000).toRawUTF8(), (size_t) nested (200000).getNumBytesAsUTF8()),
           binaryForm (binaryMagic, 0x7fffffff), binaryForm (compressedMagic, 1) })
    {
        // Both settings files are removed every time, so the file replaced in the previous pass is
        // never the one read.
        removeSettings();
        writeShared (bytes);
        auto& e = open();
        EXPECT_EQ (e.getWidth(), 352);
        EXPECT_EQ (e.getHeight(), 739);
        // The stored ratio is checked only after the editor has been reset.
        editor.reset();

        const auto stored = storedSizeRatio();
        ASSERT_TRUE (stored.has_value()) << "the replaced file keeps the scale again";
        // The ratio is computed in float and then widened, so that exact equality can be expected.
        EXPECT_EQ (*stored, (double) (352.0f / 641.0f));
    }
}

TEST_F (EditorRig, ASettingsFileThatCannotBeReplacedIsLeftAloneAndNotRead)
{
    // A folder with something in it where the shared file should be: it can't
    // be read or replaced, so the editor keeps its settings in the user's own
    // file instead.
    const auto file = sharedFile();
    // The guard removes the folder even when an ASSERT ends the test early, so later tests do not
    // find it in place of the shared file.
    const juce::ScopeGuard removeFolder { [file] { file.deleteRecursively(); } };
    // Creating "keep" also creates its parent, so the shared file's path becomes a folder that is
    // not empty.
    ASSERT_TRUE (file.getChildFile ("keep").create());

    auto& e = open();
    EXPECT_EQ (e.getWidth(), 352);
    EXPECT_EQ (e.getHeight(), 739);
    ASSERT_NE (e.getSettingsFile(), nullptr);
    EXPECT_NE (e.getSettingsFile()->getFile(), file);
    // 500 × 1049 lies inside the limits, so the second opening can show that exact width.
    e.setSize (500, 1049);
    editor.reset();

    // The folder and what is in it must be left as they were.
    EXPECT_TRUE (file.getChildFile ("keep").existsAsFile());
    EXPECT_EQ (open().getWidth(), 500) << "the size is remembered in the user's own file";
    editor.reset();
}

// A bounded fuzz run over the settings file: mutations of a valid file (byte
// changes, insertions, truncations, repeated and nested spans). Each one is
// opened by a real editor, which must come up inside its limits.
TEST_F (EditorRig, FuzzedSettingsFilesOpenInsideTheLimits)
{
    // A fixed seed makes the same 400 rounds of mutations on every run. A failure message carries
    // the round number and the text, so the case can be reproduced.
    juce::Random random (0x5e771765);
    const juce::String valid (validSettings);
    const juce::String alphabet ("<>/=\"?! PROPERTIESVALUEnamevalsizeRatio0123456789.-eEinfna\n\t&;#x");

    for (int round = 0; round < 400; ++round)
    {
        auto text = valid;
        // Each round applies one to six mutations, one after another.
        const int mutations = 1 + random.nextInt (6);
        for (int m = 0; m < mutations; ++m)
        {
            // at ranges over 0..length. The value length is valid for insertion and truncation, so
            // replacement clamps it on its own.
            const int at = random.nextInt (text.length() + 1);
            switch (random.nextInt (6))
            {
                case 0: // replace a character
                    if (text.isNotEmpty())
                        text = text.replaceSection (
                            juce::jmin (at, text.length() - 1), 1,
                            juce::String::charToString (alphabet[random.nextInt (alphabet.length())]));
                    break;
                case 1: // insert characters
                    // Inserts the tail of the alphabet that starts at a random index, so at least
                    // one character is always inserted.
                    text = text.replaceSection (at, 0, alphabet.substring (random.nextInt (alphabet.length())));
                    break;
                case 2: // truncate
                    // Truncating at 0 leaves an empty file.
                    text = text.substring (0, at);
                    break;
                case 3: // repeat a span
                    text =
                        text.replaceSection (at, 0, text.substring (at, at + random.nextInt (40)).paddedRight (' ', 1));
                    break;
                case 4: // nest
                    // Inserts 0 to 19 unclosed "<a>" tags at the chosen position.
                    text = text.replaceSection (at, 0, juce::String::repeatedString ("<a>", random.nextInt (20)));
                    break;
                default: // a stored ratio of any kind
                    // Replaces "0.8" with a number in [-1, 3) written with 9 decimals. If earlier
                    // mutations have broken "0.8", the text is left unchanged.
                    text = text.replace ("0.8", juce::String (random.nextDouble() * 4.0 - 1.0, 9));
                    break;
            }
        }

        removeSettings();
        // Each round starts with no settings files and then writes only the mutated text to the
        // shared file.
        writeShared (text);
        auto& e = open();
        expectInsideLimits (e, "round " + std::to_string (round) + ": " + text.toStdString());
        editor.reset();
    }
}
