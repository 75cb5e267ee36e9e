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

    AAX_CheckedResult result = GetEffectDescriptions (collection.get());

    AAX_IACFCollection* hostCollection = collection->GetIUnknown();
    *ppPluginDefinition = nullptr;
    if (hostCollection == nullptr)
    {
        // Nothing to ask for the definition: the host made no collection object.
        result = AAX_ERROR_NULL_OBJECT;
    }
    else
    {
        void* definition = nullptr;
        if (hostCollection->QueryInterface (IID_IACFPluginDefinition, &definition) != ACF_OK || definition == nullptr)
        {
            // A host that fails the query but still hands something back keeps its reference.
            if (definition != nullptr)
                static_cast<IACFPluginDefinition*> (definition)->Release();
            result = AAX_ERROR_NULL_OBJECT;
        }
        *ppPluginDefinition = static_cast<IACFPluginDefinition*> (definition);
    }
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
