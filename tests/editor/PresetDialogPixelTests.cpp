// The three preset dialogs drawn by the preset look-and-feel: the purple
// rounded box with its own heading, the buttons, the name field.
#include "CreateAlertWindow.h"
#include "CreateDeleteAlertWindow.h"
#include "CreateNoticeWindow.h"
#include "CreatePresetWindow.h"
#include "PresetLookAndFeel.h"
#include "RenderedPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk::test
{
namespace
{
const juce::Colour dialogBox { 0xFF3E1B5E };
const juce::Colour heading { 0xFFC7BDD1 };
const juce::Colour nameField { 0xFF523867 };
const juce::Colour dialogButton { 0xFF78366E };

// A heading's ink: nearer the heading colour than the box behind it.
bool isHeadingInk (juce::Colour pixel)
{
    return isBlendOf (pixel, dialogBox, heading) && ! near (pixel, dialogBox, 60);
}

//==============================================================================
struct DialogCase
{
    std::string label;
    std::function<std::unique_ptr<juce::AlertWindow>()> make;
    std::vector<juce::Rectangle<int>> headings;
    bool hasNameField;
    juce::String heading;
};

void PrintTo (const DialogCase& c, std::ostream* os) { *os << c.label << " dialog"; }

class PresetDialogPixels : public testing::TestWithParam<DialogCase>
{
protected:
    PresetLookAndFeel lookAndFeel;
    std::unique_ptr<juce::AlertWindow> dialog = GetParam().make();

    void SetUp() override { dialog->setLookAndFeel (&lookAndFeel); }
    void TearDown() override { dialog->setLookAndFeel (nullptr); }

    std::vector<juce::Component*> controls() const
    {
        std::vector<juce::Component*> found;

        for (auto* child : dialog->getChildren())
            if (dynamic_cast<juce::TextButton*> (child) != nullptr
                || dynamic_cast<juce::TextEditor*> (child) != nullptr)
                found.push_back (child);

        return found;
    }

    bool isOnAControl (juce::Point<int> p) const
    {
        for (auto* control : controls())
            if (control->getBounds().contains (p))
                return true;

        return false;
    }
};

TEST_P (PresetDialogPixels, PurpleRoundedBoxWithItsOwnHeadingOnly)
{
    const auto image = render (*dialog);
    const auto bounds = image.getBounds();

    // Rounded and see-through at the corners.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (bounds.getRight() - 1, bounds.getBottom() - 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (4, bounds.getCentreY()), dialogBox);

    // Above the controls there is only the box and the heading: no title,
    // message or icon of the framework's.
    const auto top = bounds.withHeight (75);
    auto stray = 0;

    for (auto y = top.getY(); y < top.getBottom(); ++y)
        for (auto x = top.getX(); x < top.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel.getAlpha() == 255 && ! isOnAControl ({ x, y }) && ! isBlendOf (pixel, dialogBox, heading))
                ++stray;
        }

    EXPECT_EQ (stray, 0);

    juce::Rectangle<int> allHeadings;
    for (const auto& area : GetParam().headings)
    {
        EXPECT_GT (countOf (image, area, isHeadingInk), 40) << area.toString();
        allHeadings = allHeadings.isEmpty() ? area : allHeadings.getUnion (area);
    }

    const auto ink = boundsOf (image, top, isHeadingInk);
    EXPECT_TRUE (allHeadings.contains (ink)) << ink.toString() << " outside " << allHeadings.toString();

    // The first heading is centred in its rectangle.
    const auto first = boundsOf (image, GetParam().headings.front(), isHeadingInk);
    // (The extra kerning also follows the last letter, so the ink sits a few
    // pixels left of the centre.)
    EXPECT_NEAR (first.getCentreX(), GetParam().headings.front().getCentreX(), 5);
}

// The heading is not cut to "SAVE P...": its ink is as wide as the whole
// heading in the font it is drawn with (less the spacing after the last
// letter and the letters' side bearings), which is wider than any shortened one.
TEST_P (PresetDialogPixels, TheHeadingShowsInFull)
{
    const auto image = render (*dialog);
    const auto headingArea = GetParam().headings.front();
    const auto ink = boundsOf (image, headingArea, isHeadingInk);

    const auto font = juce::Font().withHeight (20.0f).withExtraKerningFactor (0.35f);
    const auto fullWidth = font.getStringWidthFloat (GetParam().heading) - 0.35f * 20.0f;
    ASSERT_LT (fullWidth, (float) headingArea.getWidth()) << "the heading must fit its area at all";
    EXPECT_GE ((float) ink.getWidth(), fullWidth - 6.0f) << ink.toString();

    const auto cut = font.getStringWidthFloat (GetParam().heading.dropLastCharacters (4) + "...");
    EXPECT_GT ((float) ink.getWidth(), cut) << "a shortened heading would end at most here";
}

TEST_P (PresetDialogPixels, ButtonsArePurpleRoundedRectangles)
{
    const auto image = render (*dialog);
    auto buttons = 0;

    for (auto* control : controls())
    {
        if (dynamic_cast<juce::TextButton*> (control) == nullptr)
            continue;

        ++buttons;
        const auto area = control->getBounds();
        EXPECT_EQ (image.getPixelAt (area.getX() + 2, area.getCentreY()), dialogButton) << area.toString();
        EXPECT_NE (image.getPixelAt (area.getX(), area.getY()), dialogButton) << area.toString();
    }

    EXPECT_EQ (buttons, 2);
}

TEST_P (PresetDialogPixels, NameFieldSitsAtItsFixedHeight)
{
    const auto image = render (*dialog);
    auto* editor = dialog->getTextEditor ("PresetName");
    ASSERT_EQ (editor != nullptr, GetParam().hasNameField);

    const auto isField = [] (juce::Colour pixel) { return near (pixel, nameField, 2); };

    if (editor == nullptr)
    {
        EXPECT_EQ (countOf (image, image.getBounds(), isField), 0);
        return;
    }

    // The field is drawn under the (see-through) text editor, at y = 91
    // whatever the editor's own position.
    const auto column = juce::Rectangle<int> (editor->getX() + editor->getWidth() / 2, 0, 1, image.getHeight());
    const auto field = boundsOf (image, column, isField);

    EXPECT_GE (field.getY(), 91);
    EXPECT_LE (field.getY(), 92);
    EXPECT_LE (field.getBottom(), 91 + editor->getHeight());
    EXPECT_GE (field.getBottom(), 91 + editor->getHeight() - 1);
    EXPECT_TRUE (isField (image.getPixelAt (editor->getX() + 3, 91 + editor->getHeight() / 2)));
}

INSTANTIATE_TEST_SUITE_P (Dialogs, PresetDialogPixels,
                          testing::Values (DialogCase { "Save",
                                                        [] { return std::make_unique<CreatePresetWindow>(); },
                                                        { { 0, 10, 350, 40 }, { 80, 52, 200, 20 } },
                                                        true,
                                                        "SAVE PRESET" },
                                           DialogCase { "Overwrite",
                                                        [] { return std::make_unique<CreateAlertWindow>(); },
                                                        { { 0, 10, 350, 40 } },
                                                        false,
                                                        "CONFIRM OVERWRITE" },
                                           DialogCase { "Delete",
                                                        [] { return std::make_unique<CreateDeleteAlertWindow>(); },
                                                        { { 0, 10, 350, 40 } },
                                                        false,
                                                        "CONFIRM DELETE" }),
                          [] (const auto& row) { return row.param.label; });

//==============================================================================
// Why a name was refused takes the place of "ENTER PRESET NAME": across the
// dialog, in its own colour, in full, until the name is edited.
const juce::Colour refusal { 0xFFF2A0AE };

bool isRefusalInk (juce::Colour pixel)
{
    return isBlendOf (pixel, dialogBox, refusal) && ! near (pixel, dialogBox, 60);
}

// The question whether to delete names the preset, small, in the heading's
// colour under the heading, above the buttons.
TEST (PresetDeleteQuestion, NamesThePresetUnderTheHeading)
{
    PresetLookAndFeel lookAndFeel;
    CreateDeleteAlertWindow unnamed, named ("Kick");
    unnamed.setLookAndFeel (&lookAndFeel);
    named.setLookAndFeel (&lookAndFeel);
    const auto without = render (unnamed);
    const auto with = render (named);

    const juce::Rectangle<int> nameRow { 0, 52, 350, 24 };
    EXPECT_EQ (countOf (without, nameRow, isHeadingInk), 0);
    const auto ink = boundsOf (with, nameRow, isHeadingInk);
    EXPECT_GT (countOf (with, nameRow, isHeadingInk), 20);
    EXPECT_NEAR (ink.getCentreX(), 175, 10) << ink.toString();
    EXPECT_EQ (
        differingPixels (without, without.getBounds().withTrimmedTop (76), with, with.getBounds().withTrimmedTop (76)),
        0)
        << "nothing else changes";

    unnamed.setLookAndFeel (nullptr);
    named.setLookAndFeel (nullptr);
}

// A notice in the dialogs' look: the purple box, its heading centred at the
// top like a confirmation's, the reason in the refusal's colour below it, one
// line per line of the reason, and one purple button under them.
TEST (PresetNotice, HeadingReasonAndOneButtonInTheDialogsLook)
{
    PresetLookAndFeel lookAndFeel;
    CreateNoticeWindow notice ("CANNOT LOAD PRESET", "Kick\nPERMISSION DENIED");
    notice.setLookAndFeel (&lookAndFeel);
    const auto image = render (notice);

    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (4, image.getHeight() / 2), dialogBox);

    const juce::Rectangle<int> headingArea { 0, 10, 350, 40 };
    const auto headingInk = boundsOf (image, headingArea, isHeadingInk);
    EXPECT_NEAR (headingInk.getCentreX(), 175, 5) << headingInk.toString();
    const auto font = juce::Font().withHeight (20.0f).withExtraKerningFactor (0.35f);
    EXPECT_GE ((float) headingInk.getWidth(), font.getStringWidthFloat ("CANNOT LOAD PRESET") - 0.35f * 20.0f - 6.0f);

    juce::TextButton* button = nullptr;
    for (auto* child : notice.getChildren())
        if (auto* found = dynamic_cast<juce::TextButton*> (child))
            button = found;
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (image.getPixelAt (button->getX() + 2, button->getBounds().getCentreY()), dialogButton);

    // Between the heading and the button, two lines of reason.
    const auto reasonArea = image.getBounds().withTop (headingArea.getBottom()).withBottom (button->getY());
    const auto reasonInk = boundsOf (image, reasonArea, isRefusalInk);
    EXPECT_FALSE (reasonInk.isEmpty());
    EXPECT_NEAR (reasonInk.getCentreX(), 175, 10) << reasonInk.toString();
    EXPECT_GE (reasonInk.getHeight(), 20) << "two lines of a 12-pixel font";
    EXPECT_LE (reasonInk.getHeight(), 36);
    EXPECT_EQ (countOf (image, image.getBounds().withBottom (headingArea.getBottom()), isRefusalInk), 0);

    notice.setLookAndFeel (nullptr);
}

TEST (SaveDialogRefusal, ReplacesTheRequestForANameUntilTheNameIsEdited)
{
    PresetLookAndFeel lookAndFeel;
    CreatePresetWindow dialog;
    dialog.setLookAndFeel (&lookAndFeel);

    const juce::Rectangle<int> requestRow { 0, 50, 350, 24 };
    const auto before = render (dialog);
    ASSERT_GT (countOf (before, requestRow, isHeadingInk), 40) << "the request for a name";

    const juce::String reason { "NO * ? \" < > | IN A NAME" };
    dialog.showRefusal (reason);
    const auto refused = render (dialog);

    EXPECT_EQ (countOf (refused, requestRow, isHeadingInk), 0) << "the request gives way";
    const auto ink = boundsOf (refused, requestRow, isRefusalInk);
    EXPECT_NEAR (ink.getCentreX(), 175, 5) << ink.toString();

    // In full: as wide as the whole text in the font it is drawn with (less
    // the spacing after the last letter and the letters' side bearings).
    const auto font = juce::Font().withHeight (12.0f).withExtraKerningFactor (0.35f);
    EXPECT_GE ((float) ink.getWidth(), font.getStringWidthFloat (reason) - 0.35f * 12.0f - 6.0f) << ink.toString();
    EXPECT_EQ (differingPixels (before, before.getBounds().withTop (80), refused, refused.getBounds().withTop (80)), 0)
        << "nothing else changes";

    // Typing into the field takes the refusal away.
    dialog.getTextEditor ("PresetName")->insertTextAtCaret ("x");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_EQ (dialog.getRefusal(), "");
    EXPECT_EQ (countOf (render (dialog), requestRow, isRefusalInk), 0);

    dialog.setLookAndFeel (nullptr);
}
} // namespace
} // namespace zelk::test
