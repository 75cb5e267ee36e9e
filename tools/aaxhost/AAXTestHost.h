#pragma once

// A stand-in AAX host: the host's side of every interface the AAX library
// calls. Every call it receives is recorded; any interface ID can be refused
// and any class can fail to be made, to drive the library's null results.

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IACFDescription.h"
#include "AAX_IACFHostServices.h"
#include "AAX_IACFPageTable.h"
#include "AAX_IACFTransport.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_UIDs.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace aaxhost
{
class TestHost;

// Readable name of a known interface or class ID ("{...}" for unknown ones).
std::string idName (const acfUID& id);

// Bookkeeping shared by every host object: name, reference count, interface lookup.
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

    TestHost& host;

private:
    std::string objectName;
    int refCount = 0;
};

struct Trace
{
    std::int32_t priority;
    std::string text;
};

struct Assertion
{
    std::string file;
    std::int32_t line;
    std::string condition;
    std::int32_t flags;
};

// A host property map; also used for the stem-format feature's properties.
class PropertyMapObject final : public HostObject, public AAX_IACFPropertyMap_V3
{
public:
    PropertyMapObject (TestHost& h, std::string n) : HostObject (h, std::move (n)) {}

    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override { return query (iid, out); }
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return addRef(); }
    acfUInt32 ACFMETHODCALLTYPE Release() override { return release(); }
    void* interfaceFor (const acfIID& iid) override;

    AAX_CBoolean GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override;
    AAX_Result AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue) override;
    AAX_Result RemoveProperty (AAX_EProperty inProperty) override;
    AAX_Result AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad* inPluginIDs,
                                       std::uint32_t inNumPluginIDs) override;
    AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad** outPluginIDs,
                                         std::uint32_t* outNumPluginIDs) const override;
    AAX_CBoolean GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const override;
    AAX_Result AddPointerProperty (AAX_EProperty inProperty, const void* inValue) override;

    std::map<std::int32_t, AAX_CPropertyValue> values;
    std::map<std::int32_t, const void*> pointers;
    AAX_Result removeResult = AAX_SUCCESS;
};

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
    // The transport's answers.
    double tempo = 120.0;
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
    const std::vector<std::string>& calls() const noexcept { return callLog; }
    std::vector<std::string> callsOf (const std::string& objectPrefix) const;
    std::vector<std::string> callsTo (const std::string& operation) const;
    void clearCalls() { callLog.clear(); }

    const std::vector<Trace>& traces() const noexcept { return traceLog; }
    const std::vector<Assertion>& assertions() const noexcept { return assertionLog; }

    // Sum of references that the module still holds on host objects.
    int outstandingReferences() const;
    // Objects that still hold references, as "Name=count".
    std::vector<std::string> referencedObjects() const;

    // Lookup by name.
    HostObject* find (const std::string& name) const;
    PropertyMapObject* findPropertyMap (const std::string& name) const;

    // Name of the host object behind an interface pointer ("null" / "foreign").
    std::string describe (IACFUnknown* iface) const;

    // The instance service objects, to pass to wrappers directly.
    IACFUnknown* viewContainer() noexcept;
    IACFUnknown* pageTable();

    // Used by the host objects.
    void record (std::string call);
    void recordTrace (std::int32_t priority, const char* text);
    void recordAssertion (const char* file, std::int32_t line, const char* condition, std::int32_t flags);
    bool refuses (const acfIID& iid) const { return options.refusedInterfaces.count (iid) != 0; }
    acfRESULT createInstance (const acfCLSID& clsid, const acfIID& iid, void** out);
    PropertyMapObject& stemFormatProperties() noexcept { return *stemProperties; }

private:
    template <class T, class... Args>
    T* make (Args&&... args);
    std::string nextName (const std::string& kind);

    std::vector<std::unique_ptr<HostObject>> objects;
    std::vector<std::string> callLog;
    std::vector<Trace> traceLog;
    std::vector<Assertion> assertionLog;
    int serial = 0;

    HostObject* hostUnknown = nullptr;
    PropertyMapObject* stemProperties = nullptr;
    HostObject* viewContainerObject = nullptr;
};
} // namespace aaxhost
