/*
 * Implements the test host's object store and the reference counting shared by its host objects.
 * TestHost::make builds each host object with a back reference to the host and keeps it in objects
 * for the host's whole life, so no object is ever freed when its count drops; release only lowers
 * a counter that outstandingReferences and referencedObjects later read. Every query passes
 * through HostObject::query, which logs the call, applies the host's refused interface IDs and
 * then asks the object's interfaceFor. createInstance builds objects by class ID and hands them
 * out through that same query path.
 */
#include "AAXTestHost.h"

#include "ControllerObjects.h"
#include "DescriptionObjects.h"
#include "HostUnknownObject.h"
#include "InstanceServices.h"

namespace aaxhost
{
HostObject::HostObject (TestHost& h, std::string n) : host (h), objectName (std::move (n)) {}

HostObject::~HostObject() = default;

acfRESULT HostObject::query (const acfIID& iid, void** out)
{
    // The call is logged before any check, so a null out pointer or a refused ID still shows up in
    // the call log.
    log (objectName + ".QueryInterface(" + idName (iid) + ")");
    if (out == nullptr)
        return ACF_E_POINTER;
    *out = nullptr;
    // Refusal is checked before interfaceFor, so a refused ID fails on every object, even one that
    // implements it.
    if (host.refuses (iid))
        return ACF_E_NOINTERFACE;
    if (void* iface = interfaceFor (iid))
    {
        // A successful query takes a reference, which the module is expected to give back through
        // release.
        ++refCount;
        *out = iface;
        return ACF_OK;
    }
    return ACF_E_NOINTERFACE;
}

acfUInt32 HostObject::addRef() { return static_cast<acfUInt32> (++refCount); }

acfUInt32 HostObject::release()
{
    // A surplus release is logged instead of driving the count below zero, so the mistake shows in
    // the call log while that object still counts as holding no references.
    if (refCount <= 0)
    {
        log (objectName + ".Release() without a reference");
        return 0;
    }
    return static_cast<acfUInt32> (--refCount);
}

void HostObject::log (std::string call) const { host.record (std::move (call)); }

template <class T, class... Args>
T* TestHost::make (Args&&... args)
{
    // The unique_ptr stays in objects and entries are never removed, so the raw pointer returned
    // stays valid until the host is destroyed.
    auto object = std::make_unique<T> (*this, std::forward<Args> (args)...);
    T* raw = object.get();
    objects.push_back (std::move (object));
    return raw;
}

TestHost::TestHost()
{
    auto* factory = make<FactoryObject> ("Factory");
    auto* controller = make<ControllerObject> ("Controller");
    auto* transport = make<TransportObject> ("Transport");
    auto* automation = make<AutomationObject> ("AutomationDelegate");
    viewContainerObject = make<ViewContainerObject> ("ViewContainer");
    auto* feature = make<FeatureInfoObject> ("StemFormatFeature");
    stemProperties = make<PropertyMapObject> ("StemFormatProperties");

    // The feature object must already exist because the description host takes it by reference;
    // the view container and stem properties are kept in members but not handed out by the host
    // unknown.
    auto* description = make<DescriptionHostObject> ("DescriptionHost", *feature);
    hostUnknown = make<HostUnknownObject> (
        "Host", std::vector<HostObject*> { factory, controller, transport, automation, description });
    // Kept so that makeInstanceServices can give the same factory to every instance's unknown.
    factoryObject = factory;
}

TestHost::InstanceServices TestHost::makeInstanceServices()
{
    // Gives each instance its own prefix, e.g. "Instance#1", so its objects are
    // "Instance#1.Controller" and the like. The serial counter is shared with createInstance, so
    // instance numbers need not be consecutive.
    const auto instance = nextName ("Instance");
    InstanceServices services;
    services.controller = make<ControllerObject> (instance + ".Controller");
    services.automation = make<AutomationObject> (instance + ".AutomationDelegate");
    services.transport = make<TransportObject> (instance + ".Transport");
    services.viewContainer = make<ViewContainerObject> (instance + ".ViewContainer");
    // The instance unknown hands out the shared factory and this instance's objects, but not its
    // view container, which is reached only through services.viewContainer.
    services.unknown =
        make<HostUnknownObject> (instance, std::vector<HostObject*> { factoryObject, services.controller,
                                                                      services.transport, services.automation });
    return services;
}

TestHost::~TestHost() = default;

IACFUnknown* TestHost::unknown() noexcept { return static_cast<HostUnknownObject*> (hostUnknown); }

IACFUnknown* TestHost::viewContainer() noexcept
{
    // The cast to the concrete type comes first so the second cast can select the view container
    // interface base.
    return static_cast<AAX_IACFViewContainer*> (static_cast<ViewContainerObject*> (viewContainerObject));
}

IACFUnknown* TestHost::pageTable()
{
    void* table = nullptr;
    // The result is ignored: when the interface is refused or the class is set to fail, table
    // stays null and null is returned.
    createInstance (AAXCompatibleClassID_PageTable, IID_IAAXPageTableV1, &table);
    return static_cast<AAX_IACFPageTable*> (table);
}

// Example: with serial at 0, nextName ("Collection") gives "Collection#1".
std::string TestHost::nextName (const std::string& kind) { return kind + "#" + std::to_string (++serial); }

acfRESULT TestHost::createInstance (const acfCLSID& clsid, const acfIID& iid, void** out)
{
    if (out == nullptr)
        return ACF_E_POINTER;
    *out = nullptr;
    // A failing class is rejected before any object is built, so no object or reference appears
    // for it.
    if (options.failingClasses.count (clsid) != 0)
        return ACF_E_UNEXPECTED;

    HostObject* object = nullptr;
    if (clsid == AAXCompatibleClassID_Collection)
        object = make<CollectionObject> (nextName ("Collection"));
    else if (clsid == AAXCompatibleClassID_EffectDescriptor)
        object = make<EffectDescriptorObject> (nextName ("EffectDescriptor"));
    else if (clsid == AAXCompatibleClassID_ComponentDescriptor)
        object = make<ComponentDescriptorObject> (nextName ("ComponentDescriptor"));
    else if (clsid == AAXCompatibleClassID_PropertyMap)
        object = make<PropertyMapObject> (nextName ("PropertyMap"));
    else if (clsid == AAXCompatibleClassID_PageTable)
        object = make<PageTableObject> (nextName ("PageTable"));
    else if (clsid == AAXCompatibleClassID_HostServices)
        object = make<HostServicesObject> (nextName ("HostServices"));
    else
        return ACF_E_NOINTERFACE;

    // Through IACFUnknown so that refusals and the call log apply as for any query.
    auto* asUnknown = static_cast<IACFUnknown*> (object->interfaceFor (IID_IACFUnknown));
    // The new object stays in objects even when this query is refused, with no references.
    return asUnknown->QueryInterface (iid, out);
}

int TestHost::outstandingReferences() const
{
    int total = 0;
    for (const auto& object : objects)
        total += object->references();
    return total;
}

std::vector<std::string> TestHost::referencedObjects() const
{
    std::vector<std::string> result;
    for (const auto& object : objects)
        if (object->references() != 0)
            result.push_back (object->name() + "=" + std::to_string (object->references()));
    return result;
}

HostObject* TestHost::find (const std::string& objectName) const
{
    for (const auto& object : objects)
        if (object->name() == objectName)
            return object.get();
    return nullptr;
}

PropertyMapObject* TestHost::findPropertyMap (const std::string& objectName) const
{
    // Null when no object has the name or when it is not a property map.
    return dynamic_cast<PropertyMapObject*> (find (objectName));
}

std::string TestHost::describe (IACFUnknown* iface) const
{
    if (iface == nullptr)
        return "null";
    // Works for any interface pointer that a host object handed out; pointers the module made
    // itself give "foreign".
    if (auto* object = dynamic_cast<HostObject*> (iface))
        return object->name();
    return "foreign";
}
} // namespace aaxhost
