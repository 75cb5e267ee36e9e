// The settings file as found on disk: hostile files (ones the framework's
// reader or writer would hang or crash on, pipes, links to devices) are
// replaced, folders and read-only files are left alone, a shared file that
// can't be read gives way to the user's own file, and stored files load.
// Openings that could hang or crash run in a probe process within a time
// bound.
#include "EditorRig.h"
#include "OrdinaryFileRights.h"
#include "SafeXml.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using zelk::test::EditorRig;

namespace
{
juce::File sharedFile() { return zelk::test::editorSettingsOptions().getDefaultFile(); }

juce::File ownFile()
{
    auto options = zelk::test::editorSettingsOptions();
    options.commonToAllUsers = false;
    return options.getDefaultFile();
}

const char* const storedSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                                   "  <VALUE name=\"lastPreset\" val=\"Deep &amp; Slow\"/>\n"
                                   "  <VALUE name=\"sizeRatio\" val=\"0.7\"/>\n</PROPERTIES>\n";

// 0.7 x 641 and 1345 x 0.7, truncated.
constexpr int storedWidth = 448, storedHeight = 941;

void write (const juce::File& file, const std::string& bytes)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory()) << file.getFullPathName();
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size())) << file.getFullPathName();
}

std::string contentOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    return bytes.toString().toStdString();
}

// "sizeRatio" as stored in `file`, read through expat only: a file that is
// still hostile must not hang the test itself.
std::optional<double> storedRatioIn (const juce::File& file)
{
    const auto root = SafeXml::parseFile (file);
    if (root == nullptr)
        return std::nullopt;

    for (const auto* value : root->getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == "sizeRatio")
            return value->getStringAttribute ("val").getDoubleValue();

    return std::nullopt;
}

unsigned int permissionsOf (const juce::File& file)
{
    struct stat info
    {
    };
    EXPECT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
    return info.st_mode & 07777u;
}

void setPermissions (const juce::File& file, unsigned int mode)
{
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0) << file.getFullPathName();
}

// The machine-wide settings folder, made unwritable for ordinary users as it
// is on a real machine (where only an administrator writes there).
class LockedSharedFolder
{
public:
    LockedSharedFolder()
    {
        const auto folder = sharedFile().getParentDirectory();
        if (! folder.createDirectory())
            throw std::runtime_error ("can't make the machine-wide settings folder "
                                      + folder.getFullPathName().toStdString());
        if (::chmod (folder.getFullPathName().toRawUTF8(), 0555) != 0)
            throw std::runtime_error ("can't lock the machine-wide settings folder");
    }

    ~LockedSharedFolder() { ::chmod (sharedFile().getParentDirectory().getFullPathName().toRawUTF8(), 0755); }

    LockedSharedFolder (const LockedSharedFolder&) = delete;
    LockedSharedFolder& operator= (const LockedSharedFolder&) = delete;
};

class SettingsFiles : public EditorRig
{
protected:
    void SetUp() override { removeAll(); }

    void TearDown() override
    {
        EditorRig::TearDown();
        removeAll();
    }

    static void removeAll()
    {
        for (const auto& file : { sharedFile(), ownFile() })
        {
            ::chmod (file.getParentDirectory().getFullPathName().toRawUTF8(), 0755);
            file.getParentDirectory().deleteRecursively();
        }
    }
};

struct ProbeRun
{
    bool finished = false;
    int exitCode = -1;
    juce::String output;
};

// Opens the editor in the probe process and resizes it to 500 pixels before
// closing; killed when it takes longer than `seconds`.
ProbeRun runProbe (bool ordinaryUser, int seconds = 30)
{
    juce::StringArray args { ZELK_TEST_SETTINGS_PROBE, "--width", "500" };
    if (ordinaryUser)
        args.add ("--ordinary-user");

    ProbeRun run;
    juce::ChildProcess probe;
    if (! probe.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    run.finished = probe.waitForProcessToFinish (seconds * 1000);
    if (! run.finished)
        probe.kill();
    else
        run.exitCode = (int) probe.getExitCode();

    run.output = probe.readAllProcessOutput();
    return run;
}

enum class Place
{
    shared, // the machine-wide file, which this process may write
    own // the user's own file, in use because the shared one can't be written
};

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

void namedPipe (const juce::File& file)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0644), 0);
}

void linkToEndlessDevice (const juce::File& file)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true));
}

const std::string piThenText = "<PROPERTIES><?x?>a</PROPERTIES>";
const std::string escapedMarkup = "<PROPERTIES><VALUE name=\"k\" val=\"&lt;Z&gt;&lt;?l?&gt;9\"/></PROPERTIES>";
const std::string trailingLeadByte = "<PROPERTIES/>\xc3";
} // namespace

// Each of these froze or crashed the editor (and with it the DAW): the
// framework's reader looping on a processing instruction before text, its
// writer looping on a value holding escaped markup, a pipe that never
// delivers, a device that never ends, a depth check reading past the text.
// The editor must open at its default size, and the file must have been
// replaced by one that holds the new size.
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
