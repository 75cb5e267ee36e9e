// End to end: the built Zelk.vst3 in the built host, its editor shown on a
// private X server and its Next button clicked, with preset folders as a
// preset pack may bring them: one holding a preset whose name XML 1.0 can't
// hold (U+FFFF), which Next passes over, and one whose sub-folders hold a name
// twice. The state the host saves afterwards holds the preset Next reached.
#include "HostTestSupport.h"
#include "PresetFiles.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

// Last: X11's macros (None, Bool) clash with names in the headers above.
#include "PointerClick.h"
#include "XConnection.h"

namespace
{
using namespace zelk::test;

// The deepest shown window of the editor's proportions (641 x 1345 design
// units), waited for until `deadline`; 0 when none showed.
Window waitForEditorWindow (const XConnection& x, std::chrono::steady_clock::time_point deadline)
{
    while (std::chrono::steady_clock::now() < deadline)
    {
        Window found = 0;

        for (const auto window : x.shownDescendants (x.rootWindow()))
            if (const auto [width, height] = x.size (window);
                width > 100 && std::abs ((double) height / width - 1345.0 / 641.0) < 0.01)
                found = window;

        if (found != 0)
            return found;

        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }

    return 0;
}

// Next sits at 395, 37, 70 x 140 on the editor's grid of 641 x 1345; the
// preset box beside it (55, 45, 277 x 40) shows the preset's name.
const GridClick nextButton { 641.0, 430, 107, 55, 45, 277, 40 };

// Runs the host with its editor shown and clicks Next `clicks` times, each
// click waited for until the preset box changes; the state the host saved
// afterwards lands in `folder`'s "after-next.state". Empty when every click
// changed the box, else what went wrong.
std::string clickNextInTheHostsEditor (const TempFolder& folder, int clicks)
{
    const VirtualDisplay display;
    const XConnection x (display.name());
    if (! x.isOpen())
        return "no X connection";

    // The host shows the editor from its start for a set time, and cannot be
    // told to close it sooner: the time covers every wait of this run, with
    // a second to spare.
    const auto bound = std::chrono::seconds (30 + 4 * clicks);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    HostRun shown;
    std::thread host (
        [&]
        {
            shown = runHost (folder,
                             { "--show-editor", juce::String (bound.count() + 1), "--save-state", "after-next.state" });
        });

    const auto editor = waitForEditorWindow (x, deadline);
    std::string stepped = editor != 0 ? "" : "the editor never showed";
    for (int click = 1; click <= clicks && stepped.empty(); ++click)
    {
        stepped = clickUntilChanged (
            x, editor, nextButton, [] (std::chrono::milliseconds time) { std::this_thread::sleep_for (time); },
            deadline);
        if (! stepped.empty())
            stepped = "Next " + std::to_string (click) + " never changed the preset box: " + stepped;
    }

    host.join();
    if (stepped.empty() && shown.exitCode != 0)
        stepped = "the host failed: " + shown.err.toStdString();
    return stepped;
}

// The state the host saved in `folder` after the clicks names the preset
// `name`, and loaded back holds its depth and gain; every value it then holds.
juce::StringPairArray expectSavedPreset (const TempFolder& folder, const std::string& name, double depth, double gain)
{
    const auto state = pluginStateIn (folder.file ("after-next.state"));
    EXPECT_NE (state, nullptr);
    if (state != nullptr)
    {
        EXPECT_EQ (state->getStringAttribute ("presetName").toStdString(), name);
    }

    const auto loaded = runHost (folder, splitArgs ("--load-state after-next.state --list"));
    EXPECT_EQ (loaded.exitCode, 0) << loaded.err;
    auto values = loaded.listedValues();
    EXPECT_NEAR (values["FlushDepth"].getDoubleValue(), depth, 1.0e-6);
    EXPECT_NEAR (values["FlushGain"].getDoubleValue(), gain, 1.0e-6);
    return values;
}

// Presets are listed by file name, "Pump\uFFFF" first, and Next from no
// preset starts at the top of the list. A state can't hold that name, so Next
// passes over it and lands on "Solid": the state the host saves afterwards
// names "Solid" and loads back with its values, every other value as a fresh
// instance has it.
TEST (PresetNameThroughTheHost, NextInTheEditorPassesOverANameTheStateCantHoldToTheNextPreset)
{
    struct Preset
    {
        std::string fileName;
        double depth, gain;
    };
    const Preset presets[] = { { "Pump\xef\xbf\xbf", 0.8, 6.0 }, { "Solid", 0.3, -3.0 } };
    // In the HOME the host inherits: this binary's temporary one.
    PresetFiles presetFiles;
    for (const auto& preset : presets)
        ASSERT_TRUE (presetFiles.write (preset.fileName, preset.depth, preset.gain)) << preset.fileName;

    const TempFolder folder;
    const auto fresh = runHost (folder, { "--list" }).listedValues();
    ASSERT_EQ (clickNextInTheHostsEditor (folder, 1), "");

    const auto& solid = presets[1];
    const auto after = expectSavedPreset (folder, "Solid", solid.depth, solid.gain);
    ASSERT_EQ (after.size(), fresh.size());
    for (const auto& id : fresh.getAllKeys())
    {
        if (id != "FlushDepth" && id != "FlushGain")
        {
            EXPECT_EQ (after[id], fresh[id]) << id;
        }
    }
}

// A preset pack whose sub-folders hold one name twice. Next in the editor the
// host shows visits the entries one by one, A, Init (Factory), Pad, Init
// (User), Z, each loading its own file: five clicks, each changing the preset
// box, land on Z, whose values the state the host saves then holds.
TEST (PresetPackThroughTheHost, NextInTheEditorVisitsEachEntryOfANameListedTwice)
{
    struct Preset
    {
        std::string fileName;
        double depth, gain;
    };
    const Preset presets[] = { { "A", 0.1, 1.0 },
                               { "Factory/Init", 0.2, 2.0 },
                               { "Factory/Pad", 0.3, 3.0 },
                               { "User/Init", 0.4, 4.0 },
                               { "Z", 0.5, 5.0 } };
    PresetFiles presetFiles;
    for (const auto& preset : presets)
        ASSERT_TRUE (presetFiles.write (preset.fileName, preset.depth, preset.gain)) << preset.fileName;

    const TempFolder folder;
    ASSERT_EQ (clickNextInTheHostsEditor (folder, 5), "");

    expectSavedPreset (folder, "Z", 0.5, 5.0);
}
} // namespace
