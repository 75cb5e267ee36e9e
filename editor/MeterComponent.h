#pragma once

#include "FilmStrip.h"

#include <atomic>

// The two-channel output level meter: two film-strip bars over the
// processor's left and right peak levels (linear, 1 = full scale).
class MeterComponent : public juce::Component
{
public:
    static constexpr int frameCount = 36;

    MeterComponent (const std::atomic<float>& leftLevel, const std::atomic<float>& rightLevel);

    void resized() override;

    FilmStripComponent leftBar;
    FilmStripComponent rightBar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterComponent)
};
