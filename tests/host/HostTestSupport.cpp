#include "HostTestSupport.h"

#include "HostOptions.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace zelk::test
{
namespace
{
// Every run of the plug-in, in this binary and in the hosts it starts, gets
// a temporary HOME: the plug-in makes a preset folder under ~/Documents.
class TempHomeEnvironment : public testing::Environment
{
public:
    void SetUp() override { home = std::make_unique<TempHome>(); }
    void TearDown() override { home.reset(); }

private:
    std::unique_ptr<TempHome> home;
};

[[maybe_unused]] auto* const environment = testing::AddGlobalTestEnvironment (new TempHomeEnvironment);

std::string shellQuote (const juce::String& s) { return ("'" + s.replace ("'", "'\\''") + "'").toStdString(); }
} // namespace

TempFolder::TempFolder() : folder (juce::String (makeTempFolder ("zelk-host-test-"))) {}

TempFolder::~TempFolder() { folder.deleteRecursively(); }

juce::StringArray HostRun::errLines() const
{
    // Debug builds of JUCE announce its version on stderr, once for the host
    // and once for the plug-in; that banner is not the host's own output.
    juce::StringArray lines;
    for (const auto& line : juce::StringArray::fromLines (err.trimEnd()))
        if (! line.startsWith ("JUCE v"))
            lines.add (line);
    return lines;
}

double HostRun::reportedPeriod() const
{
    for (const auto& line : juce::StringArray::fromLines (out))
        if (line.startsWith ("modulation:"))
            return line.contains ("period ") ? line.fromFirstOccurrenceOf ("period ", false, false)
                                                   .upToFirstOccurrenceOf (" ", false, false)
                                                   .getDoubleValue()
                                             : -1.0;

    ADD_FAILURE() << "no modulation line in:\n" << out;
    return -2.0;
}

HostRun runProgram (const TempFolder& folder, const juce::StringArray& commandLine)
{
    std::string command = "cd " + shellQuote (folder.path().getFullPathName()) + " &&";
    for (const auto& a : commandLine)
        command += " " + shellQuote (a);

    const auto outFile = folder.file ("host-stdout.txt");
    const auto errFile = folder.file ("host-stderr.txt");
    command += " > " + shellQuote (outFile.getFullPathName()) + " 2> " + shellQuote (errFile.getFullPathName());

    const auto status = std::system (command.c_str());

    HostRun run;
    run.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    run.out = outFile.loadFileAsString();
    run.err = errFile.loadFileAsString();
    outFile.deleteFile();
    errFile.deleteFile();
    return run;
}

HostRun runHost (const TempFolder& folder, const juce::StringArray& args, bool withPlugin)
{
    juce::StringArray commandLine { ZELK_TEST_HOST_EXECUTABLE };
    if (withPlugin)
        commandLine.addArray ({ "--plugin", host::defaultPluginPath() });
    commandLine.addArray (args);
    return runProgram (folder, commandLine);
}
} // namespace zelk::test
