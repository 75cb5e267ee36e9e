// The preset dialogs as they are built: texts, icon, name, controls
// with their return values, size.
#include "CreateAlertWindow.h"
#include "CreateDeleteAlertWindow.h"
#include "CreateNoticeWindow.h"
#include "CreatePresetWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk::test
{
namespace
{
// A button as the test reads it: its label and its command ID, compared field by field so two
// vectors of them match only when labels, values and order all agree.
struct ButtonInfo
{
    juce::String text;
    int result;

    bool operator== (const ButtonInfo& other) const { return text == other.text && result == other.result; }
};

// Lets gtest print a mismatched button as text=value, e.g. Save=1.
void PrintTo (const ButtonInfo& button, std::ostream* out) { *out << button.text << "=" << button.result; }

// One parameter row: a factory for the dialog under test and everything the built dialog is
// expected to hold.
struct DialogContents
{
    std::string label;
    // Called once per fixture, so each test gets its own window.
    std::function<std::unique_ptr<juce::AlertWindow>()> make;
    juce::String title;
    // The component name, which may differ from the title: the Overwrite row has title "Confrim
    // overwrite" but name "overwrite".
    juce::String name;
    juce::MessageBoxIconType icon;
    // Expected in left-to-right screen order.
    std::vector<ButtonInfo> buttons;
    bool hasNameField;
};

// Names a row in failure output by its label and button count, e.g. "Save dialog, 2 buttons".
void PrintTo (const DialogContents& c, std::ostream* os)
{
    *os << c.label << " dialog, " << c.buttons.size() << " buttons";
}

class PresetDialogContents : public testing::TestWithParam<DialogContents>
{
protected:
    // Built by the row's factory when the fixture is constructed, before the test body runs, and
    // destroyed with the fixture.
    std::unique_ptr<juce::AlertWindow> dialog = GetParam().make();

    // Collects only direct children that are TextButtons, in child order rather than screen order,
    // which is why the caller sorts them.
    std::vector<juce::TextButton*> buttons() const
    {
        std::vector<juce::TextButton*> found;

        for (auto* child : dialog->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                found.push_back (button);

        return found;
    }
};

TEST_P (PresetDialogContents, HoldTheirTextsControlsAndSize)
{
    EXPECT_EQ (dialog->getTitle(), GetParam().title);
    EXPECT_EQ (dialog->getName(), GetParam().name);
    EXPECT_EQ (dialog->getAlertType(), GetParam().icon);
    EXPECT_FALSE (dialog->isOpaque());
    EXPECT_EQ (dialog->getWidth(), 350);
    EXPECT_EQ (dialog->getHeight(), 210);

    // Laid out left to right in the order they were added.
    auto laidOut = buttons();
    // Sorting by x makes the comparison follow what the user sees: with Save left of Cancel, found
    // becomes {Save,1},{Cancel,0}, whatever order the children are stored in.
    std::sort (laidOut.begin(), laidOut.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });

    std::vector<ButtonInfo> found;
    for (auto* button : laidOut)
    {
        // The command ID is the value the modal loop returns when that button is clicked, as the
        // last test checks.
        found.push_back ({ button->getButtonText(), button->getCommandID() });

        // No key answers a preset dialog: neither Return nor Escape nor a letter.
        for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey),
                                 juce::KeyPress ('s'), juce::KeyPress ('c'), juce::KeyPress ('d') })
            EXPECT_FALSE (button->isRegisteredForShortcut (key)) << button->getButtonText();
    }

    EXPECT_EQ (found, GetParam().buttons);

    auto* nameField = dialog->getTextEditor ("PresetName");
    // Comparing the two booleans fails both ways: a missing field where one is expected, and a
    // field on a dialog that should have none.
    ASSERT_EQ (nameField != nullptr, GetParam().hasNameField);

    if (nameField != nullptr)
    {
        EXPECT_EQ (nameField->getText(), "");
        // Zero means no password character, so the typed name is shown as typed.
        EXPECT_EQ (nameField->getPasswordCharacter(), 0u);
        // Compares the full ARGB value, alpha included.
        EXPECT_EQ (nameField->findColour (juce::TextEditor::textColourId).getARGB(), 0xFFC0B3CB);
    }
}

// The last argument names each instance by its label, so failures read as .../Save, .../Overwrite,
// .../Delete or .../Notice.
INSTANTIATE_TEST_SUITE_P (Dialogs, PresetDialogContents,
                          testing::Values (DialogContents { "Save",
                                                            [] { return std::make_unique<CreatePresetWindow>(); },
                                                            "Save Preset",
                                                            "Save Preset",
                                                            juce::MessageBoxIconType::NoIcon,
                                                            { { "Save", 1 }, { "Cancel", 0 } },
                                                            true },
                                           DialogContents { "Overwrite",
                                                            [] { return std::make_unique<CreateAlertWindow>(); },
                                                            "Confrim overwrite",
                                                            "overwrite",
                                                            juce::MessageBoxIconType::WarningIcon,
                                                            { { "Save", 1 }, { "Cancel", 0 } },
                                                            false },
                                           DialogContents { "Delete",
                                                            [] { return std::make_unique<CreateDeleteAlertWindow>(); },
                                                            "Confrim delete",
                                                            "Confrim delete",
                                                            juce::MessageBoxIconType::NoIcon,
                                                            { { "Delete", 1 }, { "Cancel", 0 } },
                                                            false },
                                           DialogContents { "Notice",
                                                            [] {
                                                                // The notice takes its heading and reason as
                                                                // constructor arguments; the heading becomes the
                                                                // title while the component name stays "notice".
                                                                return std::make_unique<CreateNoticeWindow> (
                                                                    "CANNOT LOAD PRESET", "Kick\nNOT FOUND");
                                                            },
                                                            "CANNOT LOAD PRESET",
                                                            "notice",
                                                            juce::MessageBoxIconType::NoIcon,
                                                            { { "OK", 1 } },
                                                            false }),
                          [] (const auto& row) { return row.param.label; });

// A typed name is what the handler reads back, and a click on a button ends
// the modal loop with that button's value.
TEST (PresetDialogs, ModalLoopReturnsTheClickedButtonsValue)
{
    // One round per button, each pair being the button text and the result the loop must return.
    for (const auto& [text, expected] : std::vector<std::pair<juce::String, int>> { { "Save", 1 }, { "Cancel", 0 } })
    {
        // A fresh dialog each round, so "Bass" typed in the first round cannot already be in the
        // field in the second.
        CreatePresetWindow dialog;

        // runModalLoop blocks until a button ends it, so the typing and the click are queued on a
        // timer that fires while the loop is dispatching messages.
        juce::Timer::callAfterDelay (50,
                                     [&dialog, text = text]
                                     {
                                         // Relies on the Save dialog having a field with this
                                         // name, which the parameterised test checks.
                                         auto* field = dialog.getTextEditor ("PresetName");
                                         field->insertTextAtCaret ("Bass");

                                         // Clicks only the button whose text matches this round's
                                         // text.
                                         for (auto* child : dialog.getChildren())
                                             if (auto* button = dynamic_cast<juce::TextButton*> (child);
                                                 button != nullptr && button->getButtonText() == text)
                                                 button->triggerClick();
                                     });

        EXPECT_EQ (dialog.runModalLoop(), expected) << text;
        // The typed name is still readable after the loop has ended, whichever button ended it,
        // Cancel included.
        EXPECT_EQ (dialog.getTextEditorContents ("PresetName"), "Bass");
    }
}
} // namespace
} // namespace zelk::test
