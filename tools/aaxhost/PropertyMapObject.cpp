/*
 * Implements the property map's calls over its two maps and passes each call to record or succeed
 * with its arguments. Values and pointers are kept per property, and a second add overwrites the
 * first. A property listed in the host's refusedProperties is never stored. Removal erases the
 * property first, then returns the host's removePropertyResult when that is a failure, else
 * removeResult. Properties given with ID arrays are neither kept nor found.
 */
#include "PropertyMapObject.h"

#include "AAXTestHost.h"

namespace aaxhost
{
void* PropertyMapObject::interfaceFor (const acfIID& iid)
{
    // IACFUnknown is answered with the V1 base, the same one returned for IID_IAAXPropertyMapV1.
    if (iid == IID_IACFUnknown || iid == IID_IAAXPropertyMapV1)
        return static_cast<AAX_IACFPropertyMap*> (this);
    if (iid == IID_IAAXPropertyMapV2)
        return static_cast<AAX_IACFPropertyMap_V2*> (this);
    if (iid == IID_IAAXPropertyMapV3)
        return static_cast<AAX_IACFPropertyMap_V3*> (this);
    return nullptr;
}

AAX_CBoolean PropertyMapObject::GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const
{
    record ("GetProperty", inProperty);
    const auto found = values.find (inProperty);
    if (found == values.end())
        return false;
    // A null outValue still reports whether the property exists.
    if (outValue != nullptr)
        *outValue = found->second;
    return true;
}

AAX_Result PropertyMapObject::AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue)
{
    record ("AddProperty", inProperty, inValue);
    if (host.options.refusedProperties.count (inProperty) != 0)
        return AAX_ERROR_PROPERTY_UNDEFINED;
    values[inProperty] = inValue;
    return AAX_SUCCESS;
}

AAX_Result PropertyMapObject::RemoveProperty (AAX_EProperty inProperty)
{
    record ("RemoveProperty", inProperty);
    values.erase (inProperty);
    // The host-wide option overrides the object's own result only when it is a failure.
    return host.options.removePropertyResult != AAX_SUCCESS ? host.options.removePropertyResult : removeResult;
}

AAX_Result PropertyMapObject::AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad*,
                                                      std::uint32_t inNumPluginIDs)
{
    return succeed ("AddPropertyWithIDArray", inProperty, inNumPluginIDs);
}

AAX_CBoolean PropertyMapObject::GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad**,
                                                        std::uint32_t*) const
{
    record ("GetPropertyWithIDArray", inProperty);
    return false;
}

AAX_CBoolean PropertyMapObject::GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const
{
    record ("GetPointerProperty", inProperty);
    const auto found = pointers.find (inProperty);
    if (found == pointers.end())
        return false;
    if (outValue != nullptr)
        *outValue = found->second;
    return true;
}

AAX_Result PropertyMapObject::AddPointerProperty (AAX_EProperty inProperty, const void* inValue)
{
    pointers[inProperty] = inValue;
    return succeed ("AddPointerProperty", inProperty, inValue);
}
} // namespace aaxhost
