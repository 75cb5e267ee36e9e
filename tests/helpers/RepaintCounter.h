#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zelk::test
{
// Counts the repaints a visible component asks for, without a window: it
// stands in as the component's cached image, which hears of every repaint
// first. The component still paints itself, uncached, wherever it is drawn.
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& componentToWatch) : component (componentToWatch)
    {
        component.setCachedComponentImage (new Counting (component, count));
        reset(); // installing it asked for one repaint
    }

    ~RepaintCounter() { component.setCachedComponentImage (nullptr); }

    int repaints() const noexcept { return *count; }
    void reset() noexcept { *count = 0; }

    /** Runs the message loop until the component has asked for `wanted`
        repaints in all, or the time is up; false when it is. */
    bool waitFor (int wanted, int milliseconds) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (repaints() < wanted)
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }
        return true;
    }

private:
    struct Counting : juce::CachedComponentImage
    {
        Counting (juce::Component& c, std::shared_ptr<int> n) : owner (c), count (std::move (n)) {}
        void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
        bool invalidateAll() override { return note(); }
        bool invalidate (const juce::Rectangle<int>&) override { return note(); }
        void releaseResources() override {}

        bool note()
        {
            ++*count;
            return true;
        }

        juce::Component& owner;
        std::shared_ptr<int> count;
    };

    juce::Component& component;
    std::shared_ptr<int> count = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE (RepaintCounter)
};
} // namespace zelk::test
