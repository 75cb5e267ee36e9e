#include "HostTestSupport.h"

#include "Analysis.h"
#include "AudioFiles.h"
#include "HostOptions.h"
#include "JuceAssertionCheck.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool underSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif
#else
constexpr bool underSanitizer = false;
#endif

// The shell words that put the limit on the command after them.
std::string memoryLimitPrefix (int megabytes)
{
    if (megabytes <= 0)
        return {};

    const auto mb = std::to_string (megabytes);

    if (underSanitizer)
        return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=" + mb
               + "\" TSAN_OPTIONS=\"${TSAN_OPTIONS:+$TSAN_OPTIONS:}max_allocation_size_mb=" + mb + "\" ";

    return "ulimit -v " + std::to_string (megabytes * 1024) + " && ";
}

// The shell words that limit the size of the files the command writes. The
// signal a write past the limit raises is ignored, so the write fails as on a
// full disk, instead of ending the process.
std::string fileSizeLimitPrefix (juce::int64 bytes)
{
    if (bytes <= 0)
        return {};

    // In blocks of 512 bytes, as the shell counts them.
    return "ulimit -f " + std::to_string ((bytes + 511) / 512) + " && trap '' XFSZ && ";
}
} // namespace

TempFolder::TempFolder() : folder (juce::String (makeTempFolder ("zelk-host-test-"))) {}

TempFolder::~TempFolder() { folder.deleteRecursively(); }

juce::File TempFolder::write (const juce::String& name, const juce::MemoryBlock& bytes) const
{
    const auto written = file (name);
    EXPECT_TRUE (written.replaceWithData (bytes.getData(), bytes.getSize())) << written.getFullPathName();
    return written;
}

juce::StringArray splitArgs (const juce::String& commandLine)
{
    auto tokens = juce::StringArray::fromTokens (commandLine, " ", "");
    tokens.removeEmptyStrings();
    return tokens;
}

std::string nestedElements (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

size_t windowAt (const host::Envelope& envelope, double seconds)
{
    return (size_t) std::lround (seconds / envelope.secondsPerValue);
}

host::Envelope stretchOf (const host::Envelope& envelope, double fromSeconds, double toSeconds)
{
    const auto from = std::min (windowAt (envelope, fromSeconds), envelope.values.size());
    const auto to = std::clamp (windowAt (envelope, toSeconds), from, envelope.values.size());

    host::Envelope stretch;
    stretch.secondsPerValue = envelope.secondsPerValue;
    stretch.values.assign (envelope.values.begin() + (std::ptrdiff_t) from,
                           envelope.values.begin() + (std::ptrdiff_t) to);
    return stretch;
}

bool cutFile (const juce::File& file, juce::int64 newSize)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || newSize > (juce::int64) data.getSize())
        return false;

    return file.replaceWithData (data.getData(), (size_t) newSize);
}

std::unique_ptr<juce::XmlElement> hostStateIn (const juce::File& saved)
{
    // JUCE's binary XML: "VC2!", the text's length with its zero byte, the text.
    juce::MemoryBlock bytes;
    // The marker is compared as bytes: the length after it is no text.
    if (! saved.loadFileAsData (bytes) || bytes.getSize() < 9 || std::memcmp (bytes.getData(), "VC2!", 4) != 0)
        return {};
    return juce::parseXML (juce::String::fromUTF8 ((const char*) bytes.getData() + 8, (int) bytes.getSize() - 9));
}

juce::MemoryBlock componentStateIn (const juce::XmlElement& hostState)
{
    juce::MemoryBlock state;
    if (const auto* component = hostState.getChildByName ("IComponent"))
        state.fromBase64Encoding (component->getAllSubText());
    return state;
}

std::unique_ptr<juce::XmlElement> pluginStateIn (const juce::File& saved)
{
    const auto hostState = hostStateIn (saved);
    if (hostState == nullptr)
        return {};
    const auto state = componentStateIn (*hostState);
    return juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
}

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

juce::StringPairArray HostRun::listedValues() const
{
    juce::StringPairArray values;
    for (const auto& line : juce::StringArray::fromLines (out))
    {
        const auto columns = splitArgs (line);
        if (columns.size() >= 4 && columns[0] != "ID")
            values.set (columns[0], columns[3]);
    }
    return values;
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

double HostRun::reportedDip() const
{
    for (const auto& line : juce::StringArray::fromLines (out))
        if (line.startsWith ("modulation:") && line.contains ("dip "))
            return line.fromFirstOccurrenceOf ("dip ", false, false)
                .upToFirstOccurrenceOf (" ", false, false)
                .getDoubleValue();

    ADD_FAILURE() << "no dip in:\n" << out;
    return -1.0;
}

HostRun runTool (const juce::String& executable, const TempFolder& folder, const juce::StringArray& args,
                 int memoryLimitMegabytes, juce::int64 fileSizeLimitBytes)
{
    // Without a display of its own the tool must not reach for one: JUCE falls
    // back to :0, which may be any other program's short-lived server.
    const auto* display = std::getenv ("DISPLAY");
    const auto displayName = juce::String (display != nullptr && *display != '\0' ? display : "none");

    std::string command = "cd " + shellQuote (folder.path().getFullPathName()) + " && "
                          + memoryLimitPrefix (memoryLimitMegabytes) + fileSizeLimitPrefix (fileSizeLimitBytes)
                          + "DISPLAY=" + shellQuote (displayName) + " " + shellQuote (executable);
    for (const auto& a : args)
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
    expectNoJuceAssertion (run.out + run.err);
    return run;
}

HostRun runHost (const TempFolder& folder, const juce::StringArray& args, bool withPlugin, int memoryLimitMegabytes)
{
    juce::StringArray all;
    if (withPlugin)
        all.addArray ({ "--plugin", host::defaultPluginPath() });
    all.addArray (args);
    return runTool (ZELK_TEST_HOST_EXECUTABLE, folder, all, memoryLimitMegabytes);
}

void expectOneLineFailure (const HostRun& run, int exitCode, const juce::String& messagePart, const juce::File& output)
{
    EXPECT_EQ (run.exitCode, exitCode) << run.out << run.err;
    ASSERT_EQ (run.errLines().size(), 1) << run.err;
    EXPECT_TRUE (run.err.contains (messagePart)) << run.err;
    EXPECT_FALSE (output.exists());
}

void expectUsageNames (const HostRun& run, std::initializer_list<const char*> options)
{
    EXPECT_EQ (run.exitCode, 0);
    for (const auto* option : options)
        EXPECT_TRUE (run.out.contains (option)) << option;
}
void expectPumpedTone (const HostRun& run, const juce::File& outputFile, double expectedPeriod)
{
    using namespace zelk::host;

    const auto output = readAudioFile (outputFile);
    ASSERT_EQ (output.buffer.getNumChannels(), 2);
    ASSERT_EQ (output.buffer.getNumSamples(), 3 * 48000);
    EXPECT_EQ (output.sampleRate, 48000.0);

    const auto report = analyseModulation (blockRmsEnvelope (output.buffer, output.sampleRate), settleSeconds);
    const auto input = generateSignal (SignalKind::sine, 1000.0, 0.5, 3.0, 2, 48000.0);
    const auto inputRms = measureLevels (input.buffer).rms;

    if (expectedPeriod > 0.0)
    {
        ASSERT_TRUE (report.periodSeconds.has_value()) << run.out;
        EXPECT_NEAR (*report.periodSeconds, expectedPeriod, 0.01 * expectedPeriod);
        EXPECT_NEAR (run.reportedPeriod(), expectedPeriod, 0.01 * expectedPeriod) << run.out;
        // Depth 1: every cycle dips close to silence and comes back to full.
        EXPECT_LT (report.low, 0.05f * inputRms);
        EXPECT_GT (report.high, 0.95f * inputRms);
    }
    else
    {
        EXPECT_FALSE (report.periodSeconds.has_value()) << run.out;
        EXPECT_EQ (run.reportedPeriod(), -1.0) << run.out;

        // Gain 1 on the middle band: the bands sum back to the input's level
        // in every 5 ms window once the 0.02 s fade-in is over.
        const auto envelope = blockRmsEnvelope (output.buffer, output.sampleRate);
        for (size_t i = 10; i < envelope.values.size(); ++i)
            ASSERT_NEAR (envelope.values[i], inputRms, 0.01f * inputRms) << "window " << i;
    }
}
} // namespace zelk::test
