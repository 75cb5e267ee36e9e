/*
 * Keeps the plug-in's parameters in registration order in mParameters and by identifier text in
 * mParametersByID, and passes the automation delegate to each of them. AddParameter gives a new
 * parameter the delegate already set, and SetAutomationDelegate later replaces it on every stored
 * one, so the two may be called in either order. Lookups with a null identifier or an out-of-range
 * index answer nullptr.
 */
#include "AAX_CParameterRegistry.h"

void AAX_CParameterRegistry::SetAutomationDelegate (AAX_IAutomationDelegate* automationDelegate)
{
    mAutomationDelegate = automationDelegate;
    for (auto& parameter : mParameters)
        parameter->SetAutomationDelegate (automationDelegate);
}

bool AAX_CParameterRegistry::AddParameter (AAX_IParameter* parameter)
{
    if (parameter == nullptr || parameter->Identifier() == nullptr)
        return false;

    const std::string identifier (parameter->Identifier());
    // A parameter whose identifier is already present is refused with false; the first one keeps
    // its place and the refused one is not stored.
    if (mParametersByID.count (identifier) != 0)
        return false;

    parameter->SetAutomationDelegate (mAutomationDelegate);
    mParameters.emplace_back (parameter);
    mParametersByID.emplace (identifier, parameter);
    return true;
}

AAX_IParameter* AAX_CParameterRegistry::GetParameterByID (AAX_CParamID identifier)
{
    if (identifier == nullptr)
        return nullptr;

    const auto found = mParametersByID.find (identifier);
    return found != mParametersByID.end() ? found->second : nullptr;
}

const AAX_IParameter* AAX_CParameterRegistry::GetParameterByID (AAX_CParamID identifier) const
{
    // Both const lookups reuse the non-const ones; those only search and read, so the cast changes
    // nothing.
    return const_cast<AAX_CParameterRegistry*> (this)->GetParameterByID (identifier);
}

AAX_IParameter* AAX_CParameterRegistry::GetParameterByIndex (std::int32_t index)
{
    // With three parameters, index 3 fails 3 >= 3 and answers nullptr, as does any negative index.
    if (index < 0 || index >= NumParameters())
        return nullptr;

    return mParameters[static_cast<std::size_t> (index)].get();
}

const AAX_IParameter* AAX_CParameterRegistry::GetParameterByIndex (std::int32_t index) const
{
    return const_cast<AAX_CParameterRegistry*> (this)->GetParameterByIndex (index);
}

void AAX_CParameterRegistry::Clear()
{
    // In registration order; each parameter unregisters itself from its delegate.
    for (auto& parameter : mParameters)
        parameter.reset();

    // mParametersByID points at the same objects, so it is emptied together with mParameters.
    mParameters.clear();
    mParametersByID.clear();
}
