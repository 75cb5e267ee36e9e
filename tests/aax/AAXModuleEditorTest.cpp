// Zelk.aaxdll's editor in the test host: it opens in the host's X11 window,
// draws the parameters, follows a host change, sends its own changes to the
// host as requests and closes.

#include "PresetFiles.h"
#include "VirtualDisplay.h"
#include "ZelkModuleFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Last: X11's macros (None, Bool) clash with names in the headers above.
#include "XConnection.h"

namespace
{
using aaxtest::ZelkModule;

using zelk::test::WindowPicture;
using zelk::test::XConnection;

// Gives the editor its idle time for a while, as a host's timer does.
void idleFor (aaxhost::AAXPluginInstance& instance, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
    {
        instance.idle();
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
}

TEST_F (ZelkModule, TheEditorOpensInTheHostWindowDrawsAndCloses)
{
    const zelk::test::VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());

    auto instance = newInstance();
    ASSERT_TRUE (instance->openEditor());
    const auto [width, height] = instance->editorSize();
    ASSERT_GT (width, 0);
    ASSERT_GT (height, 0);
    idleFor (*instance, std::chrono::milliseconds (500));

    // The editor put its own window into the host's window, at its own size.
    const auto hostWindow = (Window) instance->editorWindow();
    ASSERT_NE (hostWindow, 0u);
    const auto editorWindows = x.children (hostWindow);
    ASSERT_EQ (editorWindows.size(), 1u);
    EXPECT_EQ (x.size (editorWindows[0]), instance->editorSize());

    // It drew something: not one flat colour.
    const auto drawn = x.picture (hostWindow, width, height);
    ASSERT_EQ (drawn.pixels.size(), (std::size_t) (width * height));
    EXPECT_GT (drawn.distinctColours(), 8u);

    // A change the host makes shows in the editor.
    instance->setParameter ("FlushDepth", instance->normalisedValue ("FlushDepth") < 0.5 ? 1.0 : 0.0);
    idleFor (*instance, std::chrono::milliseconds (500));
    EXPECT_FALSE (x.picture (hostWindow, width, height) == drawn);

    instance->closeEditor();
    EXPECT_FALSE (instance->isEditorOpen());
    EXPECT_EQ (instance->editorWindow(), 0u);
    instance.reset();
}

// Pixels that an idle editor repaints differently now and then (a column of
// the meters does at some sizes), found by watching it for a second.
std::vector<bool> idleFlicker (aaxhost::AAXPluginInstance& instance, const XConnection& x, Window window,
                               const WindowPicture& start)
{
    std::vector<bool> flicker (start.pixels.size(), false);
    for (int i = 0; i < 20; ++i)
    {
        idleFor (instance, std::chrono::milliseconds (50));
        const auto now = x.picture (window, start.width, start.height);
        for (std::size_t p = 0; p < flicker.size() && p < now.pixels.size(); ++p)
            flicker[p] = flicker[p] || now.pixels[p] != start.pixels[p];
    }
    return flicker;
}

// Gives the editor idle time until more than a few of its window's steady
// pixels differ from `before`, for at most two seconds; whether they did. A
// value the editor shows moves a few hundred at its smallest size.
bool changesWithin (aaxhost::AAXPluginInstance& instance, const XConnection& x, Window window,
                    const WindowPicture& before, const std::vector<bool>& flicker)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (2);
    while (std::chrono::steady_clock::now() < end)
    {
        idleFor (instance, std::chrono::milliseconds (50));
        if (x.picture (window, before.width, before.height).differingPixels (before, flicker) > 40)
            return true;
    }
    return false;
}

TEST_F (ZelkModule, TheEditorShowsEveryParameter)
{
    const zelk::test::VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());

    auto instance = newInstance();
    ASSERT_TRUE (instance->openEditor());
    const auto [width, height] = instance->editorSize();
    ASSERT_GT (width, 0);
    // The plug-in's own portrait editor (641 x 1345 design units), not a
    // generic list of parameters.
    EXPECT_NEAR ((double) height / width, 1345.0 / 641.0, 0.01);
    const auto hostWindow = (Window) instance->editorWindow();
    idleFor (*instance, std::chrono::milliseconds (500));

    // Left alone, the editor's picture stands all but still; what moves by
    // itself is left out of the comparisons below.
    const auto flicker = idleFlicker (*instance, x, hostWindow, x.picture (hostWindow, width, height));
    ASSERT_LT (std::count (flicker.begin(), flicker.end(), true), (std::ptrdiff_t) (width * height / 100));

    for (const auto& id : aaxtest::zelkParameterIDs())
    {
        SCOPED_TRACE (id);
        // Only one of the two rate knobs shows at a time: the sync switch picks it.
        if (id == "FlushRate" || id == "FlushRateSync")
        {
            instance->setParameter ("FlushSyncOn", id == "FlushRateSync" ? 1.0 : 0.0);
            idleFor (*instance, std::chrono::milliseconds (300));
        }

        const auto before = x.picture (hostWindow, width, height);
        instance->setParameter (id, instance->normalisedValue (id) < 0.5 ? 1.0 : 0.0);
        EXPECT_TRUE (changesWithin (*instance, x, hostWindow, before, flicker));
    }

    instance->closeEditor();
    instance.reset();
}

TEST_F (ZelkModule, AChangeMadeInTheEditorIsARequestThatLandsWhenTheHostAnswers)
{
    const zelk::test::VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());

    auto instance = newInstance();
    const auto before = instance->getChunk (aaxtest::kElckChunk);
    ASSERT_TRUE (instance->openEditor());
    idleFor (*instance, std::chrono::milliseconds (300));
    const auto editorWindows = x.children ((Window) instance->editorWindow());
    ASSERT_EQ (editorWindows.size(), 1u);
    const auto [width, height] = instance->editorSize();

    // Click the on/off switch. The plug-in's own editor (a portrait of
    // 641 x 1345 design units) has it at 480, 150, 120 x 120 on its grid;
    // the framework's generic editor lists the parameters in order and shows
    // "FlushOn" first, as a tick box in its first row.
    const bool ownEditor = std::abs ((double) height / width - 1345.0 / 641.0) < 0.01;
    const double scale = width / 641.0;
    const int switchX = ownEditor ? (int) (540 * scale) : 140;
    const int switchY = ownEditor ? (int) (210 * scale) : 19;
    x.click (editorWindows[0], switchX, switchY);
    idleFor (*instance, std::chrono::milliseconds (300));

    // The change reached the host as a request; the host's state is unchanged.
    // The editor's gesture wraps the parameter's own touch, set and release.
    EXPECT_EQ (instance->pendingRequests(),
               (std::vector<std::string> { "Touch(FlushOn)", "Touch(FlushOn)", "Set(FlushOn, 0)", "Release(FlushOn)",
                                           "Release(FlushOn)" }));
    EXPECT_TRUE (instance->chunkMatchesState (before));

    // Answered, it lands.
    instance->answerRequests();
    EXPECT_FALSE (instance->chunkMatchesState (before));
    EXPECT_EQ (instance->normalisedValue ("FlushOn"), 0.0);

    instance->closeEditor();
    instance.reset();
}

// The editor's Next button steps to the first preset the state can name,
// passing over one whose name XML 1.0 can't hold (U+FFFF): the framework
// chunk written afterwards restores every value into a fresh instance.
TEST_F (ZelkModule, AfterNextInTheEditorTheSavedStateRestoresEveryValue)
{
    zelk::test::PresetFiles presets;
    ASSERT_TRUE (presets.write ("Pump\xef\xbf\xbf", 0.8, 6.0));
    ASSERT_TRUE (presets.write ("Solid", 0.3, -3.0));
    const zelk::test::VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());

    auto instance = newInstance();
    const auto defaultDepth = instance->normalisedValue ("FlushDepth");
    ASSERT_TRUE (instance->openEditor());
    idleFor (*instance, std::chrono::milliseconds (300));
    const auto editorWindows = x.children ((Window) instance->editorWindow());
    ASSERT_EQ (editorWindows.size(), 1u);
    const auto [width, height] = instance->editorSize();

    // Next sits at 395, 37, 70 x 140 on the editor's grid of 641 x 1345.
    const double scale = width / 641.0;
    ASSERT_NEAR ((double) height / width, 1345.0 / 641.0, 0.01);
    x.click (editorWindows[0], (int) (430 * scale), (int) (107 * scale));
    idleFor (*instance, std::chrono::milliseconds (300));
    instance->answerRequests();
    ASSERT_NE (instance->normalisedValue ("FlushDepth"), defaultDepth) << "Next loaded no preset";

    const auto written = instance->getChunk (aaxtest::kJuceChunk);
    const auto restored = newInstance();
    restored->setChunk (written);
    restored->answerRequests();

    for (const auto& id : aaxtest::zelkParameterIDs())
        EXPECT_EQ (restored->normalisedValue (id), instance->normalisedValue (id)) << id;

    instance->closeEditor();
    instance.reset();
}
} // namespace
