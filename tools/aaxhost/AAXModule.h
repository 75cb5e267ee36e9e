/*
 * Wraps one loaded AAX module: the constructor opens the library and fills the seven public
 * function pointers, which callers call directly, while isLoaded and error tell whether the
 * library and every export were found, and why not. The library stays open for the object's
 * lifetime, so the pointers are valid only while it lives.
 */
#pragma once

// Loads an AAX module (a shared library) and reaches its seven ACF exports.

#include "ACF/acfunknown.h"

#include <string>

namespace aaxhost
{
class AAXModule
{
public:
    using StartupFn = ACFRESULT (ACFMETHODCALLTYPE*) (IACFUnknown*);
    using ShutdownFn = ACFRESULT (ACFMETHODCALLTYPE*) (IACFUnknown*);
    using CanUnloadNowFn = ACFRESULT (ACFMETHODCALLTYPE*) (IACFUnknown*);
    using RegisterPluginFn = ACFRESULT (ACFMETHODCALLTYPE*) (IACFUnknown*, IACFPluginDefinition**);
    using RegisterComponentFn = ACFRESULT (ACFMETHODCALLTYPE*) (IACFUnknown*, acfUInt32, IACFComponentDefinition**);
    using GetClassFactoryFn = ACFRESULT (ACFMETHODCALLTYPE*) (IACFUnknown*, const acfCLSID&, const acfIID&, void**);
    using GetSDKVersionFn = ACFRESULT (ACFMETHODCALLTYPE*) (acfUInt64*);

    // Loads the module; isLoaded() tells whether it worked, error() why not.
    explicit AAXModule (const std::string& path);
    ~AAXModule();

    AAXModule (const AAXModule&) = delete;
    AAXModule& operator= (const AAXModule&) = delete;

    // True only with both a handle and all seven exports, so a module lacking a single export
    // counts as not loaded.
    bool isLoaded() const noexcept { return handle != nullptr && hasAllExports(); }
    const std::string& error() const noexcept { return lastError; }

    StartupFn startup = nullptr;
    ShutdownFn shutdown = nullptr;
    CanUnloadNowFn canUnloadNow = nullptr;
    RegisterPluginFn registerPlugin = nullptr;
    RegisterComponentFn registerComponent = nullptr;
    GetClassFactoryFn getClassFactory = nullptr;
    GetSDKVersionFn getSDKVersion = nullptr;

private:
    bool hasAllExports() const noexcept;
    void* symbol (const char* name);

    void* handle = nullptr;
    std::string lastError;
};
} // namespace aaxhost
