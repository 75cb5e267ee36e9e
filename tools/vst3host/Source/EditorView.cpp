#include "EditorView.h"

#include "HostError.h"
#include "WholeFile.h"

#if JUCE_LINUX || JUCE_BSD
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#elif JUCE_WINDOWS
#include <windows.h>
#endif

#include <cmath>
#include <memory>

namespace zelk::host
{
namespace
{
// The editor's design proportion, for turning a requested width into a size
// the plug-in will accept as it stands.
constexpr double designAspect = 641.0 / 1345.0;

#if JUCE_LINUX || JUCE_BSD
// The framework looks up the window-manager protocol atoms without creating
// them, once, when its window system starts (the plug-in's copy of it too).
// On a bare X server (Xvfb with no window manager) nobody has made them yet
// and the first window fails with BadAtom, so they are made here first, over
// a connection held open while editors are shown.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;

        for (const char* name :
             { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
               "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL",
               "_MOTIF_WM_HINTS", "_NET_FRAME_EXTENTS", "_NET_WM_NAME", "_NET_WM_ICON" })
            XInternAtom (display, name, False);

        XSync (display, False);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    Display* display;
};
#else
struct WindowManagerAtoms
{
};
#endif

// The plug-in's editor on the desktop, deleted (and so detached from the
// plug-in) before the plug-in goes.
class EditorOnDesktop
{
public:
    explicit EditorOnDesktop (juce::AudioPluginInstance& plugin)
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            fail ("no display to show the editor on (run under xvfb-run on a machine without one)");

        editor.reset (plugin.createEditorIfNeeded());
        if (editor == nullptr)
            fail ("the plug-in has no editor");

        editor->setName (plugin.getName());
        editor->setTopLeftPosition (0, 0);
        editor->setOpaque (true);
        // A titled window without a close button: it closes when its time is up.
        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        settle (400);
    }

    // The editor detaches the plug-in's view from its window before the
    // window goes: the other way round the plug-in would touch a window the
    // server has already destroyed along with its parent.
    ~EditorOnDesktop() = default;

    juce::AudioProcessorEditor& get() { return *editor; }

    // Runs the message loop, which also drives the plug-in's own timers and
    // repaints, for `milliseconds`.
    void settle (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (juce::Time::getMillisecondCounter() < end && editor->isOnDesktop())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

#if JUCE_LINUX || JUCE_BSD
// What the X server shows of a window, the plug-in's own window inside it
// included, read over a connection of our own.
juce::Image grabWindow (juce::ComponentPeer& peer, int width, int height)
{
    std::unique_ptr<Display, decltype (&XCloseDisplay)> display (XOpenDisplay (nullptr), &XCloseDisplay);
    if (display == nullptr)
        fail ("cannot connect to the X display to read the editor's pixels");

    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    XSync (display.get(), False);

    // XDestroyImage and XGetPixel are macros, so they are called by hand.
    const auto destroy = [] (XImage* i) { XDestroyImage (i); };
    std::unique_ptr<XImage, decltype (destroy)> shot (
        XGetImage (display.get(), window, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap),
        destroy);
    if (shot == nullptr)
        fail ("the X server gave no picture of the editor's window");

    juce::Image image (juce::Image::RGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = XGetPixel (shot.get(), x, y);
            const auto channel = [pixel] (unsigned long mask)
            {
                if (mask == 0)
                    return (juce::uint8) 0;
                int shift = 0;
                while (((mask >> shift) & 1u) == 0)
                    ++shift;
                const auto maximum = mask >> shift;
                return (juce::uint8) (((pixel & mask) >> shift) * 255u / maximum);
            };
            image.setPixelAt (
                x, y, juce::Colour (channel (shot->red_mask), channel (shot->green_mask), channel (shot->blue_mask)));
        }

    return image;
}
#elif JUCE_WINDOWS
// What the screen shows of the window's client area, the plug-in's own child
// window inside it included.
juce::Image grabWindow (juce::ComponentPeer& peer, int width, int height)
{
    POINT origin {};
    ClientToScreen ((HWND) peer.getNativeHandle(), &origin);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    const auto screen = GetDC (nullptr);
    const auto memory = CreateCompatibleDC (screen);
    void* bits = nullptr;
    const auto bitmap = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const auto previous = SelectObject (memory, bitmap);
    const auto copied = bitmap != nullptr && BitBlt (memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();

    juce::Image image (juce::Image::RGB, width, height, false);
    if (copied)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto* pixel =
                    static_cast<const juce::uint8*> (bits) + 4 * ((size_t) y * (size_t) width + (size_t) x);
                image.setPixelAt (x, y, juce::Colour (pixel[2], pixel[1], pixel[0]));
            }

    SelectObject (memory, previous);
    if (bitmap != nullptr)
        DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);

    if (! copied)
        fail ("the screen gave no picture of the editor's window");

    return image;
}
#else
juce::Image grabWindow (juce::ComponentPeer&, int, int)
{
    fail ("reading the editor's pixels from the screen is only built for X11 and Windows here");
}
#endif
} // namespace

std::shared_ptr<void> prepareDisplayForEditor() { return std::make_shared<WindowManagerAtoms>(); }

void writeEditorSnapshot (juce::AudioPluginInstance& plugin, const juce::File& file, int width, std::ostream& out)
{
    EditorOnDesktop window (plugin);
    auto& editor = window.get();

    if (width > 0)
    {
        // The plug-in's own limits and proportion decide the final size.
        editor.setSize (width, (int) std::lround (width / designAspect));
        window.settle (600);
    }
    else
    {
        window.settle (200);
    }

    auto* peer = editor.getPeer();
    if (peer == nullptr)
        fail ("the editor's window went away before it could be pictured");

    // The server only hands out pixels that are on its screen.
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (false);
    if (! screen.contains (editor.getScreenBounds()))
        fail ("the editor (" + juce::String (editor.getWidth()) + " x " + juce::String (editor.getHeight())
              + ") does not fit on the screen (" + juce::String (screen.getWidth()) + " x "
              + juce::String (screen.getHeight()) + "); give the X server a larger one, e.g. "
              + "xvfb-run -a -s \"-screen 0 1280x1400x24\"");

    const auto image = grabWindow (*peer, editor.getWidth(), editor.getHeight());

    juce::PNGImageFormat png;
    writeFileWhole (file, [&] (juce::OutputStream& stream) { return png.writeImageToStream (image, stream); });

    out << "wrote: " << file.getFullPathName() << " (editor " << editor.getWidth() << " x " << editor.getHeight()
        << ")\n";
}

void showEditor (juce::AudioPluginInstance& plugin, double seconds, std::ostream& out)
{
    EditorOnDesktop window (plugin);
    out << "showing the editor (" << window.get().getWidth() << " x " << window.get().getHeight() << ") for " << seconds
        << " s" << std::endl;
    window.settle ((int) std::lround (seconds * 1000.0));
}
} // namespace zelk::host
