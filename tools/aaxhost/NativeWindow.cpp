/*
 * Opens a plain top-level window for an editor to attach to: Win32 when _WIN32 is defined, X11
 * when AAXHOST_HAS_X11 is set, and otherwise a stub that never opens. Each branch defines its own
 * Impl, constructor, destructor, isOpen, id and resize, while handle is shared and only
 * reinterprets id. Every branch clamps width and height to at least 1 pixel, and a failed open
 * leaves isOpen false instead of throwing.
 */
#include "NativeWindow.h"

#if defined(_WIN32)
#include <windows.h>
#elif AAXHOST_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include <algorithm>

namespace aaxhost
{
#if defined(_WIN32)
struct NativeWindow::Impl
{
    HWND window = nullptr;
};

NativeWindow::NativeWindow (int width, int height, const std::string& title) : impl (std::make_unique<Impl>())
{
    // A null module name gives the handle of the running executable, which owns the window class.
    const auto instance = GetModuleHandleW (nullptr);
    const wchar_t* className = L"ZelkAAXTestHostWindow";

    WNDCLASSW windowClass {};
    // DefWindowProcW handles every message, so the window has only default behaviour.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    RegisterClassW (&windowClass); // a second registration fails harmlessly

    // Widens each byte to one wchar_t, so only ASCII titles come out as written.
    const std::wstring wideTitle (title.begin(), title.end());
    // A failed CreateWindowExW leaves window null, which isOpen then reports.
    impl->window =
        CreateWindowExW (0, className, wideTitle.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                         CW_USEDEFAULT, std::max (1, width), std::max (1, height), nullptr, nullptr, instance, nullptr);
}

NativeWindow::~NativeWindow()
{
    // Only a created window is destroyed; the class stays registered.
    if (impl->window != nullptr)
        DestroyWindow (impl->window);
}

bool NativeWindow::isOpen() const noexcept { return impl->window != nullptr; }

std::uintptr_t NativeWindow::id() const noexcept { return reinterpret_cast<std::uintptr_t> (impl->window); }

void NativeWindow::resize (int width, int height)
{
    if (isOpen())
        SetWindowPos (impl->window, nullptr, 0, 0, std::max (1, width), std::max (1, height),
                      SWP_NOMOVE | SWP_NOZORDER);
}
#elif AAXHOST_HAS_X11
struct NativeWindow::Impl
{
    Display* display = nullptr;
    Window window = 0;
};

NativeWindow::NativeWindow (int width, int height, const std::string& title) : impl (std::make_unique<Impl>())
{
    // A null display name takes the DISPLAY environment variable; with no server the window stays
    // 0 and isOpen is false.
    impl->display = XOpenDisplay (nullptr);
    if (impl->display == nullptr)
        return;

    const auto screen = DefaultScreen (impl->display);
    // Placed at 0,0 on the default screen's root with no border and a black background.
    impl->window = XCreateSimpleWindow (impl->display, RootWindow (impl->display, screen), 0, 0,
                                        (unsigned) std::max (1, width), (unsigned) std::max (1, height), 0,
                                        BlackPixel (impl->display, screen), BlackPixel (impl->display, screen));
    XStoreName (impl->display, impl->window, title.c_str());

    // What a host's plug-in window carries for the window manager. On a bare
    // X server (Xvfb without a window manager) this is also what first makes
    // these atoms exist, which an attaching editor looks up but does not create.
    Atom protocols[] = { XInternAtom (impl->display, "WM_DELETE_WINDOW", False),
                         XInternAtom (impl->display, "WM_TAKE_FOCUS", False),
                         XInternAtom (impl->display, "_NET_WM_PING", False) };
    // The count 3 is the number of atoms in protocols.
    XSetWMProtocols (impl->display, impl->window, protocols, 3);
    Atom normal = XInternAtom (impl->display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    XChangeProperty (impl->display, impl->window, XInternAtom (impl->display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                     32, PropModeReplace, reinterpret_cast<unsigned char*> (&normal), 1);
    // These calls only make the atoms exist on the server; their values are not used here.
    XInternAtom (impl->display, "WM_STATE", False);
    XInternAtom (impl->display, "WM_CHANGE_STATE", False);
    XInternAtom (impl->display, "_NET_WM_STATE", False);
    XInternAtom (impl->display, "_NET_WM_STATE_HIDDEN", False);

    // Mapped before the sync below, so the editor finds a visible window.
    XMapWindow (impl->display, impl->window);
    // The editor attaches through a connection of its own: the window must
    // exist on the server before it is handed over.
    XSync (impl->display, False);
}

NativeWindow::~NativeWindow()
{
    // A null display means the constructor could not connect, so nothing was created.
    if (impl->display == nullptr)
        return;
    if (impl->window != 0)
        XDestroyWindow (impl->display, impl->window);
    // The window is destroyed before the connection that owns it is closed.
    XCloseDisplay (impl->display);
}

// Open means a window was created, not just that the display connected.
bool NativeWindow::isOpen() const noexcept { return impl->window != 0; }

std::uintptr_t NativeWindow::id() const noexcept { return (std::uintptr_t) impl->window; }

void NativeWindow::resize (int width, int height)
{
    if (! isOpen())
        return;
    // Synced so the new size is on the server before the editor, on its own connection, reads it.
    XResizeWindow (impl->display, impl->window, (unsigned) std::max (1, width), (unsigned) std::max (1, height));
    XSync (impl->display, False);
}
#else
struct NativeWindow::Impl
{
};

// The stub keeps the same interface: no window, id 0, resize ignored.
NativeWindow::NativeWindow (int, int, const std::string&) : impl (std::make_unique<Impl>()) {}
NativeWindow::~NativeWindow() = default;
bool NativeWindow::isOpen() const noexcept { return false; }
std::uintptr_t NativeWindow::id() const noexcept { return 0; }
void NativeWindow::resize (int, int) {}
#endif

// On Windows this round-trips the HWND; on X11 it carries the Window id as a pointer value, not an
// address.
void* NativeWindow::handle() const noexcept { return reinterpret_cast<void*> (id()); }
} // namespace aaxhost
