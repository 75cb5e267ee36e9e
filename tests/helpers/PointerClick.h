#pragma once

// Clicks into a window of another program or module made by the X server
// itself (XTest): the pointer moves there first, so the window sees it
// arrive, hover, press and release as it would from a real mouse. A click
// that lands before the window takes input is lost, so it waits for the
// window's picture to stand still and clicks again while nothing changes
// (link zelk_x_clicks).
#include "XConnection.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelk::test
{
// A point to click on a window drawn on a design grid `gridWidth` units wide
// (scaled to the window's width when clicked), and the rectangle of the grid
// that shows the click.
struct GridClick
{
    double gridWidth;
    int x, y;
    int left, top, width, height;
};

// Lets time pass for whoever draws the window: a sleep when another process
// does, the editor's idle calls when this one does.
using PassTime = std::function<void (std::chrono::milliseconds)>;

// True for every pixel outside the target's rectangle, at the picture's scale.
inline std::vector<bool> outsideWatched (const WindowPicture& picture, const GridClick& target)
{
    const double scale = picture.width / target.gridWidth;
    const auto left = (int) (target.left * scale), right = (int) ((target.left + target.width) * scale);
    const auto top = (int) (target.top * scale), bottom = (int) ((target.top + target.height) * scale);
    std::vector<bool> ignored (picture.pixels.size(), true);
    for (int y = std::max (0, top); y < std::min (bottom, picture.height); ++y)
        for (int x = std::max (0, left); x < std::min (right, picture.width); ++x)
            ignored[(std::size_t) (y * picture.width + x)] = false;
    return ignored;
}

// The window's picture once the target's rectangle has stood still for half
// a second (elsewhere, meters and curves may keep moving); empty when it did
// not before `deadline`.
inline WindowPicture settledPicture (const XConnection& x, Window window, const GridClick& target,
                                     const PassTime& passTime, std::chrono::steady_clock::time_point deadline)
{
    auto last = x.picture (window);
    int unchanged = 0;
    while (std::chrono::steady_clock::now() < deadline)
    {
        passTime (std::chrono::milliseconds (100));
        auto now = x.picture (window);
        const bool same = ! now.pixels.empty() && now.width == last.width && now.height == last.height
                          && now.differingPixels (last, outsideWatched (now, target)) == 0;
        unchanged = same ? unchanged + 1 : 0;
        last = std::move (now);
        if (unchanged >= 5)
            return last;
    }
    return {};
}

namespace pointer_click_detail
{
// The target's point on the window's screen, at the picture's scale.
inline bool movePointer (const XConnection& x, Window window, const GridClick& target, const WindowPicture& picture)
{
    const double scale = picture.width / target.gridWidth;
    int rootX = 0, rootY = 0;
    Window child = 0;
    if (XTranslateCoordinates (x.native(), window, x.rootWindow(), (int) (target.x * scale), (int) (target.y * scale),
                               &rootX, &rootY, &child)
        == 0)
        return false;
    XTestFakeMotionEvent (x.native(), DefaultScreen (x.native()), rootX, rootY, CurrentTime);
    XSync (x.native(), False);
    return true;
}

inline void pressAndRelease (const XConnection& x)
{
    XTestFakeButtonEvent (x.native(), Button1, True, 50);
    XTestFakeButtonEvent (x.native(), Button1, False, 50);
    XSync (x.native(), False);
}
} // namespace pointer_click_detail

// Presses the left button at (fromX, fromY) of the window, moves the pointer
// by (dx, dy) with the button held and releases it there, letting time pass
// after each step for whoever draws the window to take it. False when the
// point could not be found on the screen.
inline bool dragInWindow (const XConnection& x, Window window, int fromX, int fromY, int dx, int dy,
                          const PassTime& passTime)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    if (XTranslateCoordinates (x.native(), window, x.rootWindow(), fromX, fromY, &rootX, &rootY, &child) == 0)
        return false;

    const auto screen = DefaultScreen (x.native());
    const auto step = [&] (const std::function<void()>& event)
    {
        event();
        XSync (x.native(), False);
        passTime (std::chrono::milliseconds (150));
    };
    step ([&] { XTestFakeMotionEvent (x.native(), screen, rootX, rootY, CurrentTime); });
    step ([&] { XTestFakeButtonEvent (x.native(), Button1, True, CurrentTime); });
    step ([&] { XTestFakeMotionEvent (x.native(), screen, rootX + dx, rootY + dy, CurrentTime); });
    step ([&] { XTestFakeButtonEvent (x.native(), Button1, False, CurrentTime); });
    return true;
}

// Clicks the target once its rectangle has stood still with the pointer over
// it (the hover drawn), and again whenever `patience` (a second unless given)
// passes without more than 40 of its pixels changing: at most five clicks,
// all of it over by `deadline` (give or take one picture). Empty when the
// rectangle changed, else what each click did. A click that steps through a
// list wants more patience than its slowest answer, or a second click steps
// on.
inline std::string clickUntilChanged (const XConnection& x, Window window, const GridClick& target,
                                      const PassTime& passTime, std::chrono::steady_clock::time_point deadline,
                                      std::chrono::milliseconds patience = std::chrono::seconds (1))
{
    using namespace pointer_click_detail;
    using Clock = std::chrono::steady_clock;
    std::string tried;
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        const auto placed = settledPicture (x, window, target, passTime, deadline);
        if (placed.pixels.empty())
            return tried + "the window never stood still to be clicked";
        if (! movePointer (x, window, target, placed))
            return tried + "the window's point could not be found on the screen";

        const auto settled = settledPicture (x, window, target, passTime, deadline);
        if (settled.pixels.empty())
            return tried + "the window never stood still under the pointer";
        if (settled.width != placed.width)
        {
            tried += "the window was resized under the pointer; ";
            continue;
        }

        const auto ignored = outsideWatched (settled, target);
        pressAndRelease (x);
        std::size_t mostChanged = 0;
        for (int i = 0; i < (int) (patience / std::chrono::milliseconds (100)) && Clock::now() < deadline; ++i)
        {
            passTime (std::chrono::milliseconds (100));
            const auto now = x.picture (window);
            if (now.width != settled.width || now.height != settled.height)
                continue;
            const auto changed = now.differingPixels (settled, ignored);
            if (changed > 40)
                return {};
            mostChanged = std::max (mostChanged, changed);
        }
        tried += "a click on the " + std::to_string (settled.width) + "x" + std::to_string (settled.height)
                 + " window changed " + std::to_string (mostChanged) + " pixels of the watched part; ";
    }
    return tried;
}
} // namespace zelk::test
