#include "AAX_Assert.h"
#include "AAX_Exception.h"
#include "AAX_Init.h"
#include "AAX_VCollection.h"

#include <exception>
#include <memory>

namespace
{
constexpr const char* kCaughtFormat = "AAXRegisterPlugin exception caught: %s";

AAX_Result Register (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    const auto collection = std::make_unique<AAX_VCollection> (pUnkHost);
    *ppPluginDefinition = nullptr;

    // Without a collection object (no host unknown, no component factory, or
    // a factory that makes none) the description could reach nothing and the
    // maps it asks for would be null: the host gets the error before the
    // description runs.
    AAX_IACFCollection* const hostCollection = collection->GetIUnknown();
    if (hostCollection == nullptr)
        throw AAX::Exception::ResultError (AAX_ERROR_NULL_OBJECT);

    AAX_CheckedResult result = GetEffectDescriptions (collection.get());

    void* definition = nullptr;
    if (hostCollection->QueryInterface (IID_IACFPluginDefinition, &definition) != ACF_OK || definition == nullptr)
    {
        // A host that fails the query but still hands something back keeps its reference.
        if (definition != nullptr)
            static_cast<IACFPluginDefinition*> (definition)->Release();
        result = AAX_ERROR_NULL_OBJECT;
    }
    *ppPluginDefinition = static_cast<IACFPluginDefinition*> (definition);
    return AAX_SUCCESS;
}
} // namespace

AAX_Result AAXRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    if (ppPluginDefinition == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Every way out leaves null here unless the host's definition is handed back.
    *ppPluginDefinition = nullptr;

    try
    {
        return Register (pUnkHost, ppPluginDefinition);
    }
    catch (const AAX::Exception::ResultError& error)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_High, kCaughtFormat, error.What().c_str());
        return error.Result();
    }
    catch (const AAX::Exception::Any& error)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_High, kCaughtFormat, error.What().c_str());
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
    catch (const std::exception& error)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_High, kCaughtFormat, error.what());
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
    catch (...)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_High, "AAXRegisterPlugin exception caught: unknown");
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
}
