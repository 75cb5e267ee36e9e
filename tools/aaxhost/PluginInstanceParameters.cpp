/*
 * Reads and changes the module's parameters by id and runs the automation requests the module
 * raises. Lookups go to the effect's parameter calls and throw HostFailure on a failed result.
 * setParameter applies a value as the host. requestParameter goes through the module's own setter.
 * Requests that land on the shared automation object are listed by pendingRequests and applied by
 * answerRequests, which also keeps the set of touched parameters.
 */
#include "AAXPluginHost.h"

#include "AAX_IACFEffectParameters.h"
#include "HostString.h"
#include "InstanceServices.h"
#include "PluginHostCalls.h"

namespace aaxhost
{
using calls::check;

namespace
{
// Answers to requests can raise new requests; a host answers a few rounds,
// not forever.
constexpr int maxAnswerRounds = 8;
} // namespace

std::vector<std::string> AAXPluginInstance::parameterIDs() const
{
    std::int32_t count = 0;
    check ("GetNumberOfParameters", effect->GetNumberOfParameters (&count));

    std::vector<std::string> ids;
    for (std::int32_t i = 0; i < count; ++i)
    {
        HostString id;
        check ("GetParameterIDFromIndex", effect->GetParameterIDFromIndex (i, &id));
        ids.push_back (id.str());
    }
    return ids;
}

std::string AAXPluginInstance::parameterName (const std::string& id) const
{
    HostString name;
    check ("GetParameterName", effect->GetParameterName (id.c_str(), &name));
    return name.str();
}

std::string AAXPluginInstance::masterBypassID() const
{
    HostString id;
    check ("GetMasterBypassParameter", effect->GetMasterBypassParameter (&id));
    return id.str();
}

double AAXPluginInstance::normalisedValue (const std::string& id) const
{
    double value = 0.0;
    check ("GetParameterNormalizedValue", effect->GetParameterNormalizedValue (id.c_str(), &value));
    return value;
}

std::string AAXPluginInstance::valueText (const std::string& id) const
{
    HostString text;
    check ("GetParameterStringFromValue",
           effect->GetParameterStringFromValue (id.c_str(), normalisedValue (id), &text, 64));
    return text.str();
}

double AAXPluginInstance::normalisedValueForText (const std::string& id, const std::string& text) const
{
    double value = 0.0;
    const HostString given (text);
    // The result code is replaced by a message naming the id and the text that was refused.
    if (effect->GetParameterValueFromString (id.c_str(), &value, given) != AAX_SUCCESS)
        throw HostFailure (id + " does not take the text '" + text + "'");
    return value;
}

void AAXPluginInstance::setParameter (const std::string& id, double value)
{
    check ("UpdateParameterNormalizedValue",
           effect->UpdateParameterNormalizedValue (id.c_str(), value, AAX_eUpdateSource_Parameter));
}

void AAXPluginInstance::requestParameter (const std::string& id, double value)
{
    // Unlike setParameter, this leaves the module to act on the value, so any requests it raises
    // stay pending until answerRequests runs.
    check ("SetParameterNormalizedValue", effect->SetParameterNormalizedValue (id.c_str(), value));
}

std::vector<std::string> AAXPluginInstance::pendingRequests() const
{
    std::vector<std::string> result;
    for (const auto& request : services.automation->pending)
    {
        switch (request.kind)
        {
            case AutomationObject::Request::touch:
                result.push_back ("Touch(" + request.id + ")");
                break;
            case AutomationObject::Request::set:
                result.push_back ("Set(" + request.id + ", " + logformat::text (request.value) + ")");
                break;
            case AutomationObject::Request::release:
                result.push_back ("Release(" + request.id + ")");
                break;
        }
    }
    return result;
}

void AAXPluginInstance::answerRequests()
{
    auto& automation = *services.automation;

    for (int round = 0; round < maxAnswerRounds && ! automation.pending.empty(); ++round)
    {
        // Each round takes the whole list, so requests raised while it is being answered wait for
        // the next round; any still raised after 8 rounds stay pending.
        const auto requests = std::move (automation.pending);
        // A moved-from vector is valid but unspecified; clearing it makes sure it is empty before
        // the answers below add to it.
        automation.pending.clear();

        for (const auto& request : requests)
        {
            const auto* id = request.id.c_str();
            switch (request.kind)
            {
                case AutomationObject::Request::touch:
                    automation.touched.insert (request.id);
                    // The results of these touch and update calls are not checked, so one refused
                    // request does not stop the rest.
                    effect->UpdateParameterTouch (id, 1);
                    break;
                case AutomationObject::Request::set:
                    effect->UpdateParameterNormalizedValue (id, request.value, AAX_eUpdateSource_Parameter);
                    break;
                case AutomationObject::Request::release:
                    automation.touched.erase (request.id);
                    effect->UpdateParameterTouch (id, 0);
                    break;
            }
        }
    }
}

std::vector<std::string> AAXPluginInstance::touchedParameters() const
{
    return { services.automation->touched.begin(), services.automation->touched.end() };
}
} // namespace aaxhost
