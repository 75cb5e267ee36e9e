#pragma once

// A connection to an X server (a test's private one, see VirtualDisplay):
// finds windows and pictures them, for tests of editors shown by another
// program or module (link zelk_x_windows; PointerClick.h clicks into them).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zelk::test
{
// The pixels of a window as the X server shows them, children included.
struct WindowPicture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;

    bool operator== (const WindowPicture& other) const { return pixels == other.pixels; }

    std::size_t distinctColours() const { return std::set<unsigned long> (pixels.begin(), pixels.end()).size(); }

    // Pixels that differ from `other` by more than `tolerance` in a colour
    // channel, leaving out those marked in `ignored`.
    std::size_t differingPixels (const WindowPicture& other, const std::vector<bool>& ignored, int tolerance = 0) const
    {
        if (other.pixels.size() != pixels.size() || ignored.size() != pixels.size())
            return pixels.size();
        const auto differs = [tolerance] (unsigned long a, unsigned long b)
        {
            for (const int shift : { 0, 8, 16 })
            {
                const auto channelA = (int) ((a >> shift) & 0xffu), channelB = (int) ((b >> shift) & 0xffu);
                if (channelA - channelB > tolerance || channelB - channelA > tolerance)
                    return true;
            }
            return false;
        };
        std::size_t count = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            count += ! ignored[i] && pixels[i] != other.pixels[i] && differs (pixels[i], other.pixels[i]) ? 1 : 0;
        return count;
    }
};

class XConnection
{
public:
    // The windows looked at belong to other programs, which may close them
    // between two calls: a call on a window that has gone fails (and this
    // class reports it as such) rather than ending the test program, as
    // Xlib's own error handler would.
    explicit XConnection (const std::string& name)
        : display (XOpenDisplay (name.c_str())), previousHandler (XSetErrorHandler (&ignoreError))
    {
    }
    ~XConnection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
        XSetErrorHandler (previousHandler);
    }
    XConnection (const XConnection&) = delete;
    XConnection& operator= (const XConnection&) = delete;

    bool isOpen() const { return display != nullptr; }

    // The connection itself, for calls this class doesn't wrap.
    Display* native() const { return display; }

    std::vector<Window> children (Window window) const
    {
        Window root = 0, parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree (display, window, &root, &parent, &list, &count) == 0)
            return result;
        result.assign (list, list + count);
        if (list != nullptr)
            XFree (list);
        return result;
    }

    Window rootWindow() const { return DefaultRootWindow (display); }

    // Every window below `window` that the server shows, deepest last.
    std::vector<Window> shownDescendants (Window window) const
    {
        std::vector<Window> result;
        for (const auto child : children (window))
        {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes (display, child, &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            result.push_back (child);
            const auto below = shownDescendants (child);
            result.insert (result.end(), below.begin(), below.end());
        }
        return result;
    }

    std::pair<int, int> size (Window window) const
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes (display, window, &attributes) == 0)
            return { 0, 0 };
        return { attributes.width, attributes.height };
    }

    WindowPicture picture (Window window, int width, int height) const
    {
        WindowPicture result;
        XSync (display, False);
        XImage* image =
            XGetImage (display, window, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return result;
        result.width = width;
        result.height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                result.pixels.push_back (XGetPixel (image, x, y));
        XDestroyImage (image);
        return result;
    }

    // The window's picture at the size it has now (empty while it can't be
    // pictured).
    WindowPicture picture (Window window) const
    {
        const auto [width, height] = size (window);
        return width > 0 && height > 0 ? picture (window, width, height) : WindowPicture {};
    }

private:
    static int ignoreError (Display*, XErrorEvent*) { return 0; }

    Display* display;
    XErrorHandler previousHandler;
};
} // namespace zelk::test
