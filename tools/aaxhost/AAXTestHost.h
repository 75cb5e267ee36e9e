#pragma once

// A stand-in AAX host: the host's side of every interface the AAX library
// calls; this is its core, which makes the host objects and keeps them. Every call it receives is recorded; any
// interface ID can be refused and any class can fail to be made, to drive the library's null results.

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "CallLog.h"
#include "HostObject.h"
#include "PropertyMapObject.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace aaxhost
{
class AutomationObject;
class ControllerObject;
class HostUnknownObject;
class TransportObject;
class ViewContainerObject;

// Host settings that tests change before driving the library.
struct HostOptions
{
    // Interface IDs that no host object answers.
    std::set<acfUID> refusedInterfaces;
    // Class IDs whose creation fails.
    std::set<acfUID> failingClasses;
    // The host answers the factory query with success and a null factory.
    bool nullFactory = false;
    // Results the host's descriptors give.
    AAX_Result addProcessProcResult = AAX_SUCCESS;
    AAX_CSelector nextProcID = 101;
    // Result of RemoveProperty on every host map (0: each map's own removeResult).
    AAX_Result removePropertyResult = AAX_SUCCESS;
    // Property IDs that host maps refuse to add (AAX_ERROR_PROPERTY_UNDEFINED, nothing kept).
    std::set<std::int32_t> refusedProperties;
    // Result of the host's Trace operation.
    AAX_Result traceResult = AAX_SUCCESS;
    // Result with which the collection answers the plug-in definition query; a
    // failing result still hands the interface back, as a careless host might.
    acfRESULT definitionQueryResult = ACF_OK;
    // Stem-format feature: its support level and the stem formats it supports.
    AAX_ESupportLevel stemFormatSupport = AAX_eSupportLevel_ByProperty;
    std::set<std::int32_t> supportedStemFormats { AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo };
    // The transport's frame rate.
    AAX_EFrameRate frameRate = AAX_eFrameRate_25Frame;
};

class TestHost
{
public:
    TestHost();
    ~TestHost();

    TestHost (const TestHost&) = delete;
    TestHost& operator= (const TestHost&) = delete;

    HostOptions options;

    // The host unknown handed to the module: answers the component factory,
    // the instance services and the description host.
    IACFUnknown* unknown() noexcept;

    // Every call received, in order, as "Object.Operation(arguments)".
    const CallLog& log() const noexcept { return callLog; }
    const std::vector<std::string>& calls() const noexcept { return callLog.calls(); }
    std::vector<std::string> callsOf (const std::string& objectPrefix) const { return callLog.callsOf (objectPrefix); }
    std::vector<std::string> callsTo (const std::string& operation) const { return callLog.callsTo (operation); }
    void clearCalls() { callLog.clear(); }

    const std::vector<Trace>& traces() const noexcept { return callLog.traces(); }
    const std::vector<Assertion>& assertions() const noexcept { return callLog.assertions(); }

    // Sum of references that the module still holds on host objects.
    int outstandingReferences() const;
    // Objects that still hold references, as "Name=count".
    std::vector<std::string> referencedObjects() const;

    // Lookup by name.
    HostObject* find (const std::string& name) const;
    PropertyMapObject* findPropertyMap (const std::string& name) const;

    // Name of the host object behind an interface pointer ("null" / "foreign").
    std::string describe (IACFUnknown* iface) const;

    // A fresh set of the host objects that serve one instance: its
    // controller, automation delegate, transport and view container, and the
    // unknown that it is initialised with, which hands them out.
    struct InstanceServices
    {
        ControllerObject* controller = nullptr;
        AutomationObject* automation = nullptr;
        TransportObject* transport = nullptr;
        ViewContainerObject* viewContainer = nullptr;
        HostUnknownObject* unknown = nullptr;
    };
    InstanceServices makeInstanceServices();

    // The instance service objects, to pass to wrappers directly.
    IACFUnknown* viewContainer() noexcept;
    IACFUnknown* pageTable();

    // Used by the host objects.
    void record (std::string call) { callLog.record (std::move (call)); }
    void recordTrace (std::int32_t priority, const char* text) { callLog.recordTrace (priority, text); }
    void recordAssertion (const char* file, std::int32_t line, const char* condition, std::int32_t flags)
    {
        callLog.recordAssertion (file, line, condition, flags);
    }
    bool refuses (const acfIID& iid) const { return options.refusedInterfaces.count (iid) != 0; }
    acfRESULT createInstance (const acfCLSID& clsid, const acfIID& iid, void** out);
    PropertyMapObject& stemFormatProperties() noexcept { return *stemProperties; }

private:
    template <class T, class... Args>
    T* make (Args&&... args);
    std::string nextName (const std::string& kind);

    std::vector<std::unique_ptr<HostObject>> objects;
    CallLog callLog;
    int serial = 0;

    HostObject* hostUnknown = nullptr;
    HostObject* factoryObject = nullptr;
    PropertyMapObject* stemProperties = nullptr;
    HostObject* viewContainerObject = nullptr;
};
} // namespace aaxhost
