// End to end: the built Zelk.vst3 in the built host, its editor shown on a
// private X server and its Next button clicked, with a preset folder that
// holds a preset whose name XML 1.0 can't hold (U+FFFF, as a preset pack may
// bring), which Next passes over. The state the host saves afterwards loads
// back with every value.
#include "HostTestSupport.h"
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

class PresetNameThroughTheHost : public testing::Test
{
protected:
    // The HOME the host inherits is this binary's temporary one.
    const juce::File presetFolder =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Documents/Norvask/Presets/Zelk");
    juce::Array<juce::File> written;

    void writePreset (const juce::String& name, double depth, double gain)
    {
        const auto file = presetFolder.getChildFile (name + ".preset");
        ASSERT_TRUE (presetFolder.createDirectory());
        ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelk presetName=\"Stored\">"
                                           "<PARAM id=\"FlushDepth\" value=\""
                                           + juce::String (depth) + "\"/><PARAM id=\"FlushGain\" value=\""
                                           + juce::String (gain) + "\"/></Zelk>\n"));
        written.add (file);
    }

    // The rest of the binary shares the HOME.
    void TearDown() override
    {
        for (const auto& file : written)
            file.deleteFile();
    }
};

// Presets are listed by file name, "Pump\uFFFF" first, and Next from no
// preset starts at the top of the list. A state can't hold that name, so Next
// passes over it and lands on "Solid": the state the host saves afterwards
// names "Solid" and loads back with its values, every other value as a fresh
// instance has it.
TEST_F (PresetNameThroughTheHost, NextInTheEditorPassesOverANameTheStateCantHoldToTheNextPreset)
{
    struct Preset
    {
        juce::String name;
        double depth, gain;
    };
    const Preset presets[] = { { "Pump" + juce::String::charToString (0xffff), 0.8, 6.0 }, { "Solid", 0.3, -3.0 } };
    for (const auto& preset : presets)
        writePreset (preset.name, preset.depth, preset.gain);

    const VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());
    const TempFolder folder;
    const auto fresh = runHost (folder, { "--list" }).listedValues();

    // The host shows the editor from its start for a set time, and cannot be
    // told to close it sooner: the time covers every wait of this test, with
    // a second to spare.
    constexpr auto bound = std::chrono::seconds (30);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    HostRun shown;
    std::thread host (
        [&]
        {
            shown = runHost (folder,
                             { "--show-editor", juce::String (bound.count() + 1), "--save-state", "after-next.state" });
        });

    const auto editor = waitForEditorWindow (x, deadline);
    std::string stepped = "the editor never showed";
    if (editor != 0)
        stepped = clickUntilChanged (
            x, editor, nextButton, [] (std::chrono::milliseconds time) { std::this_thread::sleep_for (time); },
            deadline);

    host.join();
    ASSERT_NE (editor, 0u) << "the editor never showed";
    ASSERT_EQ (stepped, "") << "Next never changed the preset box";
    ASSERT_EQ (shown.exitCode, 0) << shown.err;

    const auto state = pluginStateIn (folder.file ("after-next.state"));
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("presetName").toStdString(), "Solid");

    const auto loaded = runHost (folder, splitArgs ("--load-state after-next.state --list"));
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;
    const auto after = loaded.listedValues();
    ASSERT_EQ (after.size(), fresh.size());
    const auto& solid = presets[1];
    EXPECT_NEAR (after["FlushDepth"].getDoubleValue(), solid.depth, 1.0e-6);
    EXPECT_NEAR (after["FlushGain"].getDoubleValue(), solid.gain, 1.0e-6);
    for (const auto& id : fresh.getAllKeys())
    {
        if (id != "FlushDepth" && id != "FlushGain")
        {
            EXPECT_EQ (after[id], fresh[id]) << id;
        }
    }
}
} // namespace
