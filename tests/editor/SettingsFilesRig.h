#pragma once

// The settings files as the editor finds them on disk, written and read back
// by the settings tests, and the probe process that opens the editor over
// them within a time bound.
#include "EditorRig.h"
#include "OrdinaryFileRights.h"
#include "RegularFile.h"
#include "SafeXml.h"

#include <optional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace zelk::test::settings
{
inline juce::File sharedFile() { return zelk::test::editorSettingsOptions().getDefaultFile(); }

inline juce::File ownFile()
{
    auto options = zelk::test::editorSettingsOptions();
    options.commonToAllUsers = false;
    return options.getDefaultFile();
}

inline const char* const storedSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                                          "  <VALUE name=\"lastPreset\" val=\"Deep &amp; Slow\"/>\n"
                                          "  <VALUE name=\"sizeRatio\" val=\"0.7\"/>\n</PROPERTIES>\n";

// 0.7 x 641 and 1345 x 0.7, truncated.
constexpr int storedWidth = 448, storedHeight = 941;

inline void write (const juce::File& file, const std::string& bytes)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory()) << file.getFullPathName();
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size())) << file.getFullPathName();
}

inline std::string contentOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    return bytes.toString().toStdString();
}

// "sizeRatio" as stored in `file`, read through expat only: a file that is
// still hostile must not hang the test itself.
inline std::optional<double> storedRatioIn (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (RegularFile::read (file, SafeXml::maxBytes, bytes) != RegularFile::Problem::none)
        return std::nullopt;

    const auto root = SafeXml::parse (bytes.getData(), bytes.getSize());
    if (root == nullptr)
        return std::nullopt;

    for (const auto* value : root->getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == "sizeRatio")
            return value->getStringAttribute ("val").getDoubleValue();

    return std::nullopt;
}

inline unsigned int permissionsOf (const juce::File& file)
{
    struct stat info
    {
    };
    EXPECT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
    return info.st_mode & 07777u;
}

inline void setPermissions (const juce::File& file, unsigned int mode)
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
inline ProbeRun runProbe (bool ordinaryUser, const juce::StringArray& moreArguments = {}, int seconds = 30)
{
    juce::StringArray args { ZELK_TEST_SETTINGS_PROBE, "--width", "500" };
    if (ordinaryUser)
        args.add ("--ordinary-user");
    args.addArray (moreArguments);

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

inline juce::File fileAt (Place place) { return place == Place::shared ? sharedFile() : ownFile(); }

inline void namedPipe (const juce::File& file)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0644), 0);
}

inline void linkToEndlessDevice (const juce::File& file)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true));
}

// The framework's reader loops for ever on this.
inline const std::string piThenText = "<PROPERTIES><?x?>a</PROPERTIES>";
} // namespace zelk::test::settings
  // namespace zelk::test::settings
