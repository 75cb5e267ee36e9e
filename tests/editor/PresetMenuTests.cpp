// The preset box's pop-up menu as the box opens it on screen, rendered to
// pixels: antique white, the entries in black, the current preset ticked, a
// sub-folder with its arrow.
#include "PresetBarRig.h"
#include "PresetLookAndFeel.h"
#include "RenderedPixels.h"

#include <algorithm>

namespace zelk::test
{
namespace
{
const juce::Colour antiqueWhite { 0xFFFAEBD7 };
const juce::Colour black { 0xFF000000 };

bool isInk (juce::Colour p) { return isBlendOf (p, antiqueWhite, black) && ! near (p, antiqueWhite, 40); }

class PresetMenu : public PresetBarRig
{
protected:
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        PresetBarRig::TearDown();
    }

    // Opens the pop-up as a click on the box does; it comes up modal.
    juce::Component& openMenu()
    {
        box().showPopup();
        auto* menu = juce::Component::getCurrentlyModalComponent();

        if (menu == nullptr || menu->getName() != "menu")
            throw std::runtime_error ("the preset box opened no pop-up menu");

        return *menu;
    }

    // The entries' rectangles in the menu window, top to bottom.
    static std::vector<juce::Rectangle<int>> rows (juce::Component& menu)
    {
        std::vector<juce::Rectangle<int>> found;

        for (auto* child : menu.getChildren())
            if (child->isVisible() && child->getHeight() > 0)
                found.push_back (child->getBounds());

        std::sort (found.begin(), found.end(), [] (auto& a, auto& b) { return a.getY() < b.getY(); });
        return found;
    }
};

TEST_F (PresetMenu, EntriesInBlackOnAntiqueWhiteWithTheCurrentPresetTicked)
{
    writeThreePresets();
    setCurrentName ("z");
    openEditor();

    auto& menu = openMenu();
    const auto image = render (menu);
    const auto entries = rows (menu);
    ASSERT_EQ (entries.size(), 3u);

    const auto background = countOf (image, image.getBounds(), [] (juce::Colour p) { return p == antiqueWhite; });
    EXPECT_GT (background, image.getWidth() * image.getHeight() / 2);

    // a, Drums (a sub-menu), z (current): tick column, text, arrow at the right.
    const std::vector<std::pair<bool, bool>> tickedAndArrow { { false, false }, { false, true }, { true, false } };
    const PresetLookAndFeel lookAndFeel;
    auto highlighted = 0;

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto row = entries[i];

        // The framework highlights the entry under the pointer or the
        // current one; a highlighted entry is drawn in the highlight colours.
        const auto isHighlighted = image.getPixelAt (row.getX() + 2, row.getCentreY())
                                   == lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId);
        highlighted += isHighlighted ? 1 : 0;
        const auto paper =
            isHighlighted ? lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId) : antiqueWhite;
        const auto ink = isHighlighted ? lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId) : black;
        const auto isRowInk = [&] (juce::Colour p) { return isBlendOf (p, paper, ink) && ! near (p, paper, 40); };

        const auto inset = std::min (5, row.getWidth() / 20);
        const auto tickColumn = juce::Rectangle<int> (row.getX() + 1 + inset, row.getY() + 1, 26, row.getHeight() - 2);
        const auto text = juce::Rectangle<int> (tickColumn.getRight(), row.getY() + 1, 80, row.getHeight() - 2);
        const auto arrowStrip =
            juce::Rectangle<int> (row.getRight() - 1 - inset - 12, row.getY() + 1, 12, row.getHeight() - 2);

        EXPECT_EQ (countOf (image, tickColumn, isRowInk) > 0, tickedAndArrow[i].first) << i;
        EXPECT_GT (countOf (image, text, isRowInk), 10) << i;
        EXPECT_EQ (countOf (image, arrowStrip, isRowInk) > 0, tickedAndArrow[i].second) << i;

        // Nothing but the ink on the entry's paper.
        EXPECT_EQ (countOf (image, row.reduced (1), [&] (juce::Colour p) { return ! isBlendOf (p, paper, ink); }), 0)
            << i;
    }

    EXPECT_LE (highlighted, 1);
}

// With no presets the framework's disabled "(no choices)" entry is drawn in
// full black: half-transparent black (the framework's own disabled look) over
// antique white could not come darker than a brightness of about 0.49.
TEST_F (PresetMenu, NoChoicesEntryIsDrawnInFullBlack)
{
    openEditor();

    auto& menu = openMenu();
    const auto image = render (menu);
    const auto entries = rows (menu);
    ASSERT_EQ (entries.size(), 1u);

    auto darkest = 1.0f;
    for (auto y = entries.front().getY(); y < entries.front().getBottom(); ++y)
        for (auto x = entries.front().getX(); x < entries.front().getRight(); ++x)
            darkest = std::min (darkest, image.getPixelAt (x, y).getBrightness());

    EXPECT_LT (darkest, 0.42f);
    EXPECT_GT (countOf (image, entries.front(), isInk), 30);
}
} // namespace
} // namespace zelk::test
