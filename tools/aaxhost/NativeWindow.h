#pragma once

// A top-level native window for an editor to attach to, as a host's plug-in
// window: an X11 window on Linux, a Win32 window on Windows. Where neither
// is to be had, the window is simply not open.

#include <cstdint>
#include <memory>
#include <string>

namespace aaxhost
{
class NativeWindow
{
public:
    NativeWindow (int width, int height, const std::string& title);
    ~NativeWindow();

    NativeWindow (const NativeWindow&) = delete;
    NativeWindow& operator= (const NativeWindow&) = delete;

    bool isOpen() const noexcept;
    // The platform's handle as an editor takes it (an X11 Window id, an HWND).
    void* handle() const noexcept;
    std::uintptr_t id() const noexcept;

    // Follows the size the editor asks for.
    void resize (int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace aaxhost
