// The preset look-and-feel's drawing operations rendered to pixels: button
// background, text editor background, alert windows it creates, the pop-up
// menu and its entries, the box's colours and font.
#include "BinaryData.h"
#include "PresetLookAndFeel.h"
#include "RenderedPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace zelk::test
{
namespace
{
// The fill that the preset look paints every button with; the first test checks that the caller's
// colour argument never replaces it.
const juce::Colour dialogButton { 0xFF78366E };
const juce::Colour antiqueWhite { 0xFFFAEBD7 };
const juce::Colour black { 0xFF000000 };

//==============================================================================
TEST (PresetLookAndFeel, ButtonBackgroundIgnoresStateAndColour)
{
    // A single look-and-feel and button serve every draw, so only the arguments differ between the
    // images being compared.
    PresetLookAndFeel lookAndFeel;
    juce::TextButton button ("Save");
    // The button's bounds match the 80 by 30 image, so the drawn shape covers the whole image.
    button.setBounds (0, 0, 80, 30);

    // Each call starts from a fresh blank image and returns it, which makes any two results
    // directly comparable pixel for pixel.
    const auto draw = [&] (juce::Colour background, bool highlighted, bool down)
    {
        auto image = blank (80, 30);
        juce::Graphics g (image);
        lookAndFeel.drawButtonBackground (g, button, background, highlighted, down);
        return image;
    };

    // Green, neither highlighted nor pressed, is the reference state that every other combination
    // must reproduce exactly.
    const auto reference = draw (juce::Colours::green, false, false);
    EXPECT_EQ (reference.getPixelAt (40, 15), dialogButton);
    EXPECT_EQ (reference.getPixelAt (4, 15), dialogButton);
    // The top-left corner pixel is less than half opaque, so the shape leaves its bounds' corners
    // mostly unpainted, while the centre and a point 4 pixels in from the left edge are solid.
    EXPECT_LT (reference.getPixelAt (0, 0).getAlpha(), 128);

    // Each row changes the colour, the highlight flag, the pressed flag, or all three at once.
    for (const auto& [colour, highlighted, down] :
         std::vector<std::tuple<juce::Colour, bool, bool>> { { juce::Colours::red, false, false },
                                                             { juce::Colours::green, true, false },
                                                             { juce::Colours::green, false, true },
                                                             { juce::Colours::blue, true, true } })
    {
        const auto image = draw (colour, highlighted, down);
        // Zero differing pixels over the full bounds means the image is identical to the
        // reference.
        EXPECT_EQ (differingPixels (image, image.getBounds(), reference, reference.getBounds()), 0);
    }
}

// Filling a text editor's background must draw nothing at all, so the component behind the editor
// shows through.
TEST (PresetLookAndFeel, TextEditorBackgroundIsNotFilled)
{
    PresetLookAndFeel lookAndFeel;
    juce::TextEditor editor;
    auto image = blank (50, 20);
    juce::Graphics g (image);

    lookAndFeel.fillTextEditorBackground (g, 50, 20, editor);

    // No painted pixel anywhere in the 50 by 20 image.
    EXPECT_EQ (paintedPixels (image, image.getBounds()), 0);
}

// One row of the alert test; label only names the instantiated test, and numButtons and icon go to
// createAlertWindow.
struct CreatedAlert
{
    std::string label;
    int numButtons;
    juce::MessageBoxIconType icon;
};

class PresetLookAndFeelAlerts : public testing::TestWithParam<CreatedAlert>
{
};

// Every TextButton child must sit at one and the same rectangle, for any button count.
TEST_P (PresetLookAndFeelAlerts, SeeThroughWithTheButtonsInTheLowerMiddle)
{
    PresetLookAndFeel lookAndFeel;
    // createAlertWindow returns a raw pointer; the unique_ptr takes ownership and deletes the
    // window when the test ends.
    const std::unique_ptr<juce::AlertWindow> alert (lookAndFeel.createAlertWindow (
        "A title", "A message", "Yes", "No", "Maybe", GetParam().icon, GetParam().numButtons, nullptr));

    EXPECT_FALSE (alert->isOpaque());
    EXPECT_EQ (alert->getName(), "A title");
    EXPECT_EQ (alert->getAlertType(), GetParam().icon);
    EXPECT_EQ (alert->getNumButtons(), GetParam().numButtons);

    const auto w = alert->getWidth(), h = alert->getHeight();
    // The middle third of the width, 27 pixels tall, with its top 51 pixels above the bottom; for
    // a 300 by 150 window that gives x 100, y 99, width 100, height 27.
    const juce::Rectangle<int> expected (w / 3, h - 51, w / 3, 27);

    for (auto* child : alert->getChildren())
    {
        // Only buttons are checked; labels and other children the window holds are skipped.
        if (dynamic_cast<juce::TextButton*> (child) != nullptr)
        {
            // The button's name is streamed so a failure shows which button is misplaced.
            EXPECT_EQ (child->getBounds(), expected) << child->getName();
        }
    }
}

// The lambda turns each row's label into the test name suffix; gtest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P (Buttons, PresetLookAndFeelAlerts,
                          testing::Values (CreatedAlert { "One", 1, juce::MessageBoxIconType::InfoIcon },
                                           CreatedAlert { "Two", 2, juce::MessageBoxIconType::WarningIcon },
                                           CreatedAlert { "Three", 3, juce::MessageBoxIconType::NoIcon }),
                          [] (const auto& row) { return row.param.label; });

//==============================================================================
TEST (PresetLookAndFeel, MenuBackgroundIsAntiqueWhite)
{
    // cornerSize is a public field, so one look can be redrawn with both corner sizes.
    PresetLookAndFeel lookAndFeel;

    for (const auto corner : { 0.0f, 10.0f })
    {
        lookAndFeel.cornerSize = corner;
        auto image = blank (120, 60);
        {
            juce::Graphics g (image);
            lookAndFeel.drawPopupMenuBackground (g, 120, 60);
        }

        // The 100 by 40 inner area, 4000 pixels, is antique white for both corner sizes, because
        // rounding never reaches 10 pixels in from the edge.
        EXPECT_EQ (countOf (image, { 10, 10, 100, 40 }, [] (juce::Colour p) { return p == antiqueWhite; }), 4000);
        // The top-left pixel is antique white exactly when the corners are square; a 10-pixel
        // radius leaves that pixel some other colour.
        EXPECT_EQ (image.getPixelAt (0, 0) == antiqueWhite, corner == 0.0f) << corner;
    }
}

// The defaults describe a plain enabled entry; an empty shortcut means the entry has none.
struct ItemCase
{
    std::string label;
    bool separator = false;
    bool active = true;
    bool highlighted = false;
    bool ticked = false;
    bool subMenu = false;
    juce::String shortcut;
};

class PresetMenuItems : public testing::TestWithParam<ItemCase>
{
protected:
    // The fixed regions checked below, at x 200, 280 and 294, assume this 300-pixel width.
    static constexpr int width = 300;
    PresetLookAndFeel lookAndFeel;

    // One entry drawn over the menu's background, as the menu draws it.
    juce::Image draw (int height, const juce::Colour* textColour = nullptr)
    {
        const auto& item = GetParam();
        auto image = blank (width, height);
        juce::Graphics g (image);
        // The background is painted first, so the entry's unhighlighted parts read as antique
        // white.
        lookAndFeel.drawPopupMenuBackground (g, width, height);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, width, height }, item.separator, item.active, item.highlighted,
                                       item.ticked, item.subMenu, "Kick", item.shortcut, nullptr, textColour);
        return image;
    }
};

TEST_P (PresetMenuItems, DrawnInBlackWithTheEmbeddedFont)
{
    const auto& item = GetParam();

    if (item.separator)
    {
        // A separator is drawn 9 pixels tall.
        const auto image = draw (9);
        // Reduced by 5 at each side, one black line at round (9 * 0.5 - 0.5) = 4.
        const auto isBlack = [] (juce::Colour p) { return p == black; };
        // 300 minus 10 gives 290 black pixels, one for each column the line covers.
        EXPECT_EQ (countOf (image, { 5, 4, width - 10, 1 }, isBlack), width - 10);
        // (The background's last column is anti-aliased by the framework.)
        EXPECT_EQ (countOf (image, { 0, 0, width - 1, 9 }, [] (juce::Colour p) { return p != antiqueWhite; }),
                   width - 10);
        return;
    }

    // Red is passed as the text colour; any red tint would make pixels fail the blend check below.
    const juce::Colour red { 0xFFFF0000 };
    const auto image = draw (30, &red);

    // The highlight applies only to an entry that is both highlighted and active, so the
    // HighlightedDisabled row is expected to look plain.
    const auto highlightedFill = item.highlighted && item.active;
    const auto background =
        highlightedFill ? lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId) : antiqueWhite;
    const auto ink = highlightedFill ? lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId) : black;

    // The highlight fills the entry reduced by one pixel.
    EXPECT_EQ (image.getPixelAt (0, 15), antiqueWhite);
    // Column 0 keeps the menu background and column 2 carries the entry's fill, which shows the
    // fill stops one pixel short of the entry's edge.
    EXPECT_EQ (image.getPixelAt (2, 15), background);

    // Everything drawn is the ink over the background: the text colour
    // argument and the active flag never tint it.
    const auto inner = juce::Rectangle<int> (1, 1, width - 2, 28);
    // Ink is any blend of background and ink colour that is further than 40 from the background by
    // near, so faint anti-aliasing is not counted.
    const auto isInk = [&] (juce::Colour p) { return isBlendOf (p, background, ink) && ! near (p, background, 40); };
    // Inside the one-pixel border, every pixel must be some blend of the expected background and
    // ink.
    EXPECT_EQ (countOf (image, inner, [&] (juce::Colour p) { return ! isBlendOf (p, background, ink); }), 0);

    // Text from x = 1 + 5 + 26 on, in the 26-pixel embedded font: far
    // taller than the framework's 17-pixel menu font.
    const auto textArea = item.ticked ? juce::Rectangle<int> (32, 0, 120, 30) : juce::Rectangle<int> (0, 0, 152, 30);
    // For a ticked entry the search starts at x 32 so the tick itself is not taken for text.
    const auto text = boundsOf (image, textArea, isInk);
    EXPECT_GE (text.getX(), 32);
    EXPECT_LE (text.getX(), 36);
    // The text starts between x 32 and 36 and is at least 15 pixels tall.
    EXPECT_GE (text.getHeight(), 15);

    // The tick fills the icon column (6 to 32) reduced by a fifth of its
    // width at either side; without it the column stays empty.
    const auto tick = boundsOf (image, { 6, 1, 26, 28 }, isInk);
    // Ink in the icon column appears exactly when the entry is ticked.
    EXPECT_EQ (! tick.isEmpty(), item.ticked);
    if (item.ticked)
    {
        EXPECT_GE (tick.getX(), 11);
        // A fifth of 26 is about 5, so the tick lies between x 11 and 28.
        EXPECT_LE (tick.getRight(), 28);
    }

    // The sub-menu arrow and a shortcut's text sit at the right end, before
    // the margin; only a shortcut reaches further left.
    EXPECT_EQ (countOf (image, { 280, 1, 14, 28 }, isInk) > 0, item.subMenu || item.shortcut.isNotEmpty());
    // The strip from x 200 to 270 gets ink only from a shortcut's text, never from the sub-menu
    // arrow.
    EXPECT_EQ (countOf (image, { 200, 1, 70, 28 }, isInk) > 0, item.shortcut.isNotEmpty());
    // The last 6 columns are the right-hand margin and never receive ink.
    EXPECT_EQ (countOf (image, { 294, 0, 6, 30 }, isInk), 0);
}

// A disabled entry, such as the box's "(no choices)", looks like an enabled one.
TEST (PresetLookAndFeel, DisabledMenuEntryIsDrawnLikeAnEnabledOne)
{
    // The disabled "(no choices)" entry is drawn twice, active and inactive, and the two images
    // must match exactly.
    PresetLookAndFeel lookAndFeel;

    const auto draw = [&] (bool active)
    {
        auto image = blank (200, 30);
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuBackground (g, 200, 30);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, active, false, false, false, "(no choices)", {},
                                       nullptr, nullptr);
        return image;
    };

    const auto enabled = draw (true);
    const auto disabled = draw (false);

    // More than 20 pixels darker than half brightness shows the text is actually drawn, so the
    // match below is not two empty images.
    EXPECT_GT (countOf (enabled, enabled.getBounds(), [] (juce::Colour p) { return p.getBrightness() < 0.5f; }), 20);
    EXPECT_EQ (differingPixels (enabled, enabled.getBounds(), disabled, disabled.getBounds()), 0);
}

// Labels must be unique and valid test-name characters, because they become the test names.
INSTANTIATE_TEST_SUITE_P (Entries, PresetMenuItems,
                          //                   separator active highlighted ticked subMenu shortcut
                          testing::Values (ItemCase { "Plain", false, true, false, false, false, "" },
                                           ItemCase { "Disabled", false, false, false, false, false, "" },
                                           ItemCase { "Highlighted", false, true, true, false, false, "" },
                                           ItemCase { "HighlightedDisabled", false, false, true, false, false, "" },
                                           ItemCase { "Ticked", false, true, false, true, false, "" },
                                           ItemCase { "SubMenu", false, true, false, false, true, "" },
                                           ItemCase { "Shortcut", false, true, false, false, false, "Ctrl+S" },
                                           ItemCase { "Separator", true, true, false, false, false, "" }),
                          [] (const auto& row) { return row.param.label; });

//==============================================================================
TEST (PresetLookAndFeel, BoxColoursAndEmbeddedFont)
{
    PresetLookAndFeel lookAndFeel;

    // Each pair is a colour ID and the exact ARGB value the look must return for it; the ID is
    // printed in hex when it fails.
    for (const auto& [id, colour] :
         std::vector<std::pair<int, juce::uint32>> { { juce::ComboBox::outlineColourId, 0x00000000 },
                                                     { juce::ComboBox::textColourId, 0xFF000000 },
                                                     { juce::ComboBox::arrowColourId, 0xFF000000 },
                                                     { juce::ComboBox::backgroundColourId, 0x00000000 },
                                                     { juce::PopupMenu::backgroundColourId, 0xFF3E4042 } })
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), colour) << std::hex << id;

    // The corners are square by default.
    EXPECT_EQ (lookAndFeel.cornerSize, 0.0f);

    // The typeface is built from the embedded font data, and only its name is compared with the
    // box font's.
    const auto embedded = juce::Typeface::createSystemTypefaceFor (BinaryData::basic_sans_serif_7_ttf,
                                                                   (size_t) BinaryData::basic_sans_serif_7_ttfSize);

    for (const auto height : { 40, 20 })
    {
        juce::ComboBox box;
        box.setSize (277, height);
        const auto font = lookAndFeel.getComboBoxFont (box);

        // The font height is three quarters of the box height: 30 for a 40-pixel box, 15 for a
        // 20-pixel one.
        EXPECT_FLOAT_EQ (font.getHeight(), 0.75f * (float) height);
        EXPECT_EQ (font.getTypefaceName(), embedded->getName());
    }
}
} // namespace
} // namespace zelk::test
