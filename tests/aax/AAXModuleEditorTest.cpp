// Zelk.aaxdll's editor in the test host: it opens in the host's X11 window,
// draws the parameters, follows a host change, sends its own changes to the
// host as requests and closes.

#include "PresetFiles.h"
#include "VirtualDisplay.h"
#include "ZelkModuleFixture.h"

#include <juce_audio_processors/juce_audio_processors.h>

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
#include "PointerClick.h"
#include "XConnection.h"

namespace
{
using aaxtest::ZelkModule;

using zelk::test::clickUntilChanged;
using zelk::test::GridClick;
using zelk::test::outsideWatched;
using zelk::test::settledPicture;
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

    // Each parameter goes to the other end of its range. A two-value slider
    // shows a start above its end as both thumbs at the start, so the end of
    // each pair goes first, while its start still lies below it.
    auto ids = aaxtest::zelkParameterIDs();
    for (const auto& [start, end] : { std::pair { "FlushAtackAngleStart", "FlushAtackAngleEnd" },
                                      std::pair { "FlushReleaseAngleStart", "FlushReleaseAngleEnd" },
                                      std::pair { "LowMidCrossoverFreq", "MidHighCrossoverFreq" } })
        std::iter_swap (std::find (ids.begin(), ids.end(), start), std::find (ids.begin(), ids.end(), end));

    for (const auto& id : ids)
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

// Opens the editor and waits (for at most ten seconds) for its window in the
// host's: the plug-in's own editor, a portrait of 641 x 1345 design units.
// 0 when it did not show so.
Window openOwnEditor (aaxhost::AAXPluginInstance& instance, const XConnection& x)
{
    if (! instance.openEditor())
        return 0;
    const auto [width, height] = instance.editorSize();
    if (width <= 0 || std::abs ((double) height / width - 1345.0 / 641.0) >= 0.01)
        return 0;

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    for (;;)
    {
        if (const auto editorWindows = x.children ((Window) instance.editorWindow()); editorWindows.size() == 1)
            return editorWindows[0];
        if (std::chrono::steady_clock::now() > end)
            return 0;
        idleFor (instance, std::chrono::milliseconds (50));
    }
}

// Where the editor has them on its grid of 641 x 1345: Next at 395, 37,
// 70 x 140, watched through the preset box (55, 45, 277 x 40), which shows
// the preset's name; the on/off switch at 480, 150, 120 x 120.
const GridClick nextButton { 641.0, 430, 107, 55, 45, 277, 40 };
const GridClick onOffSwitch { 641.0, 540, 210, 480, 150, 120, 120 };

// The editor given its idle time while a helper waits.
zelk::test::PassTime idling (aaxhost::AAXPluginInstance& instance)
{
    return [&instance] (std::chrono::milliseconds time) { idleFor (instance, time); };
}

// What every wait of a test that clicks may take together.
std::chrono::steady_clock::time_point clickingDeadline()
{
    return std::chrono::steady_clock::now() + std::chrono::seconds (30);
}

// The plug-in's state in its framework chunk, as the plug-in wrote it.
std::unique_ptr<juce::XmlElement> stateOf (const aaxhost::AAXPluginInstance& instance)
{
    const auto data = instance.getChunk (aaxtest::kJuceChunk).data();
    return juce::AudioProcessor::getXmlFromBinary (data.data(), (int) data.size());
}

// A parameter's value in a state, in its own units; NaN when the state holds
// none.
double valueIn (const juce::XmlElement& state, const juce::String& id)
{
    const auto* parameter = state.getChildByAttribute ("id", id);
    return parameter != nullptr && parameter->hasAttribute ("value") ? parameter->getDoubleAttribute ("value")
                                                                     : std::nan ("");
}

TEST_F (ZelkModule, AChangeMadeInTheEditorIsARequestThatLandsWhenTheHostAnswers)
{
    const zelk::test::VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());

    auto instance = newInstance();
    const auto before = instance->getChunk (aaxtest::kElckChunk);
    const auto editor = openOwnEditor (*instance, x);
    ASSERT_NE (editor, 0u);

    // The switch shows the click before the host answers.
    ASSERT_EQ (clickUntilChanged (x, editor, onOffSwitch, idling (*instance), clickingDeadline()), "")
        << "the switch never changed";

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

// Presets are listed by file name, "Pump\uFFFF" first, and Next from no
// preset starts at the top of the list. A state can't hold that name, so Next
// passes over it and lands on "Solid": the state then names "Solid" and holds
// its values, every other value stays as a fresh instance has it, the preset
// box shows what an editor opened on that state shows, and the framework
// chunk written then restores every value into a fresh instance.
TEST_F (ZelkModule, NextInTheEditorPassesOverANameTheStateCantHoldToTheNextPreset)
{
    zelk::test::PresetFiles presets;
    ASSERT_TRUE (presets.write ("Pump\xef\xbf\xbf", 0.8, 6.0));
    ASSERT_TRUE (presets.write ("Solid", 0.3, -3.0));
    const zelk::test::VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());
    const auto deadline = clickingDeadline();

    const auto fresh = newInstance();

    auto instance = newInstance();
    const auto editor = openOwnEditor (*instance, x);
    ASSERT_NE (editor, 0u);

    // Patience for a slow answer (a sanitizer, a busy machine), so one click is one step.
    ASSERT_EQ (clickUntilChanged (x, editor, nextButton, idling (*instance), deadline, std::chrono::seconds (20)), "")
        << "Next never changed the preset box";
    const auto shownAfterNext = settledPicture (x, editor, nextButton, idling (*instance), deadline);
    ASSERT_FALSE (shownAfterNext.pixels.empty());
    instance->answerRequests();

    const auto state = stateOf (*instance);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("presetName").toStdString(), "Solid");
    EXPECT_NEAR (valueIn (*state, "FlushDepth"), 0.3, 1.0e-6);
    EXPECT_NEAR (valueIn (*state, "FlushGain"), -3.0, 1.0e-6);
    for (const auto& id : aaxtest::zelkParameterIDs())
    {
        if (id != "FlushDepth" && id != "FlushGain")
        {
            EXPECT_EQ (instance->normalisedValue (id), fresh->normalisedValue (id)) << id;
        }
    }
    instance->closeEditor();

    const auto restored = newInstance();
    restored->setChunk (instance->getChunk (aaxtest::kJuceChunk));
    restored->answerRequests();
    for (const auto& id : aaxtest::zelkParameterIDs())
        EXPECT_EQ (restored->normalisedValue (id), instance->normalisedValue (id)) << id;

    const auto restoredEditor = openOwnEditor (*restored, x);
    ASSERT_NE (restoredEditor, 0u);
    const auto shownForState = settledPicture (x, restoredEditor, nextButton, idling (*restored), deadline);
    ASSERT_EQ (shownForState.width, shownAfterNext.width);
    ASSERT_EQ (shownForState.height, shownAfterNext.height);
    EXPECT_EQ (shownForState.differingPixels (shownAfterNext, outsideWatched (shownForState, nextButton)), 0u)
        << "the preset box shows another name than the state's";
    restored->closeEditor();
    instance.reset();
}
} // namespace
