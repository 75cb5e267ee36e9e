// The settings file is read from outside: whatever is in it, the editor opens
// inside its size limits, and nothing in it reaches the framework's parser
// unless it is small, plain and shallow.
#include "EditorRig.h"
#include "EditorSettings.h"

#include <string>

using zelk::test::EditorRig;

namespace
{
const char* const validSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                                  "  <VALUE name=\"sizeRatio\" val=\"0.8\"/>\n</PROPERTIES>\n";

juce::File sharedFile() { return zelk::test::editorSettingsOptions().getDefaultFile(); }

void writeShared (const juce::MemoryBlock& bytes)
{
    const auto file = sharedFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
}

void writeShared (const juce::String& text)
{
    writeShared (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

juce::String nested (int depth)
{
    std::string text ("<PROPERTIES>");
    text.reserve ((size_t) depth * 7 + 32);
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return juce::String (text + "</PROPERTIES>");
}

// The framework's binary settings forms start with one of these.
const auto binaryMagic = (juce::int32) juce::ByteOrder::littleEndianInt ("PROP");
const auto compressedMagic = (juce::int32) juce::ByteOrder::littleEndianInt ("CPRP");

juce::MemoryBlock binaryForm (juce::int32 magic, juce::int32 count)
{
    juce::MemoryOutputStream out;
    out.writeInt (magic);
    out.writeInt (count);
    for (int i = 0; i < 64; ++i)
        out.writeByte ((char) (i * 37));
    return out.getMemoryBlock();
}

void expectInsideLimits (const juce::Component& e, const std::string& what)
{
    EXPECT_GE (e.getWidth(), 213) << what;
    EXPECT_LE (e.getWidth(), 641) << what;
    EXPECT_GE (e.getHeight(), 448) << what;
    EXPECT_LE (e.getHeight(), 1345) << what;
}
} // namespace

TEST (EditorSettingsFile, OnlySmallPlainShallowFilesAreRead)
{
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
    const Case cases[] = {
        { "what we write", text (validSettings), true },
        { "empty", {}, true },
        { "not XML at all", text ("sizeRatio=0.8"), false },
        { "nested 8 deep", text (nested (7)), true },
        { "nested 100000 deep", text (nested (100000)), false },
        { "unbalanced", text ("<PROPERTIES><VALUE name=\"sizeRatio\" val=\"1\">"), false },
        { "a comment", text ("<PROPERTIES><!-- x --></PROPERTIES>"), false },
        { "binary form", binaryForm (binaryMagic, 0x7fffffff), false },
        { "compressed form", binaryForm (compressedMagic, 16), false },
        { "over 64 KiB", text (juce::String::repeatedString ("<PROPERTIES/>", 6000)), false },
        // The reader's own view of the markup: "/>" inside a quoted value
        // ends nothing, and a processing instruction hides what it holds.
        { "\"/>\" in a quoted value", text ("<PROPERTIES><VALUE name=\"x\" val='/>'/></PROPERTIES>"), true },
        { "a tag inside a processing instruction", text ("<PROPERTIES><?x <a> ?></PROPERTIES>"), true },
        { "opened 2000 deep behind quoted \"/>\"",
          text ("<PROPERTIES>" + juce::String::repeatedString ("<a b=\"/>\">", 2000) + "</PROPERTIES>"), false },
        { "closings hidden in processing instructions, 2000 deep",
          text ("<PROPERTIES>" + juce::String::repeatedString ("<a><?x </a>?>", 2000) + "</PROPERTIES>"), false },
        { "an unterminated quoted value", text ("<PROPERTIES><VALUE name=\"x/></PROPERTIES>"), false },
        { "an unterminated processing instruction", text ("<PROPERTIES><?x </PROPERTIES>"), false },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        EXPECT_EQ (EditorSettings::isSafeToRead (file), c.safe) << c.label;
    }

    EXPECT_TRUE (EditorSettings::isSafeToRead (folder.getChildFile ("missing.settings")));
    EXPECT_FALSE (EditorSettings::isSafeToRead (folder)) << "a folder in the file's place";
    folder.deleteRecursively();
}

TEST_F (EditorRig, AFileThatIsUnsafeToReadIsReplacedAndTheEditorOpensAtItsDefault)
{
    for (const auto& bytes :
         { juce::MemoryBlock (nested (200000).toRawUTF8(), (size_t) nested (200000).getNumBytesAsUTF8()),
           binaryForm (binaryMagic, 0x7fffffff), binaryForm (compressedMagic, 1) })
    {
        removeSettings();
        writeShared (bytes);
        auto& e = open();
        EXPECT_EQ (e.getWidth(), 352);
        EXPECT_EQ (e.getHeight(), 739);
        editor.reset();

        const auto stored = storedSizeRatio();
        ASSERT_TRUE (stored.has_value()) << "the replaced file keeps the scale again";
        EXPECT_EQ (*stored, (double) (352.0f / 641.0f));
    }
}

TEST_F (EditorRig, ASettingsFileThatCannotBeReplacedIsLeftAloneAndNotRead)
{
    // A folder with something in it where the shared file should be: it can't
    // be read or removed, so the editor runs without settings.
    const auto file = sharedFile();
    ASSERT_TRUE (file.getChildFile ("keep").create());

    auto& e = open();
    EXPECT_EQ (e.getWidth(), 352);
    EXPECT_EQ (e.getHeight(), 739);
    EXPECT_EQ (e.getSettingsFile(), nullptr);
    e.setSize (500, 1049);
    editor.reset();

    EXPECT_TRUE (file.getChildFile ("keep").existsAsFile());
    file.deleteRecursively();
}

// A bounded fuzz run over the settings file: mutations of a valid file (byte
// changes, insertions, truncations, repeated and nested spans). Each one is
// opened by a real editor, which must come up inside its limits.
TEST_F (EditorRig, FuzzedSettingsFilesOpenInsideTheLimits)
{
    juce::Random random (0x5e771765);
    const juce::String valid (validSettings);
    const juce::String alphabet ("<>/=\"?! PROPERTIESVALUEnamevalsizeRatio0123456789.-eEinfna\n\t&;#x");

    for (int round = 0; round < 400; ++round)
    {
        auto text = valid;
        const int mutations = 1 + random.nextInt (6);
        for (int m = 0; m < mutations; ++m)
        {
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
                    text = text.replaceSection (at, 0, alphabet.substring (random.nextInt (alphabet.length())));
                    break;
                case 2: // truncate
                    text = text.substring (0, at);
                    break;
                case 3: // repeat a span
                    text =
                        text.replaceSection (at, 0, text.substring (at, at + random.nextInt (40)).paddedRight (' ', 1));
                    break;
                case 4: // nest
                    text = text.replaceSection (at, 0, juce::String::repeatedString ("<a>", random.nextInt (20)));
                    break;
                default: // a stored ratio of any kind
                    text = text.replace ("0.8", juce::String (random.nextDouble() * 4.0 - 1.0, 9));
                    break;
            }
        }

        removeSettings();
        writeShared (text);
        auto& e = open();
        expectInsideLimits (e, "round " + std::to_string (round) + ": " + text.toStdString());
        editor.reset();
    }
}
