#include "WindowSize.h"

#include <cmath>

namespace WindowSize
{
namespace
{
// Width over height, as the editor's bounds constrainer holds it.
constexpr double aspect = (double) gridWidth / (double) gridHeight;

// The editor stores its width over 641 in single precision, which for many
// widths multiplies back to just under the whole width (300 gives
// 299.99998...). A scale that close to a whole width is that width. Any other
// scale (the first opening's 0.55, one typed by hand) is truncated as it
// always was.
constexpr double storedWidthTolerance = 1.0e-3;

// The size for a stored scale alone. A damaged or hand-edited value opens
// the window at the nearest size inside the limits rather than a broken one.
juce::Point<int> sizeForRatio (double ratio)
{
    if (! std::isfinite (ratio))
        ratio = defaultRatio;

    const double exactWidth = ratio * gridWidth;
    const double nearestWidth = std::round (exactWidth);
    const bool isStoredWidth = std::abs (exactWidth - nearestWidth) < storedWidthTolerance;

    // A stored width opens with the height the corner resizer gives that
    // width when the width leads.
    const double w = isStoredWidth ? nearestWidth : exactWidth;
    const double h = isStoredWidth ? (double) juce::roundToInt (nearestWidth / aspect) : gridHeight * ratio;

    if (w < minimumWidth || h < minimumHeight)
        return { minimumWidth, minimumHeight };
    if (w >= gridWidth + 1 || h >= gridHeight + 1)
        return { gridWidth, gridHeight };

    return { (int) w, (int) h };
}
} // namespace

bool keepsProportion (juce::Point<int> size, double slack)
{
    if (size.x < minimumWidth || size.y < minimumHeight || size.x > gridWidth || size.y > gridHeight)
        return false;

    // |width - height x 641 / 1345| < slack, without the division.
    return std::abs ((double) size.x * gridHeight - (double) size.y * gridWidth) < slack * gridHeight;
}

double slackUnderScale (float scale)
{
    if (juce::approximatelyEqual (scale, 1.0f) || ! (scale > 0.0f))
        return 1.0;

    return 2.0 + 1.0 / (double) scale;
}

juce::Point<int> inProportionWithin (juce::Point<int> area)
{
    const auto w = juce::jlimit (minimumWidth, gridWidth, area.x);
    const auto h = juce::jlimit (minimumHeight, gridHeight, area.y);

    if (keepsProportion ({ w, h }))
        return { w, h };

    if ((long long) w * gridHeight > (long long) h * gridWidth)
        return { juce::roundToInt (h * aspect), h };

    return { w, juce::jmax (minimumHeight, juce::roundToInt (w / aspect)) };
}

juce::Point<int> atOpening (double ratio, std::optional<int> storedHeight)
{
    const auto size = sizeForRatio (ratio);

    if (storedHeight.has_value() && keepsProportion ({ size.x, *storedHeight }))
        return { size.x, *storedHeight };

    return size;
}
} // namespace WindowSize
