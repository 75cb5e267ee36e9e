#pragma once

// How the host stand-in calls into the module: results checked, creation
// procedures called, references taken. Used by its own files only.

#include "AAXPluginHost.h"
#include "DescriptionObjects.h"
#include "HostFailure.h"

#include <cstring>
#include <string>

namespace aaxhost::calls
{
inline std::string resultText (const char* operation, AAX_Result result)
{
    return std::string (operation) + " gave " + std::to_string (result);
}

// Throws HostFailure naming the operation when it did not succeed.
inline void check (const char* operation, AAX_Result result)
{
    if (result != AAX_SUCCESS)
        throw HostFailure (resultText (operation, result));
}

// Calls a creation procedure that the description registered: it makes an
// effect object and hands back the object's host-facing interface, which is
// its first base.
template <class Interface>
Interface* create (const RegisteredEffect& effect, AAX_CProcPtrID procedureID, const char* what)
{
    const auto found = effect.descriptor->procedures.find (procedureID);
    if (found == effect.descriptor->procedures.end() || found->second == nullptr)
        throw HostFailure (effect.id + " registered no creation procedure for its " + what);

    using Procedure = Interface* (*) ();
    Procedure procedure = nullptr;
    static_assert (sizeof (procedure) == sizeof (found->second), "function and object pointers have the same size");
    std::memcpy (&procedure, &found->second, sizeof (procedure));

    auto* object = procedure();
    if (object == nullptr)
        throw HostFailure (std::string ("the creation procedure made no ") + what);
    return object;
}

// Takes the host's reference on a newly made object, through the interface
// the host holds it by.
template <class Interface>
Interface* takeReference (Interface* object, const acfIID& iid, const char* what)
{
    void* held = nullptr;
    if (object->QueryInterface (iid, &held) != ACF_OK || held == nullptr)
        throw HostFailure (std::string ("the ") + what + " does not answer its interface");
    return static_cast<Interface*> (held);
}
} // namespace aaxhost::calls
