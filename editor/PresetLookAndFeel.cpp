/*
 * Paints the preset bar's box, its pop-up menu and the preset dialogs. The constructor builds the
 * embedded typeface once, and both the menu items and the box text are drawn with it.
 * createAlertWindow sets out the framework's window. drawAlertBox then works out which dialog it
 * is painting: the save dialog has a text editor named "PresetName", a notice is a
 * CreateNoticeWindow, and an overwrite question is named "overwrite". Any other dialog is drawn as
 * the delete question. The public cornerSize rounds the menu background, highlights and
 * separators.
 */
#include "PresetLookAndFeel.h"

#include "BinaryData.h"
#include "CreateDeleteAlertWindow.h"
#include "CreateNoticeWindow.h"
#include "CreatePresetWindow.h"

namespace
{
// Dialog colours used by drawButtonBackground and drawAlertBox; the last two are used by the
// pop-up menu drawing.
const juce::Colour dialogButtonColour { 0xFF78366E };
const juce::Colour dialogBoxColour { 0xFF3E1B5E };
const juce::Colour headingColour { 0xFFC7BDD1 };
const juce::Colour nameFieldColour { 0xFF523867 };
const juce::Colour refusalColour { 0xFFF2A0AE };
const juce::Colour menuBackgroundColour { 0xFFFAEBD7 };
const juce::Colour menuTextColour { 0xFF000000 };

// Must match the name the save window gives its editor, because drawAlertBox recognises the save
// dialog only by this name.
const juce::String presetNameEditor { "PresetName" };
} // namespace

PresetLookAndFeel::PresetLookAndFeel()
    : typeface (juce::Typeface::createSystemTypefaceFor (BinaryData::basic_sans_serif_7_ttf,
                                                         (size_t) BinaryData::basic_sans_serif_7_ttfSize))
{
    // The box draws no outline or fill of its own, so only its black text and arrow are painted
    // over the bar.
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::ComboBox::textColourId, juce::Colour (0xFF000000));
    setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFF000000));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFF3E4042));
}

// A new Font is made from the shared typeface on each call, so any height can be asked for without
// parsing the font again.
juce::Font PresetLookAndFeel::embeddedFont (float height) const { return juce::Font (typeface).withHeight (height); }

// The colour and the highlight and down flags are ignored, so a button looks the same in every
// state.
void PresetLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    g.setColour (dialogButtonColour);
    g.fillRoundedRectangle (button.getLocalBounds().toFloat(), 8.0f);
}

void PresetLookAndFeel::fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor&) {}

juce::AlertWindow* PresetLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                         const juce::String& button1, const juce::String& button2,
                                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                                         int numButtons, juce::Component* associatedComponent)
{
    // Each text button gets the same bounds: the middle third of the width, 51 px above the bottom
    // and 27 px tall. For example, a window 360 wide puts each button at x 120 with a width of
    // 120.
    auto* window = LookAndFeel_V4::createAlertWindow (title, message, button1, button2, button3, iconType, numButtons,
                                                      associatedComponent);
    window->setOpaque (false);

    const auto width = window->getWidth();
    const auto height = window->getHeight();

    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->setBounds (width / 3, height - 51, width / 3, 27);

    return window;
}

void PresetLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                      juce::TextLayout&)
{
    g.setColour (dialogBoxColour);
    g.fillRoundedRectangle (alert.getLocalBounds().toFloat(), 15.0f);

    g.setColour (headingColour);
    // The heading font is 20 px with wide letter spacing, and every branch below draws its heading
    // with it.
    g.setFont (g.getCurrentFont().withHeight (20.0f).withExtraKerningFactor (0.35f));

    // At this size and letter spacing every heading is wider than 150 to 250
    // pixels in any common sans-serif (Verdana, DejaVu Sans, Arial alike), so
    // each is centred across the whole dialog, where it shows in full.
    const juce::Rectangle<int> headingArea (0, 10, alert.getWidth(), 40);

    // The order of these checks decides the dialog type. Any window that fails all three checks is
    // painted as a delete confirmation.
    if (auto* nameEditor = alert.getTextEditor (presetNameEditor))
    {
        g.drawText ("SAVE PRESET", headingArea, juce::Justification::centred, true);

        g.setFont (g.getCurrentFont().withHeight (12.0f));

        // Why the name typed last was refused takes the place of the request
        // for a name, across the dialog's width, where it shows in full.
        const auto* saveWindow = dynamic_cast<const CreatePresetWindow*> (&alert);

        // A non-empty refusal replaces the prompt and spans the dialog width less 10 px on each
        // side.
        if (saveWindow != nullptr && saveWindow->getRefusal().isNotEmpty())
        {
            g.setColour (refusalColour);
            g.drawText (saveWindow->getRefusal(), juce::Rectangle<int> (10, 52, alert.getWidth() - 20, 20),
                        juce::Justification::centred, true);
        }
        else
        {
            // The prompt always sits in a fixed box 200 px wide, starting at x 80.
            g.drawText ("ENTER PRESET NAME", juce::Rectangle<int> (80, 52, 200, 20), juce::Justification::centred,
                        true);
        }

        // The field sits at a fixed height whatever the editor's own position.
        g.setColour (nameFieldColour);
        // The field uses the editor's x, width and height, but its top is fixed at 91.
        g.fillRoundedRectangle (
            juce::Rectangle<int> (nameEditor->getX(), 91, nameEditor->getWidth(), nameEditor->getHeight()).toFloat(),
            8.0f);
    }
    else if (const auto* notice = dynamic_cast<const CreateNoticeWindow*> (&alert))
    {
        g.drawText (notice->getHeading(), headingArea, juce::Justification::centred, true);

        // What happened, in the refusal's colour, a few short lines between
        // the heading and the button (where the framework's layout of the
        // window put it: the window is as tall as its texts need).
        auto buttonTop = alert.getHeight() - 10;
        // Finds the highest text button. If the window has no text button, the reason runs down to
        // 10 px above the window's bottom.
        for (auto* child : alert.getChildren())
            if (dynamic_cast<juce::TextButton*> (child) != nullptr)
                buttonTop = juce::jmin (buttonTop, child->getY());

        g.setFont (g.getCurrentFont().withHeight (12.0f));
        g.setColour (refusalColour);
        // The text gets at most 4 lines, and a minimum scale of 1.0 keeps it from being squeezed
        // sideways. For example, with a heading bottom of 50 and a button top of 150, the text
        // area runs from y 50 and is 96 px tall.
        g.drawFittedText (notice->getReason(),
                          juce::Rectangle<int> (15, headingArea.getBottom(), alert.getWidth() - 30,
                                                buttonTop - 4 - headingArea.getBottom()),
                          juce::Justification::centred, 4, 1.0f);
    }
    else if (alert.getName().equalsIgnoreCase ("overwrite"))
    {
        // The overwrite question has a heading only; its wording comes from the window itself.
        g.drawText ("CONFIRM OVERWRITE", headingArea, juce::Justification::centred, true);
    }
    else
    {
        // This branch covers every window not caught above.
        g.drawText ("CONFIRM DELETE", headingArea, juce::Justification::centred, true);

        // The preset the question is about, under the heading.
        if (const auto* question = dynamic_cast<const CreateDeleteAlertWindow*> (&alert);
            question != nullptr && question->getPresetName().isNotEmpty())
        {
            g.setFont (g.getCurrentFont().withHeight (12.0f));
            g.drawText (question->getPresetName(),
                        juce::Rectangle<int> (15, headingArea.getBottom() + 4, alert.getWidth() - 30, 20),
                        juce::Justification::centred, true);
        }
    }
}

void PresetLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (menuBackgroundColour);
    g.fillRoundedRectangle (juce::Rectangle<int> (0, 0, width, height).toFloat(), cornerSize);
}

void PresetLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour*)
{
    // The separator is a 1-px line halfway down the row. For a row 9 px tall, round(4.5 − 0.5)
    // gives 4 px skipped above it.
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        r.removeFromTop (juce::jmax (0, juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f)));

        g.setColour (menuTextColour);
        g.fillRoundedRectangle (r.removeFromTop (1).toFloat(), cornerSize);
        return;
    }

    // The highlight is filled only when the entry is also active.
    auto r = area.reduced (1);

    // Disabled entries (such as "(no choices)") are drawn in full black too.
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r.toFloat(), cornerSize);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (menuTextColour);
    }

    // The side inset is the smaller of 5 px and a twentieth of the width, so a row 60 wide is
    // inset by 3.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    // Items are measured with the framework's menu font but drawn larger; the
    // text is fitted into the row instead of shrinking the font.
    const auto font = embeddedFont (26.0f);
    g.setFont (font);

    // A 26-px column is always reserved at the left, whether or not there is an icon or tick.
    const auto iconArea = r.removeFromLeft (26).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        r.removeFromLeft (13);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // The tick is scaled into the icon column, narrowed by a fifth of the column's width on
        // each side.
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5, 0), true));
    }

    if (hasSubMenu)
    {
        // The arrow is sized from the framework's menu font rather than the 26-px font, so it
        // matches the row height the framework measured.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto y = (float) r.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (x, y - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, y);
        arrow.lineTo (x, y + arrowH * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    // A 3-px gap is kept between the text and the arrow or the right edge.
    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Shortcut text is drawn at 55% of the item height and slightly narrowed, right-aligned in
        // the same row as the text.
        g.setFont (font.withHeight (font.getHeight() * 0.55f).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

juce::Font PresetLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // The font follows the box's size; for example, a box 32 px tall gets a 24-px font.
    return embeddedFont ((float) box.getHeight() * 0.75f);
}
