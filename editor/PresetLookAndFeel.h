#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws the preset bar: the preset box and its pop-up menu in the embedded
// font on antique white, and the preset dialogs as purple rounded boxes with
// their own upper-case headings.
class PresetLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetLookAndFeel();

    /** Every button of a dialog: one purple rounded rectangle, whatever its state. */
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Draws nothing: the dialog's own box shows through the text editor. */
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    /** The framework's alert window, see-through, with its text buttons in one row near the bottom. */
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;

    /** The dialog's background and heading (and a notice's reason); the window's own title, message and
        icon are not drawn. */
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;

    /** The pop-up menu's antique-white background. */
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    /** One menu entry in black (or the highlight colours), in the embedded font. */
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /** The embedded font at three quarters of the box's height. */
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    /** Corner radius of the menu background, an entry's highlight and a separator line. */
    float cornerSize = 0.0f;

private:
    juce::Font embeddedFont (float height) const;

    // Parsed once: the menu draws every entry, and the box its text, with it.
    const juce::Typeface::Ptr typeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLookAndFeel)
};
