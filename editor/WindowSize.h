#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The sizes the editor's window may have: the design grid's proportion,
// 641 : 1345, within 213 x 448 and 641 x 1345. Whole pixels can't hold the
// proportion exactly, so a size keeps it when its width is within a pixel of
// the width its height gives; JUCE's corner resizer and a VST3 host's
// checkSizeConstraint round either way, and every size they give keeps it.
namespace WindowSize
{
constexpr int gridWidth = 641, gridHeight = 1345;
constexpr int minimumWidth = 213, minimumHeight = 448;

// The default when nothing is stored: 0.55 of the grid, truncated (352 x 739).
constexpr double defaultRatio = 0.55;

// True when `size` lies within the limits and its width is less than `slack`
// pixels from the width its height gives.
bool keepsProportion (juce::Point<int> size, double slack = 1.0);

// How far a size the editor is given may stray from the proportion and still
// be taken as it is, with the host's content scale on the editor. Without a
// scale it is the pixel of rounding. Under a scale the host's pixels are
// rounded up once more into the editor's, on the way there and back, which
// may move either side by a pixel more than that.
double slackUnderScale (float scale);

// The size in proportion that a host's area out of proportion holds: its
// height decides where it is wider than the picture, its width where it is
// taller, each rounded as JUCE's constrainer rounds it. The limits win over
// the area, so an area below them gives the smallest size.
juce::Point<int> inProportionWithin (juce::Point<int> area);

// The size the window opens at, from the stored scale (width / 641) and the
// stored height. A height that doesn't keep the proportion with the width,
// or none (a file an earlier version wrote), gives way to the height the
// width gives, as the corner resizer gives it.
juce::Point<int> atOpening (double ratio, std::optional<int> storedHeight);
} // namespace WindowSize
