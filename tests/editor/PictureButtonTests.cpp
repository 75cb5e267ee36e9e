// The push and toggle buttons, painted into images and clicked through a
// headless window: which half of their two-state picture they show, where,
// and when.
#include "PictureButtons.h"

#include "RenderedPixels.h"
#include "helpers/HeadlessWindow.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <ostream>

namespace
{
using zelk::test::differingPixels;
using zelk::test::paintedPixels;
using zelk::test::render;

// Names one push-button picture by its resource identifier, with the bytes and byte count that
// decode to it.
struct PictureCase
{
    const char* identifier;
    const char* data;
    int size;
};

// Googletest prints each parameter through this, so a failing case is reported by its identifier
// rather than as raw bytes.
std::ostream& operator<< (std::ostream& os, const PictureCase& c) { return os << c.identifier; }

// The preset bar's four push buttons, each 70 x 140 (two 70 x 70 halves).
const PictureCase pushPictures[] = {
    { "Save_File_png", BinaryData::Save_File_png, BinaryData::Save_File_pngSize },
    { "Delete_File_png", BinaryData::Delete_File_png, BinaryData::Delete_File_pngSize },
    { "left_png", BinaryData::left_png, BinaryData::left_pngSize },
    { "right_png", BinaryData::right_png, BinaryData::right_pngSize },
};

// The halves of a 70 x 140 picture. Because the button is given those same bounds, the rectangles
// address the source picture and the rendered button alike, pixel for pixel.
const juce::Rectangle<int> upperHalf70 { 0, 0, 70, 70 };
const juce::Rectangle<int> lowerHalf70 { 0, 70, 70, 70 };

class PushButtonPictures : public testing::TestWithParam<PictureCase>
{
protected:
    // An ASSERT inside SetUp stops the test before its body runs, so no test compares against a
    // picture of the wrong size or one whose halves match. The button takes the picture and 70 x
    // 140 bounds, so a render lines up with it one-to-one.
    void SetUp() override
    {
        image = zelk::test::picture (GetParam().data, GetParam().size);
        ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 70, 140));
        // The halves must differ, or showing the wrong one would go unnoticed.
        ASSERT_GT (differingPixels (image, upperHalf70, image, lowerHalf70), 0);
        button.buttonImage = image;
        button.setBounds (0, 0, 70, 140);
    }

    juce::Image image;
    // All four pictures share this name; the tests here look only at pixels.
    RetroCircuitSimpleButton button { "Save Button" };
};

// Both states must draw the upper half unscaled into the top 70 rows and leave the bottom 70 rows
// without a painted pixel.
TEST_P (PushButtonPictures, ReleasedOrHoveredShowsTheUpperHalfInTheUpperHalfOfTheButton)
{
    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver })
    {
        button.setState (state);
        const auto shown = render (button);
        EXPECT_EQ (differingPixels (shown, upperHalf70, image, upperHalf70), 0) << "state " << state;
        EXPECT_EQ (paintedPixels (shown, lowerHalf70), 0) << "state " << state;
    }
}

// Pressed, the lower half of the picture is moved up into the button's top 70 rows. The bottom
// rows stay empty just as when released.
TEST_P (PushButtonPictures, HeldDownShowsTheLowerHalfInTheUpperHalfOfTheButton)
{
    button.setState (juce::Button::buttonDown);
    const auto shown = render (button);
    EXPECT_EQ (differingPixels (shown, upperHalf70, image, lowerHalf70), 0);
    EXPECT_EQ (paintedPixels (shown, lowerHalf70), 0);
}

INSTANTIATE_TEST_SUITE_P (PresetBar, PushButtonPictures, testing::ValuesIn (pushPictures));

// With 141 rows, half is 70.5. The test expects the upper half unscaled in rows 0 to 69 and
// nothing in the 71 rows from 70 to 140, so the drawn half is 70 rows tall.
TEST (PushButton, OddHeightDrawsIntoTheTopFloorHalfRows)
{
    RetroCircuitSimpleButton button ("Next Preset Button");
    button.buttonImage = zelk::test::picture (BinaryData::right_png, BinaryData::right_pngSize);
    button.setBounds (0, 0, 70, 141);

    const auto shown = render (button);
    EXPECT_EQ (differingPixels (shown, upperHalf70, button.buttonImage, upperHalf70), 0);
    EXPECT_EQ (paintedPixels (shown, { 0, 70, 70, 71 }), 0);
}

// No buttonImage was assigned, so in every mouse state the whole area must stay unpainted.
TEST (PushButton, WithoutAPictureDrawsNothing)
{
    RetroCircuitSimpleButton button ("Save Button");
    button.setBounds (0, 0, 70, 140);
    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
    {
        button.setState (state);
        EXPECT_EQ (paintedPixels (render (button), button.getLocalBounds()), 0) << "state " << state;
    }
}

// The single constructor argument becomes both the component name and the button text.
TEST (PushButton, NameIsTheComponentNameAndTheText)
{
    const RetroCircuitSimpleButton button ("Delete Button");
    EXPECT_EQ (button.getName(), "Delete Button");
    EXPECT_EQ (button.getButtonText(), "Delete Button");
}

// Where a press lands on the 70 x 140 button, and whether it clicks.
struct PressCase
{
    const char* where;
    juce::Point<float> at;
};

std::ostream& operator<< (std::ostream& os, const PressCase& c) { return os << c.where; }

// The empty fixture only gives TEST_P a parameter type.
class PushButtonClicks : public testing::TestWithParam<PressCase>
{
};

// The points cover the painted top, the unpainted bottom and the last pixel (69, 139). Each must
// click, so the whole 70 x 140 area takes presses, not just its painted half. The picture follows
// the press state, and the click count rises only on release.
TEST_P (PushButtonClicks, APressAnywhereOnTheButtonClicksIt)
{
    RetroCircuitSimpleButton button ("Save Button");
    button.buttonImage = zelk::test::picture (BinaryData::Save_File_png, BinaryData::Save_File_pngSize);
    button.setBounds (0, 0, 70, 140);
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    zelk::test::HeadlessWindow window (button);
    const auto at = GetParam().at;
    window.hover (at);
    EXPECT_EQ (differingPixels (render (button), upperHalf70, button.buttonImage, upperHalf70), 0)
        << "hovering shows the upper half";

    window.press (at);
    EXPECT_TRUE (button.isDown());
    EXPECT_EQ (differingPixels (render (button), upperHalf70, button.buttonImage, lowerHalf70), 0)
        << "a held press shows the lower half";
    EXPECT_EQ (clicks, 0) << "the click comes on release";

    window.release (at);
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (differingPixels (render (button), upperHalf70, button.buttonImage, upperHalf70), 0)
        << "released shows the upper half again";
}

// The label printed for each case is its `where` text.
INSTANTIATE_TEST_SUITE_P (Areas, PushButtonClicks,
                          testing::Values (PressCase { "painted upper half", { 35.0f, 35.0f } },
                                           PressCase { "unpainted lower half", { 35.0f, 105.0f } },
                                           PressCase { "bottom-right corner", { 69.0f, 139.0f } }));

// The press starts inside at y = 105, is dragged to y = 145 (five rows below the bottom edge at
// 140) and released there. Leaving the button before release counts no click.
TEST (PushButton, APressDraggedOffAndReleasedDoesNotClick)
{
    RetroCircuitSimpleButton button ("Save Button");
    button.setBounds (0, 0, 70, 140);
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    zelk::test::HeadlessWindow window (button);
    window.press ({ 35.0f, 105.0f });
    window.drag ({ 35.0f, 145.0f });
    window.release ({ 35.0f, 145.0f });
    EXPECT_EQ (clicks, 0);
}

// The toggle picture is 120 x 240, so its halves are 120 x 120. The button is the size of one
// half.
const juce::Rectangle<int> upperHalf120 { 0, 0, 120, 120 };
const juce::Rectangle<int> lowerHalf120 { 0, 120, 120, 120 };

class ToggleButton : public testing::Test
{
protected:
    void SetUp() override
    {
        // `image` is initialised at its declaration, before SetUp runs, so its size can be
        // asserted here.
        ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 120, 240));
        ASSERT_GT (differingPixels (image, upperHalf120, image, lowerHalf120), 0);
        button.buttonImage = image;
        button.setBounds (0, 0, 120, 120);
    }

    // The half the button shows over its whole area, or -1 when it shows neither.
    int shownHalf()
    {
        const auto shown = render (button);
        if (differingPixels (shown, upperHalf120, image, upperHalf120) == 0)
            return 0;
        if (differingPixels (shown, upperHalf120, image, lowerHalf120) == 0)
            return 1;
        return -1;
    }

    const juce::Image image = zelk::test::picture (BinaryData::zelk_bypass_png, BinaryData::zelk_bypass_pngSize);
    Retrotogglebutton button { "poweR Button" };
};

// Off shows half 0 and on shows half 1 in every mouse state, buttonDown included. The push button
// shows its lower half when held, but this one does not. dontSendNotification sets the state
// without calling listeners.
TEST_F (ToggleButton, ShowsTheHalfOfItsToggleStateWhateverTheMouseDoes)
{
    struct Case
    {
        bool on;
        juce::Button::ButtonState mouse;
        int half;
    };
    const Case cases[] = {
        { false, juce::Button::buttonNormal, 0 }, { false, juce::Button::buttonOver, 0 },
        { false, juce::Button::buttonDown, 0 },   { true, juce::Button::buttonNormal, 1 },
        { true, juce::Button::buttonOver, 1 },    { true, juce::Button::buttonDown, 1 },
    };
    for (const auto& c : cases)
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setState (c.mouse);
        EXPECT_EQ (shownHalf(), c.half) << "on " << c.on << ", mouse state " << c.mouse;
    }
}

// At 60 x 60 the expected image is the lower half (source rows 120 to 239, as the toggle is on)
// scaled to 60 x 60. No tolerance is passed, so the match must be exact.
TEST_F (ToggleButton, ScalesTheHalfOverTheWholeButton)
{
    button.setBounds (0, 0, 60, 60);
    button.setToggleState (true, juce::dontSendNotification);

    auto expected = zelk::test::blank (60, 60);
    {
        juce::Graphics g (expected);
        g.drawImage (image, 0, 0, 60, 60, 0, 120, 120, 120);
    }
    EXPECT_EQ (differingPixels (render (button), { 0, 0, 60, 60 }, expected, { 0, 0, 60, 60 }), 0);
}

// Hover and the first press keep half 0; only the release toggles it on and shows half 1. The
// second press still shows half 1 until its release turns it off.
TEST_F (ToggleButton, AHeldPressKeepsThePictureAndTheReleaseFlipsIt)
{
    zelk::test::HeadlessWindow window (button);
    const juce::Point<float> centre { 60.0f, 60.0f };

    window.hover (centre);
    EXPECT_EQ (shownHalf(), 0);
    window.press (centre);
    EXPECT_EQ (shownHalf(), 0) << "held, not yet toggled";
    window.release (centre);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (shownHalf(), 1);

    window.press (centre);
    EXPECT_EQ (shownHalf(), 1);
    window.release (centre);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (shownHalf(), 0);
}

// A state set in code, with listeners notified synchronously, shows at the very next render
// without any mouse input.
TEST_F (ToggleButton, FollowsAStateSetFromElsewhere)
{
    button.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (shownHalf(), 1);
    button.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (shownHalf(), 0);
}
} // namespace
