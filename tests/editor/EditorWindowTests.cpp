// The editor window: its size and the stored scale, resizing limits, the
// design grid, the sync switch and the power button, opening and closing.
#include "CurveDisplayBuffer.h"
#include "EditorRig.h"
#include "HeadlessWindow.h"
#include "RenderedPixels.h"

#include <atomic>
#include <cmath>
#include <thread>

using zelk::test::EditorRig;

namespace
{
struct GridCell
{
    const char* name; // the child's component name; "" is the preset box
    int x, y, w, h;
};

// Every child's rectangle on the 641 x 1345 grid.
const GridCell gridCells[] = {
    { "", 55, 45, 277, 40 },
    { "Save Button", 450, 38, 70, 140 },
    { "Delete Button", 495, 38, 70, 140 },
    { "Previous Preset Button", 345, 37, 70, 140 },
    { "Next Preset Button", 395, 37, 70, 140 },
    { "poweR Button", 480, 150, 120, 120 },
    { "depthKnob", 238, 1020, 178, 178 },
    { "rateKnob", 86, 430, 209, 209 },
    { "syncRateKnob", 86, 435, 209, 209 },
    { "gainSlider", 84, 1000, 68, 232 },
    { "attackBiasKnob", 128, 663, 90, 90 },
    { "releaseBiasKnob", 340, 663, 90, 90 },
};

// Children without a name of their own, by type and grid rectangle.
template <typename T>
std::vector<juce::Rectangle<int>> boundsOf (juce::Component& parent)
{
    std::vector<juce::Rectangle<int>> found;
    for (auto* c : zelk::test::childrenOf<T> (parent))
        found.push_back (c->getBoundsInParent());
    return found;
}
} // namespace

TEST_F (EditorRig, FirstOpenIs352By739AndStoresTheSinglePrecisionRatio)
{
    auto& e = open();
    EXPECT_EQ (e.getWidth(), 352);
    EXPECT_EQ (e.getHeight(), 739);
    editor.reset();

    const auto stored = storedSizeRatio();
    ASSERT_TRUE (stored.has_value()) << "closing the editor must leave sizeRatio in the settings file";
    EXPECT_EQ (*stored, (double) (352.0f / 641.0f));
    EXPECT_DOUBLE_EQ (*stored, 0.5491419434547424);

    // 352 / 641 in single precision multiplies back to 351.99998...: that is
    // the width 352, at every opening.
    for (int opening = 1; opening <= 3; ++opening)
    {
        auto& again = open();
        EXPECT_EQ (again.getWidth(), 352) << "opening " << opening;
        EXPECT_EQ (again.getHeight(), 739) << "opening " << opening;
        editor.reset();
    }
}

// Every width the window can have comes back at every opening, with the
// height it had: the scale stored when the window closes opens it at the
// same size.
TEST_F (EditorRig, EveryWidthComesBackAtEveryOpening)
{
    for (int w = 213; w <= 641; ++w)
    {
        // The height the window's proportion gives this width, within the limits.
        const auto h = juce::jmax (448, juce::roundToInt (w * 1345.0 / 641.0));
        open().setSize (w, h);
        editor.reset();

        for (int opening = 1; opening <= 3; ++opening)
        {
            auto& again = open();
            ASSERT_EQ (again.getWidth(), w) << "opening " << opening;
            ASSERT_EQ (again.getHeight(), h) << "width " << w << ", opening " << opening;
            editor.reset();
        }
    }
}

// Settings files written before the stored width was read back exactly: each
// value is what closing the window at that width left in the file.
TEST_F (EditorRig, AStoredScaleFromAnEarlierVersionOpensAtItsWidth)
{
    struct Case
    {
        const char* stored;
        int w, h;
    };
    const Case cases[] = {
        { "0.4680187106132507", 300, 629 },
        { "0.4992199540138245", 320, 671 },
        { "0.8985959291458130", 576, 1209 },
        { "0.5475819110870361", 351, 736 },
    };

    for (const auto& c : cases)
    {
        removeSettings();
        storeSizeRatio (c.stored);

        for (int opening = 1; opening <= 3; ++opening)
        {
            auto& e = open();
            EXPECT_EQ (e.getWidth(), c.w) << c.stored << ", opening " << opening;
            EXPECT_EQ (e.getHeight(), c.h) << c.stored << ", opening " << opening;
            editor.reset();
        }
    }
}

// Whole pixels give most widths two or three heights that keep the
// proportion; the window comes back at the one it had, whichever made it: a
// VST3 host's checkSizeConstraint rounds the height up (300 x 629.5 gives
// 300 x 630, 500 x 1049.1 gives 500 x 1050), JUCE's corner resizer rounds the
// width from a dragged height (490 high gives 234 wide), and a host may
// simply set any of them.
TEST_F (EditorRig, AWindowLeftAtASizeInProportionReopensAtIt)
{
    struct Case
    {
        int w, h;
    };
    const Case cases[] = { { 300, 630 }, { 500, 1050 }, { 234, 490 }, { 300, 629 }, { 641, 1344 },
                           { 213, 448 }, { 214, 448 },  { 352, 739 }, { 641, 1345 } };

    for (const auto& c : cases)
    {
        removeSettings();
        open().setSize (c.w, c.h);
        pump (20);
        ASSERT_EQ (editor->getWidth(), c.w) << "a size in proportion is taken as it is";
        ASSERT_EQ (editor->getHeight(), c.h) << "a size in proportion is taken as it is";
        editor.reset();

        for (int opening = 1; opening <= 3; ++opening)
        {
            auto& again = open();
            EXPECT_EQ (again.getWidth(), c.w) << c.w << "x" << c.h << ", opening " << opening;
            EXPECT_EQ (again.getHeight(), c.h) << c.w << "x" << c.h << ", opening " << opening;
            editor.reset();
        }
    }
}

// Dragged down by one pixel from 233 x 489, JUCE's constrainer makes the
// window 234 x 490 (the width the new height gives, 233.5, rounded): it
// reopens at 234 x 490.
TEST_F (EditorRig, AWindowDraggedByItsCornerReopensAtTheSizeItWasLeftAt)
{
    auto& e = open();
    e.setSize (233, 489);
    zelk::test::HeadlessWindow window (e);
    const auto corner = juce::Point<float> (230.0f, 486.0f);
    window.press (corner);
    window.drag (corner.translated (0.0f, 1.0f));
    window.release (corner.translated (0.0f, 1.0f));
    pump (20);
    ASSERT_EQ (e.getWidth(), 234);
    ASSERT_EQ (e.getHeight(), 490);

    editor.reset();
    auto& again = open();
    EXPECT_EQ (again.getWidth(), 234);
    EXPECT_EQ (again.getHeight(), 490);
}

// A stored height is used only with the width it keeps the proportion with;
// otherwise the width decides, as it did before heights were stored.
TEST_F (EditorRig, AStoredHeightOutOfProportionGivesWayToTheWidth)
{
    struct Case
    {
        const char* height;
        int h;
    };
    // 0.4680187... is what closing the window 300 wide leaves.
    const Case cases[] = { { "630", 630 }, { "628", 628 },  { "631", 631 }, { "700", 629 }, { "627", 629 },
                           { "0", 629 },   { "-630", 629 }, { "abc", 629 }, { "1e9", 629 } };

    for (const auto& c : cases)
    {
        removeSettings();
        {
            juce::ApplicationProperties properties;
            properties.setStorageParameters (zelk::test::editorSettingsOptions());
            auto* file = properties.getCommonSettings (true);
            ASSERT_NE (file, nullptr);
            file->setValue ("sizeRatio", "0.4680187106132507");
            file->setValue ("sizeHeight", c.height);
            ASSERT_TRUE (file->saveIfNeeded());
        }

        auto& e = open();
        EXPECT_EQ (e.getWidth(), 300) << c.height;
        EXPECT_EQ (e.getHeight(), c.h) << c.height;
        editor.reset();
    }
}

// A size out of proportion, as a host sets it without asking first: the
// picture is laid out at once at the size in proportion inside it, at the
// top left, and the editor then takes that size, which its wrapper asks the
// host for. Where the host's area is wider than the picture its height
// decides (500 high gives 500 x 641 / 1345 = 238.3 wide), where it is taller
// its width does, and the limits win over both.
TEST_F (EditorRig, ASizeOutOfProportionIsAnsweredWithTheSizeInProportionInsideIt)
{
    struct Case
    {
        int w, h;
        int expectedW, expectedH;
    };
    const Case cases[] = {
        { 641, 500, 238, 500 },  { 3000, 3000, 641, 1345 }, { 100, 100, 213, 448 },    { 400, 400, 214, 448 },
        { 300, 1000, 300, 629 }, { 641, 1400, 641, 1345 },  { 1000, 1345, 641, 1345 },
    };

    for (const auto& c : cases)
    {
        auto& e = open();
        e.setSize (c.expectedW, c.expectedH);
        const auto inProportion = zelk::test::render (e);

        e.setSize (c.w, c.h);
        EXPECT_NEAR (child ("depthKnob").getBoundsInParent().getX(), 238.0 * c.expectedW / 641.0, 1.0)
            << c.w << "x" << c.h << ": laid out at the width in proportion";
        const auto imposed = zelk::test::render (e);

        // The picture inside the imposed area, but for the corner resizer,
        // which sits at the window's corner. (Where the picture ends inside a
        // larger image, the renderer's scaling of the background rounds a
        // pixel per row a level or two differently.)
        const auto shownW = std::min (c.w, c.expectedW), shownH = std::min (c.h, c.expectedH);
        for (const auto area : { juce::Rectangle<int> (0, 0, shownW, shownH - 18),
                                 juce::Rectangle<int> (0, shownH - 18, shownW - 18, 18) })
        {
            EXPECT_EQ (zelk::test::differingPixels (imposed, area, inProportion, area, 2), 0)
                << c.w << "x" << c.h << ", " << area.toString();
        }
        if (c.w > c.expectedW)
        {
            EXPECT_TRUE (zelk::test::near (imposed.getPixelAt (c.expectedW + 1, c.h / 2), juce::Colours::black))
                << "beside the picture";
        }

        EXPECT_TRUE (pumpUntil ([&] { return e.getWidth() == c.expectedW && e.getHeight() == c.expectedH; }))
            << c.w << "x" << c.h << " answered with " << e.getWidth() << "x" << e.getHeight();
        editor.reset();

        auto& again = open();
        EXPECT_EQ (again.getWidth(), c.expectedW) << c.w << "x" << c.h << " reopens at the size in proportion";
        EXPECT_EQ (again.getHeight(), c.expectedH) << c.w << "x" << c.h << " reopens at the size in proportion";
        editor.reset();
    }
}

// A host that puts its own size back after the answer is not asked again:
// the picture stays in proportion inside its area.
TEST_F (EditorRig, AHostThatKeepsItsSizeIsAskedOnceAndGetsThePictureInProportion)
{
    auto& e = open();
    e.setSize (641, 500);
    ASSERT_TRUE (pumpUntil ([&] { return e.getWidth() == 238; }));

    e.setSize (641, 500);
    pump (200);
    EXPECT_EQ (e.getWidth(), 641);
    EXPECT_EQ (e.getHeight(), 500);
    EXPECT_NEAR (child ("depthKnob").getBoundsInParent().getX(), 238.0 * 238.0 / 641.0, 1.0);

    // Another size out of proportion is answered again.
    e.setSize (641, 600);
    EXPECT_TRUE (pumpUntil ([&] { return e.getWidth() == 286 && e.getHeight() == 600; }))
        << e.getWidth() << "x" << e.getHeight();
}

TEST_F (EditorRig, EveryResizeWritesTheRatio)
{
    auto& e = open();
    e.setSize (500, 1049);
    auto* settings = e.getSettingsFile();
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getDoubleValue ("sizeRatio"), (double) (500.0f / 641.0f));
}

TEST_F (EditorRig, ResizingKeepsTheProportionWithinTheLimits)
{
    auto& e = open();
    auto* constrainer = e.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_TRUE (e.isResizable());

    struct Request
    {
        int w, h;
    };
    for (const auto r : { Request { 1000, 2000 }, Request { 100, 100 }, Request { 400, 1345 }, Request { 641, 200 },
                          Request { 300, 900 }, Request { 5000, 10 } })
    {
        e.setBoundsConstrained ({ 0, 0, r.w, r.h });
        const int w = e.getWidth(), h = e.getHeight();
        EXPECT_GE (w, 213) << r.w << "x" << r.h;
        EXPECT_GE (h, 448) << r.w << "x" << r.h;
        EXPECT_LE (w, 641) << r.w << "x" << r.h;
        EXPECT_LE (h, 1345) << r.w << "x" << r.h;
        EXPECT_NEAR ((double) h * 641.0 / 1345.0, (double) w, 1.0) << w << "x" << h;
    }
}

TEST_F (EditorRig, AtWidth641EveryChildSitsOnItsGridRectangle)
{
    auto& e = open();
    e.setSize (641, 1345);

    for (const auto& cell : gridCells)
    {
        const juce::Rectangle<int> expected (cell.x, cell.y, cell.w, cell.h);
        auto& c = juce::String (cell.name).isEmpty() ? static_cast<juce::Component&> (child<juce::ComboBox> (""))
                                                     : child (cell.name);
        EXPECT_EQ (c.getBoundsInParent(), expected) << cell.name;
        EXPECT_TRUE (c.getTransform().isIdentity()) << cell.name;
    }

    using Rects = std::vector<juce::Rectangle<int>>;
    EXPECT_EQ (boundsOf<DoubleParameterSlider> (e), (Rects { { 52, 808, 250, 94 }, { 270, 808, 250, 94 } }));
    EXPECT_EQ (boundsOf<DoubleParameterSliderv> (e), (Rects { { 510, 505, 94, 355 } }));
    EXPECT_EQ (boundsOf<TovricAudioProcessorEditor::DynamicDisplay> (e), (Rects { { 84, 330, 470, 100 } }));
    EXPECT_EQ (boundsOf<MeterComponent> (e), (Rects { { 530, 1010, 40, 194 } }));
}

TEST_F (EditorRig, AtSmallerWidthsTheWholeGridScalesByWidthOver641)
{
    auto& e = open();
    for (const int width : { 352, 213, 500 })
    {
        e.setSize (width, (int) (width * 1345.0 / 641.0));
        const float ratio = (float) width / 641.0f;
        const auto& depth = child ("depthKnob");
        EXPECT_EQ (depth.getBounds(), juce::Rectangle<int> (238, 1020, 178, 178)) << "own pixels stay on the grid";
        const auto shown = depth.getBoundsInParent().toFloat();
        EXPECT_NEAR (shown.getX(), 238.0f * ratio, 1.0f) << width;
        EXPECT_NEAR (shown.getBottom(), 1198.0f * ratio, 1.0f) << width;
    }
}

TEST_F (EditorRig, ChildrenAreStackedInConstructionOrder)
{
    auto& e = open();
    const auto indexOf = [&e] (juce::Component& c) { return e.getIndexOfChildComponent (&c); };

    // Later children lie in front: the display at the back, then the knobs,
    // the meter, the preset bar, the power button and the sliders.
    EXPECT_EQ (indexOf (*e.getChildComponent (0)), 0);
    EXPECT_NE (dynamic_cast<TovricAudioProcessorEditor::DynamicDisplay*> (e.getChildComponent (0)), nullptr);
    EXPECT_LT (indexOf (child ("syncRateKnob")), indexOf (child ("gainSlider")));
    EXPECT_LT (indexOf (child ("gainSlider")), indexOf (child ("rateKnob")));
    EXPECT_LT (indexOf (child ("releaseBiasKnob")), indexOf (child<juce::ComboBox> ("")));
    EXPECT_LT (indexOf (child ("Save Button")), indexOf (child ("Delete Button")));
    EXPECT_LT (indexOf (child ("Previous Preset Button")), indexOf (child ("Next Preset Button")));
    EXPECT_LT (indexOf (child ("Delete Button")), indexOf (child ("poweR Button")));
}

TEST_F (EditorRig, ADamagedStoredRatioOpensInsideTheLimits)
{
    struct Case
    {
        const char* stored;
        int w, h;
    };
    const Case cases[] = {
        { "nan", 352, 739 },     { "inf", 352, 739 },  { "-inf", 352, 739 }, { "5", 641, 1345 },
        { "1e308", 641, 1345 },  { "0.1", 213, 448 },  { "-1", 213, 448 },   { "0", 213, 448 },
        { "garbage", 213, 448 }, { "0.8", 512, 1076 }, { "1", 641, 1345 },
    };

    for (const auto& c : cases)
    {
        removeSettings();
        storeSizeRatio (c.stored);
        auto& e = open();
        EXPECT_EQ (e.getWidth(), c.w) << c.stored;
        EXPECT_EQ (e.getHeight(), c.h) << c.stored;
        editor.reset();
    }
}

TEST_F (EditorRig, TheSyncSwitchPicksTheRateKnobWhenTheEditorOpens)
{
    for (const float sync : { 0.0f, 1.0f })
    {
        parameter (ParameterIDs::flushSyncOn).setValueNotifyingHost (sync);
        open();
        EXPECT_EQ (child ("rateKnob").isVisible(), sync == 0.0f) << sync;
        EXPECT_EQ (child ("syncRateKnob").isVisible(), sync != 0.0f) << sync;
    }
}

// A host may automate the switch with any value between 0 and 1; the audio
// counts it as on from a half. An editor opened after such a change shows
// the rate knob that an editor open all along shows.
TEST_F (EditorRig, TheRateKnobAtOpeningIsTheOneAnOpenEditorShows)
{
    auto& sync = parameter (ParameterIDs::flushSyncOn);
    for (const float value : { 0.0f, 0.173f, 0.49f, 0.5f, 0.8f, 1.0f })
    {
        sync.setValueNotifyingHost (value < 0.5f ? 1.0f : 0.0f);
        open();
        std::thread automation ([&sync, value] { sync.setValueNotifyingHost (value); });
        automation.join();
        pump (50);
        const bool syncedShown = child ("syncRateKnob").isVisible();
        EXPECT_NE (child ("rateKnob").isVisible(), syncedShown) << value;
        EXPECT_EQ (syncedShown, value >= 0.5f) << value << ": the audio's reading of the switch";

        open();
        EXPECT_EQ (child ("syncRateKnob").isVisible(), syncedShown) << value << ": opened afresh";
        EXPECT_EQ (child ("rateKnob").isVisible(), ! syncedShown) << value << ": opened afresh";
    }
}

TEST_F (EditorRig, SyncChangesOnTheMessageThreadSwapAtOnce)
{
    open();
    editor->parameterChanged ("FlushSyncOn", 1.0f);
    EXPECT_TRUE (child ("syncRateKnob").isVisible());
    EXPECT_FALSE (child ("rateKnob").isVisible());

    editor->parameterChanged ("FlushSyncOn", 0.5f); // any non-zero value is on
    EXPECT_TRUE (child ("syncRateKnob").isVisible());

    parameter (ParameterIDs::flushSyncOn).setValueNotifyingHost (0.0f);
    EXPECT_TRUE (child ("rateKnob").isVisible());
    EXPECT_FALSE (child ("syncRateKnob").isVisible());
}

TEST_F (EditorRig, SyncChangesFromAnotherThreadReachTheMessageThreadNewestFirst)
{
    auto& sync = parameter (ParameterIDs::flushSyncOn);
    sync.setValueNotifyingHost (0.0f);
    open();
    ASSERT_TRUE (child ("rateKnob").isVisible());

    std::thread automation ([&sync] { sync.setValueNotifyingHost (1.0f); });
    automation.join();
    EXPECT_TRUE (child ("rateKnob").isVisible()) << "the other thread must not touch the components";
    EXPECT_TRUE (pumpUntil ([this] { return child ("syncRateKnob").isVisible(); }));
    EXPECT_FALSE (child ("rateKnob").isVisible());

    // A burst ending in "off": whatever was queued, the newest value wins.
    std::thread burst (
        [&sync]
        {
            for (int i = 0; i < 1000; ++i)
                sync.setValueNotifyingHost ((i % 2) == 0 ? 1.0f : 0.0f);
        });
    burst.join();
    pump (100);
    EXPECT_TRUE (child ("rateKnob").isVisible());
    EXPECT_FALSE (child ("syncRateKnob").isVisible());
}

TEST_F (EditorRig, NoSyncChangeReachesAClosedEditor)
{
    auto& sync = parameter (ParameterIDs::flushSyncOn);
    for (int round = 0; round < 20; ++round)
    {
        open();
        std::thread automation ([&sync, round] { sync.setValueNotifyingHost ((float) (round % 2)); });
        automation.join();
        editor.reset(); // a change may still be queued for the message thread
        pump (5);
    }

    std::thread after ([&sync] { sync.setValueNotifyingHost (1.0f); });
    after.join();
    pump (20);
    SUCCEED() << "the sanitizer build fails here when a change reaches a destroyed editor";
}

TEST_F (EditorRig, OpeningAndClosingWhileAutomationRunsLeavesNothingBehind)
{
    std::atomic<bool> stop { false };
    auto& sync = parameter (ParameterIDs::flushSyncOn);
    std::thread automation (
        [&]
        {
            for (int i = 0; ! stop.load(); ++i)
            {
                sync.setValueNotifyingHost ((float) (i % 2));
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });

    for (int round = 0; round < 25; ++round)
    {
        auto& e = open();
        EXPECT_EQ (processor.getActiveEditor(), &e);
        processor.outputLevelLeft.store ((float) round / 25.0f);
        zelk::test::render (e); // a paint with the meter's level changing under it
        pump (10);
        editor.reset();
    }

    stop.store (true);
    automation.join();
    pump (20);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

TEST_F (EditorRig, ThePowerButtonFollowsFlushOnAndAClickFlipsIt)
{
    auto& on = parameter (ParameterIDs::flushOn);
    on.setValueNotifyingHost (0.0f);
    open();
    auto& power = child<juce::Button> ("poweR Button");
    EXPECT_FALSE (power.getToggleState());

    on.setValueNotifyingHost (1.0f);
    EXPECT_TRUE (pumpUntil ([&power] { return power.getToggleState(); }));

    // Automation on another thread.
    std::thread automation ([&on] { on.setValueNotifyingHost (0.0f); });
    automation.join();
    EXPECT_TRUE (pumpUntil ([&power] { return ! power.getToggleState(); }));

    power.triggerClick();
    EXPECT_TRUE (pumpUntil ([&on] { return on.getValue() >= 0.5f; })) << "a click switches the effect on";
    EXPECT_TRUE (power.getToggleState());

    power.triggerClick();
    EXPECT_TRUE (pumpUntil ([&on] { return on.getValue() < 0.5f; })) << "and off again";
}

TEST_F (EditorRig, TheCurveDisplayPollsTheProcessorsRingOnItsOwn)
{
    auto& ring = processor.pumper.displayBuffer;
    auto& e = open();
    const auto displays = zelk::test::childrenOf<TovricAudioProcessorEditor::DynamicDisplay> (e);
    ASSERT_EQ (displays.size(), 1u);
    const auto* display = displays.front();

    // Only the display moves the read position, 1000 values per tick it wins.
    const int start = ring.readPosition;
    EXPECT_TRUE (pumpUntil ([&] { return ring.readPosition != start; }, 3000)) << "the 24 Hz timer never ticked";
    EXPECT_EQ ((ring.readPosition - start + CurveDisplayBuffer::ringSize) % 1000, 0);
    EXPECT_GT (display->getPoints().front(), 0.99f) << "the start ring, read through the processor";
}
