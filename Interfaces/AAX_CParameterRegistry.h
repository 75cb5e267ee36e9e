#pragma once

#include "AAX_IParameter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The parameters of one effect instance, in registration order and by
// identifier. The registry owns them: it alone deletes them.
class AAX_CParameterRegistry
{
public:
    AAX_CParameterRegistry() = default;
    AAX_CParameterRegistry (const AAX_CParameterRegistry&) = delete;
    AAX_CParameterRegistry& operator= (const AAX_CParameterRegistry&) = delete;
    ~AAX_CParameterRegistry() { Clear(); }

    // Handed to every parameter added from now on. The parameters registered
    // already move to it too, so that none keeps a delegate its owner is about
    // to delete (a host that initialises an instance twice).
    void SetAutomationDelegate (AAX_IAutomationDelegate* automationDelegate);
    AAX_IAutomationDelegate* GetAutomationDelegate() const { return mAutomationDelegate; }

    // Takes ownership and attaches the automation delegate. A null parameter, or
    // one whose identifier is registered already, is refused: the caller keeps it
    // and false is returned.
    bool AddParameter (AAX_IParameter* parameter);

    // Exact, case-sensitive match; null for a null or unknown identifier.
    AAX_IParameter* GetParameterByID (AAX_CParamID identifier);
    const AAX_IParameter* GetParameterByID (AAX_CParamID identifier) const;

    std::int32_t NumParameters() const { return static_cast<std::int32_t> (mParameters.size()); }
    // Null outside 0 to NumParameters() - 1.
    AAX_IParameter* GetParameterByIndex (std::int32_t index);
    const AAX_IParameter* GetParameterByIndex (std::int32_t index) const;

    // Deletes every parameter in registration order; each unregisters itself.
    void Clear();

private:
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
    std::map<std::string, AAX_IParameter*> mParametersByID;
};
