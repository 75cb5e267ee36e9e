#pragma once

// Bookkeeping shared by every host object: name, reference count, interface
// lookup, and the call log entry that nearly every operation makes.

#include "AAX_Errors.h"
#include "ACF/acfunknown.h"
#include "CallLog.h"

#include <string>

namespace aaxhost
{
class TestHost;

class HostObject
{
public:
    HostObject (TestHost& host, std::string name);
    virtual ~HostObject();

    HostObject (const HostObject&) = delete;
    HostObject& operator= (const HostObject&) = delete;

    const std::string& name() const noexcept { return objectName; }
    int references() const noexcept { return refCount; }

    // The interface pointer for `iid`, or null when the object has no such interface.
    virtual void* interfaceFor (const acfIID& iid) = 0;

protected:
    acfRESULT query (const acfIID& iid, void** out);
    acfUInt32 addRef();
    acfUInt32 release();

    // Logs the call as "Name.Operation(arguments)".
    template <class... Args>
    void record (const char* operation, const Args&... args) const
    {
        log (objectName + "." + operation + "(" + logformat::arguments (args...) + ")");
    }

    // Logs the call and answers success: what most host operations do.
    template <class... Args>
    AAX_Result succeed (const char* operation, const Args&... args) const
    {
        record (operation, args...);
        return AAX_SUCCESS;
    }

    TestHost& host;

private:
    void log (std::string call) const;

    std::string objectName;
    int refCount = 0;
};

// The IACFUnknown operations of a host object, through its HostObject part.
#define AAXHOST_UNKNOWN                                                                                                \
    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override { return query (iid, out); }   \
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return addRef(); }                                                 \
    acfUInt32 ACFMETHODCALLTYPE Release() override { return release(); }
} // namespace aaxhost
