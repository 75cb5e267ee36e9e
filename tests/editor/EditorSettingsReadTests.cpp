// The settings file is read once: what the editor uses are the values of the
// bytes that were checked, whatever is put in the file's place afterwards,
// and a file the editor wrote itself reads back, however its stored values
// grow when they are written again.
#include "SettingsFilesRig.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

using namespace zelk::test::settings;

namespace
{
// 0.9 x 641 and 1345 x 0.9, truncated.
constexpr int otherWidth = 576, otherHeight = 1210;

// Settings holding another size, past the size that is read.
std::string oversized()
{
    const std::string settings = "<PROPERTIES><VALUE name=\"sizeRatio\" val=\"0.9\"/></PROPERTIES>";
    return settings + std::string (1 << 20, ' ');
}

struct SwapCase
{
    const char* label;
    Place place;
    bool storedBefore; // stored settings when the file is checked, or none
    std::function<void (const juce::File&)> makeSwappedIn;
};

std::function<void (const juce::File&)> text (std::string bytes)
{
    return [bytes] (const juce::File& file) { write (file, bytes); };
}
} // namespace

// Whoever may write the settings folder can put another file in place of the
// one that was checked before it is read. The editor must open with the
// checked values (or the defaults, when there was no file) without hanging,
// and its save puts a regular file with the new size back in place.
TEST_F (SettingsFiles, AFileSwappedInAfterTheCheckIsNeverRead)
{
    const SwapCase cases[] = {
        { "stored settings, then a processing instruction then text", Place::shared, true, text (piThenText) },
        { "the user's stored settings, then a processing instruction then text", Place::own, true, text (piThenText) },
        { "stored settings, then a named pipe", Place::shared, true, namedPipe },
        { "stored settings, then a link to /dev/zero", Place::shared, true, linkToEndlessDevice },
        { "stored settings, then a larger file of another size", Place::shared, true, text (oversized()) },
        { "no file, then a processing instruction then text", Place::shared, false, text (piThenText) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        removeAll();
        const auto file = fileAt (c.place);
        const auto swapIn = file.getSiblingFile ("swapped-in");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        if (c.storedBefore)
            write (file, storedSettings);
        c.makeSwappedIn (swapIn);

        std::optional<LockedSharedFolder> locked;
        if (c.place == Place::own)
            locked.emplace();

        const auto run = runProbe (c.place == Place::own, { "--swap-in", swapIn.getFullPathName() }, 20);
        if (! run.finished || run.exitCode != 0)
        {
            ADD_FAILURE() << (run.finished ? "the editor failed: " : "the editor hung: ") << run.output;
            continue;
        }

        EXPECT_FALSE (swapIn.exists() || swapIn.isSymbolicLink()) << "the swap must have been made";
        const auto expected =
            c.storedBefore ? juce::String ("size ") + juce::String (storedWidth) + " " + juce::String (storedHeight)
                           : juce::String ("size 352 739");
        EXPECT_TRUE (run.output.contains (expected)) << run.output;
        EXPECT_FALSE (
            run.output.contains (juce::String ("size ") + juce::String (otherWidth) + " " + juce::String (otherHeight)))
            << run.output;

        EXPECT_TRUE (file.existsAsFile() && ! file.isSymbolicLink()) << "a regular file in its place";
        EXPECT_EQ (storedRatioIn (file), std::optional<double> ((double) (500.0f / 641.0f)));
    }
}

// The check reads up to 64 KiB; the framework's writer spells '>' as "&gt;"
// and 'é' as "&#233;", so a file that passed could be written back three or
// four times larger and then be replaced on the next opening, losing the
// size. What the editor writes must open again with the size it stored, and
// keep what still fits of the other values.
TEST_F (SettingsFiles, AFileTheEditorWroteReadsBack)
{
    const auto withValue = [] (const std::string& value)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
               "  <VALUE name=\"lastPreset\" val=\"Deep &amp; Slow\"/>\n"
               "  <VALUE name=\"note\" val=\""
               + value
               + "\"/>\n"
                 "  <VALUE name=\"sizeRatio\" val=\"0.7\"/>\n</PROPERTIES>\n";
    };

    std::string accents;
    for (int i = 0; i < 30000; ++i)
        accents += "\xc3\xa9";

    struct Case
    {
        const char* label;
        std::string bytes;
        Place place;
    } const cases[] = {
        { "30,000 '>' in a value, shared", withValue (std::string (30000, '>')), Place::shared },
        { "30,000 '>' in a value, the user's own", withValue (std::string (30000, '>')), Place::own },
        { "30,000 'é' in a value, shared", withValue (accents), Place::shared },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        removeAll();
        const auto file = fileAt (c.place);
        write (file, c.bytes);
        ASSERT_TRUE (EditorSettings::isSafeToRead (file)) << "the planted file must pass the check";

        std::optional<LockedSharedFolder> locked;
        std::optional<zelk::test::OrdinaryFileRights> rights;
        if (c.place == Place::own)
        {
            locked.emplace();
            rights.emplace();
        }

        auto& e = open();
        EXPECT_EQ (e.getWidth(), storedWidth);
        EXPECT_EQ (e.getHeight(), storedHeight);
        e.setSize (500, 1049);
        editor.reset();

        EXPECT_LE (file.getSize(), (juce::int64) EditorSettings::maximumFileSize);
        EXPECT_TRUE (EditorSettings::isSafeToRead (file));
        EXPECT_TRUE (juce::String (contentOf (file)).contains ("val=\"Deep &amp; Slow\"")) << "what fits is kept";

        auto& again = open();
        EXPECT_EQ (again.getWidth(), 500) << "the size must be remembered";
        EXPECT_EQ (again.getHeight(), 1049);
        ASSERT_NE (again.getSettingsFile(), nullptr);
        EXPECT_EQ (again.getSettingsFile()->getFile(), file);
        editor.reset();
    }
}
