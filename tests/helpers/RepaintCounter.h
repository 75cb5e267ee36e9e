#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <vector>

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
        component.setCachedComponentImage (new Counting (component, times));
        reset(); // installing it asked for one repaint
    }

    ~RepaintCounter() { component.setCachedComponentImage (nullptr); }

    int repaints() const noexcept { return (int) times->size(); }
    void reset() noexcept { times->clear(); }

    /** The median time between the repaints asked for so far, in
        milliseconds. A timer whose tick reaches the message thread late
        ticks early the next time (JUCE counts the wait against the next
        period), so single intervals and their sum both jitter under load;
        the median stays at the timer's period. */
    double medianInterval() const
    {
        std::vector<double> intervals;
        for (size_t i = 1; i < times->size(); ++i)
            intervals.push_back ((*times)[i] - (*times)[i - 1]);
        if (intervals.empty())
            return 0.0;
        const auto middle = intervals.begin() + (std::ptrdiff_t) (intervals.size() / 2);
        std::nth_element (intervals.begin(), middle, intervals.end());
        return *middle;
    }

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
        Counting (juce::Component& c, std::shared_ptr<std::vector<double>> t) : owner (c), times (std::move (t)) {}
        void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
        bool invalidateAll() override { return note(); }
        bool invalidate (const juce::Rectangle<int>&) override { return note(); }
        void releaseResources() override {}

        bool note()
        {
            times->push_back (juce::Time::getMillisecondCounterHiRes());
            return true;
        }

        juce::Component& owner;
        std::shared_ptr<std::vector<double>> times;
    };

    juce::Component& component;
    std::shared_ptr<std::vector<double>> times = std::make_shared<std::vector<double>>();

    JUCE_DECLARE_NON_COPYABLE (RepaintCounter)
};
} // namespace zelk::test
