// The settings file as found on disk: hostile files (ones the framework's
// reader or writer would hang or crash on, pipes, links to devices) are
// replaced, folders and read-only files are left alone, a shared file that
// can't be read gives way to the user's own file, and stored files load.
// Openings that could hang or crash run in a probe process within a time
// bound.
#include "SettingsFilesRig.h"

#include <functional>
#include <optional>
#include <string>

using namespace zelk::test::settings;

namespace
{
struct HostileCase
{
    const char* label;
    Place place;
    std::function<void (const juce::File&)> make;
};

std::function<void (const juce::File&)> text (std::string bytes)
{
    return [bytes] (const juce::File& file) { write (file, bytes); };
}

const std::string escapedMarkup = "<PROPERTIES><VALUE name=\"k\" val=\"&lt;Z&gt;&lt;?l?&gt;9\"/></PROPERTIES>";
const std::string trailingLeadByte = "<PROPERTIES/>\xc3";
} // namespace

// Files that hang or crash an editor opening them unchecked (and with it the
// DAW): a processing instruction before text, on which the framework's
// reader loops; a value holding escaped markup, on which its writer loops; a
// pipe that never delivers; a device that never ends; text ending in a UTF-8
// lead byte, which a depth check must not read past. The editor must open at
// its default size, and the file must have been replaced by one that holds
// the new size.
TEST_F (SettingsFiles, HostileFilesAreReplacedWithoutHangingOrCrashingTheEditor)
{
    const HostileCase cases[] = {
        { "a processing instruction then text in the shared file", Place::shared, text (piThenText) },
        { "a processing instruction then text in the user's file", Place::own, text (piThenText) },
        { "escaped markup in a value, saved at opening", Place::shared, text (escapedMarkup) },
        { "escaped markup in a value, saved at closing", Place::own, text (escapedMarkup) },
        { "a named pipe as the shared file", Place::shared, namedPipe },
        { "a named pipe as the user's file", Place::own, namedPipe },
        { "a link to /dev/zero as the shared file", Place::shared, linkToEndlessDevice },
        { "a link to /dev/zero as the user's file", Place::own, linkToEndlessDevice },
        { "a shared file ending in a UTF-8 lead byte", Place::shared, text (trailingLeadByte) },
        { "a user's file ending in a UTF-8 lead byte", Place::own, text (trailingLeadByte) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        removeAll();
        const auto file = c.place == Place::shared ? sharedFile() : ownFile();
        c.make (file);

        std::optional<LockedSharedFolder> locked;
        if (c.place == Place::own)
            locked.emplace();

        const auto run = runProbe (c.place == Place::own);
        if (! run.finished || run.exitCode != 0)
        {
            ADD_FAILURE() << (run.finished ? "the editor failed: " : "the editor hung: ") << run.output;
            continue;
        }
        EXPECT_TRUE (run.output.contains ("size 352 739")) << run.output;

        EXPECT_TRUE (file.existsAsFile() && ! file.isSymbolicLink()) << "a regular file in its place";
        EXPECT_EQ (storedRatioIn (file), std::optional<double> ((double) (500.0f / 641.0f)));
    }
}

// Files the framework wrote (today, and as older versions wrote them with other
// keys beside the scale) open the editor at their size and keep their keys.
TEST_F (SettingsFiles, StoredFilesStillLoad)
{
    const auto crlf = juce::String (storedSettings).replace ("\n", "\r\n").toStdString();
    const std::string singleLine =
        "<PROPERTIES><VALUE name=\"sizeRatio\" val=\"0.7\"/><VALUE name=\"lastPreset\" val=\"Deep &amp; "
        "Slow\"></VALUE></PROPERTIES>";

    struct Case
    {
        const char* label;
        std::string bytes;
        Place place;
    } const cases[] = {
        { "as written, shared", storedSettings, Place::shared },
        { "as written, the user's own", storedSettings, Place::own },
        { "with CR LF line ends", crlf, Place::shared },
        { "on one line, without declaration", singleLine, Place::shared },
        { "with a byte order mark", "\xef\xbb\xbf" + std::string (storedSettings), Place::own },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        removeAll();
        const auto file = c.place == Place::shared ? sharedFile() : ownFile();
        write (file, c.bytes);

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
        ASSERT_NE (e.getSettingsFile(), nullptr);
        EXPECT_EQ (e.getSettingsFile()->getFile(), file);
        e.setSize (500, 1049);
        editor.reset();
        rights.reset();

        EXPECT_EQ (storedRatioIn (file), std::optional<double> ((double) (500.0f / 641.0f)));
        EXPECT_TRUE (juce::String (contentOf (file)).contains ("val=\"Deep &amp; Slow\"")) << contentOf (file);
    }
}

// Readable by nobody but an administrator: the user's own file takes over,
// so the size is remembered, and the shared file is left as it was.
TEST_F (SettingsFiles, ASharedFileTheUserCannotReadGivesWayToTheUsersOwnFile)
{
    write (sharedFile(), storedSettings);
    setPermissions (sharedFile(), 0);
    const LockedSharedFolder locked;

    {
        const zelk::test::OrdinaryFileRights rights;
        ASSERT_FALSE (juce::FileInputStream (sharedFile()).openedOk()) << "the shared file must be unreadable";

        auto& e = open();
        EXPECT_EQ (e.getWidth(), 352);
        EXPECT_EQ (e.getHeight(), 739);
        ASSERT_NE (e.getSettingsFile(), nullptr) << "the user's own file is there to use";
        EXPECT_EQ (e.getSettingsFile()->getFile(), ownFile());
        e.setSize (500, 1049);
        editor.reset();

        auto& again = open();
        EXPECT_EQ (again.getWidth(), 500) << "the size must be remembered";
        EXPECT_EQ (again.getHeight(), 1049);
        editor.reset();
    }

    EXPECT_EQ (permissionsOf (sharedFile()), 0u);
    EXPECT_EQ (contentOf (sharedFile()), storedSettings);
}

// Not a file the framework could have written: it is left alone, and the
// user's own file is used instead.
TEST_F (SettingsFiles, AnEmptyFolderNamedLikeTheSharedFileIsKept)
{
    ASSERT_TRUE (sharedFile().createDirectory());

    auto& e = open();
    EXPECT_EQ (e.getWidth(), 352);
    ASSERT_NE (e.getSettingsFile(), nullptr);
    EXPECT_EQ (e.getSettingsFile()->getFile(), ownFile());
    e.setSize (500, 1049);
    editor.reset();

    EXPECT_TRUE (sharedFile().isDirectory()) << "the folder must still be there";
    EXPECT_EQ (storedRatioIn (ownFile()), std::optional<double> ((double) (500.0f / 641.0f)));
}

// A user who made the own file read-only keeps it as it is: it is read, and
// the editor's changes are never written over it.
TEST_F (SettingsFiles, AReadOnlyUserFileIsReadButNotReplaced)
{
    struct Case
    {
        const char* label;
        std::string bytes;
        bool safe;
    } const cases[] = {
        { "stored settings", storedSettings, true },
        { "a file that is unsafe to read", "<PROPERTIES>" + juce::String::repeatedString ("<a>", 100).toStdString(),
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        removeAll();
        write (ownFile(), c.bytes);
        setPermissions (ownFile(), 0444);
        const LockedSharedFolder locked;

        {
            const zelk::test::OrdinaryFileRights rights;
            auto& e = open();
            EXPECT_EQ (e.getWidth(), c.safe ? storedWidth : 352);
            e.setSize (500, 1049);
            editor.reset();
        }

        EXPECT_EQ (contentOf (ownFile()), c.bytes);
        EXPECT_EQ (permissionsOf (ownFile()), 0444u);
    }
}
