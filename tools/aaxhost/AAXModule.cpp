/*
 * Opens a shared library with LoadLibraryA on Windows or dlopen elsewhere, looks up seven ACF
 * entry points by name into AAXModule's public function pointers, and closes the library when the
 * object is destroyed. Failures are recorded in lastError rather than thrown. A failed load leaves
 * every pointer null, and each export not found adds "missing export NAME" to the text, joined by
 * "; ". Callers check isLoaded before calling through any pointer.
 */
#include "AAXModule.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace aaxhost
{
namespace
{
// Returns null on failure, with the reason in error: dlerror's message, or GetLastError's code as
// a number on Windows. RTLD_NOW resolves every undefined symbol at load, so a missing dependency
// fails here rather than at the first call, and RTLD_LOCAL keeps the module's symbols from
// resolving later libraries.
void* openLibrary (const std::string& path, std::string& error)
{
#if defined(_WIN32)
    void* handle = reinterpret_cast<void*> (LoadLibraryA (path.c_str()));
    if (handle == nullptr)
        error = "LoadLibrary failed with " + std::to_string (GetLastError());
#else
    void* handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        error = dlerror();
#endif
    return handle;
}

void* findSymbol (void* handle, const char* name)
{
#if defined(_WIN32)
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name));
#else
    return dlsym (handle, name);
#endif
}

void closeLibrary (void* handle)
{
#if defined(_WIN32)
    FreeLibrary (static_cast<HMODULE> (handle));
#else
    dlclose (handle);
#endif
}

// Standard C++ does not directly allow a cast from an object pointer to a function pointer, so the
// address's bytes are copied into the function pointer instead; the static_assert stops the build
// where the two sizes differ.
template <class Fn>
Fn asFunction (void* address)
{
    Fn fn = nullptr;
    static_assert (sizeof (fn) == sizeof (address), "function and object pointers have the same size");
    std::memcpy (&fn, &address, sizeof (fn));
    return fn;
}
} // namespace

AAXModule::AAXModule (const std::string& path)
{
    // openLibrary writes any load error straight into lastError, so error() reports it without
    // further work.
    handle = openLibrary (path, lastError);
    if (handle == nullptr)
        return;

    // All seven lookups run even after one fails, so lastError names every missing export rather
    // than only the first.
    startup = asFunction<StartupFn> (symbol ("ACFStartup"));
    shutdown = asFunction<ShutdownFn> (symbol ("ACFShutdown"));
    canUnloadNow = asFunction<CanUnloadNowFn> (symbol ("ACFCanUnloadNow"));
    registerPlugin = asFunction<RegisterPluginFn> (symbol ("ACFRegisterPlugin"));
    registerComponent = asFunction<RegisterComponentFn> (symbol ("ACFRegisterComponent"));
    getClassFactory = asFunction<GetClassFactoryFn> (symbol ("ACFGetClassFactory"));
    getSDKVersion = asFunction<GetSDKVersionFn> (symbol ("ACFGetSDKVersion"));
}

// Copying is deleted, so the handle is closed exactly once, and not at all when the load failed.
AAXModule::~AAXModule()
{
    if (handle != nullptr)
        closeLibrary (handle);
}

// Only called once a handle exists. For example, with ACFShutdown and ACFGetSDKVersion both
// absent, lastError becomes "missing export ACFShutdown; missing export ACFGetSDKVersion".
void* AAXModule::symbol (const char* name)
{
    void* address = findSymbol (handle, name);
    if (address == nullptr)
        lastError += std::string (lastError.empty() ? "" : "; ") + "missing export " + name;
    return address;
}

bool AAXModule::hasAllExports() const noexcept
{
    return startup != nullptr && shutdown != nullptr && canUnloadNow != nullptr && registerPlugin != nullptr
           && registerComponent != nullptr && getClassFactory != nullptr && getSDKVersion != nullptr;
}
} // namespace aaxhost
