// End to end: the built Zelk.vst3 in the built host, its editor shown on a
// private X server and its Next button clicked, with a preset folder that
// holds a preset whose name XML 1.0 can't hold (U+FFFF, as a preset pack may
// bring). The state the host saves afterwards loads back with every value.
#include "HostTestSupport.h"
#include "PresetFiles.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

// Last: X11's macros (None, Bool) clash with names in the headers above.
#include "XConnection.h"

namespace
{
using namespace zelk::test;

// The deepest shown window of the editor's proportions (641 x 1345 design
// units), waited for until `timeout`; 0 when none showed.
Window waitForEditorWindow (const XConnection& x, std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;

    while (std::chrono::steady_clock::now() < end)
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

// The preset bar's pixels (the top 200 of the editor's 1345 design rows),
// the rest of the window left out.
std::vector<bool> outsidePresetBar (const WindowPicture& picture)
{
    std::vector<bool> ignored (picture.pixels.size(), true);
    const auto rows = std::min (picture.height, picture.height * 200 / 1345);
    std::fill (ignored.begin(), ignored.begin() + (std::ptrdiff_t) rows * picture.width, false);
    return ignored;
}

// The editor's picture at the size its window has now (empty while the
// window can't be pictured).
WindowPicture pictureNow (const XConnection& x, Window editor)
{
    const auto [width, height] = x.size (editor);
    return x.picture (editor, width, height);
}

// The editor's picture once its preset bar has stood still for half a
// second (the host may still resize and paint it after it shows; below the
// bar, the meters and the curve may keep moving), waited for until
// `timeout`; empty when it never did.
WindowPicture settledPicture (const XConnection& x, Window editor, std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    auto last = pictureNow (x, editor);
    int unchanged = 0;
    while (std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        auto now = pictureNow (x, editor);
        const bool same = ! now.pixels.empty() && now.width == last.width && now.height == last.height
                          && now.differingPixels (last, outsidePresetBar (now)) == 0;
        unchanged = same ? unchanged + 1 : 0;
        last = std::move (now);
        if (unchanged >= 5)
            return last;
    }
    return {};
}

// Clicks at (`gridX`, `gridY`) on the editor's 641-wide grid once its picture
// has settled, and again whenever a second passes without the preset bar
// changing (at most five clicks). Empty when it changed, else what happened.
std::string clickUntilPresetBarChanges (const XConnection& x, Window editor, int gridX, int gridY)
{
    std::string tried;
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        const auto settled = settledPicture (x, editor, std::chrono::seconds (10));
        if (settled.pixels.empty())
            return tried + "the editor's picture never stood still";

        const auto ignored = outsidePresetBar (settled);
        const double scale = settled.width / 641.0;
        if (! x.pointerClick (editor, (int) (gridX * scale), (int) (gridY * scale)))
            return tried + "the editor's window could not be clicked";
        std::size_t mostChanged = 0;
        for (int i = 0; i < 10; ++i)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
            const auto now = pictureNow (x, editor);
            if (now.width != settled.width || now.height != settled.height)
                continue;
            const auto changed = now.differingPixels (settled, ignored);
            if (changed > 40)
                return {};
            mostChanged = std::max (mostChanged, changed);
        }
        tried += "a click on the " + std::to_string (settled.width) + "x" + std::to_string (settled.height)
                 + " editor changed " + std::to_string (mostChanged) + " pixels of its preset bar; ";
    }
    return tried;
}

TEST (PresetNameThroughTheHost, AfterNextInTheEditorTheSavedStateLoadsBackWithEveryValue)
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

    const VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());
    const TempFolder folder;
    const auto fresh = runHost (folder, { "--list" }).listedValues();

    HostRun shown;
    std::thread host ([&] { shown = runHost (folder, splitArgs ("--show-editor 20 --save-state after-next.state")); });

    // Next sits at 395, 37, 70 x 140 on the editor's grid. A click that
    // lands before the editor takes input is lost, so it is repeated until
    // the preset bar shows another name.
    const auto editor = waitForEditorWindow (x, std::chrono::seconds (20));
    std::string stepped = "the editor never showed";
    if (editor != 0)
        stepped = clickUntilPresetBarChanges (x, editor, 430, 107);

    host.join();
    ASSERT_NE (editor, 0u) << "the editor never showed";
    ASSERT_EQ (stepped, "") << "Next never changed the preset bar";
    ASSERT_EQ (shown.exitCode, 0) << shown.err;

    const auto loaded = runHost (folder, splitArgs ("--load-state after-next.state --list"));
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;
    const auto after = loaded.listedValues();

    // The values of a preset in the folder came back, every other value as a
    // fresh instance has it.
    const auto isFrom = [&] (const Preset& preset)
    {
        return std::abs (after["FlushDepth"].getDoubleValue() - preset.depth) < 1.0e-6
               && std::abs (after["FlushGain"].getDoubleValue() - preset.gain) < 1.0e-6;
    };
    EXPECT_TRUE (isFrom (presets[0]) || isFrom (presets[1]))
        << "FlushDepth " << after["FlushDepth"] << ", FlushGain " << after["FlushGain"];

    ASSERT_EQ (after.size(), fresh.size());
    for (const auto& id : fresh.getAllKeys())
    {
        if (id != "FlushDepth" && id != "FlushGain")
        {
            EXPECT_EQ (after[id], fresh[id]) << id;
        }
    }
}
} // namespace
