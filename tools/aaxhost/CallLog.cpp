/*
 * Turns interface and class IDs into readable names for the call log and implements the log's
 * filters and its capture of traces and assertion reports. idName looks an ID up in a fixed table
 * of known IDs first and formats the raw fields only for the others. The trace and assertion
 * recorders copy the module's C strings into owned strings and record null as an empty string.
 * callsOf and callsTo scan the whole call list and return copies in the order the calls were
 * recorded.
 */
#include "CallLog.h"

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IACFDescription.h"
#include "AAX_IACFHostServices.h"
#include "AAX_IACFPageTable.h"
#include "AAX_IACFTransport.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_UIDs.h"

#include <cstdio>

namespace aaxhost
{
namespace
{
// Holds a pointer to the ID constant rather than a copy, so the table refers to the library's own
// definitions.
struct NamedID
{
    const acfUID* id;
    const char* name;
};

// Searched in order, and the first equal ID wins. Adding an ID here changes how it appears in the
// log, and so what tests that match log lines must expect.
const NamedID kNamedIDs[] = {
    { &IID_IACFUnknown, "IID_IACFUnknown" },
    { &IID_IACFComponentFactory, "IID_IACFComponentFactory" },
    { &IID_IACFDefinition, "IID_IACFDefinition" },
    { &IID_IACFPluginDefinition, "IID_IACFPluginDefinition" },
    { &IID_IAAXControllerV1, "IID_IAAXControllerV1" },
    { &IID_IAAXControllerV2, "IID_IAAXControllerV2" },
    { &IID_IAAXControllerV3, "IID_IAAXControllerV3" },
    { &IID_IAAXPageTableController, "IID_IAAXPageTableController" },
    { &IID_IAAXPageTableControllerV2, "IID_IAAXPageTableControllerV2" },
    { &IID_IAAXTransportV1, "IID_IAAXTransportV1" },
    { &IID_IAAXTransportV2, "IID_IAAXTransportV2" },
    { &IID_IAAXTransportV3, "IID_IAAXTransportV3" },
    { &IID_IAAXAutomationDelegateV1, "IID_IAAXAutomationDelegateV1" },
    { &IID_IAAXViewContainerV1, "IID_IAAXViewContainerV1" },
    { &IID_IAAXViewContainerV2, "IID_IAAXViewContainerV2" },
    { &IID_IAAXPageTableV1, "IID_IAAXPageTableV1" },
    { &IID_IAAXPageTableV2, "IID_IAAXPageTableV2" },
    { &AAXCompatibleClassID_PageTable, "AAXCompatibleClassID_PageTable" },
    { &AAXCompatibleClassID_HostServices, "AAXCompatibleClassID_HostServices" },
    { &IID_IAAXHostServicesV1, "IID_IAAXHostServicesV1" },
    { &IID_IAAXHostServicesV2, "IID_IAAXHostServicesV2" },
    { &IID_IAAXHostServicesV3, "IID_IAAXHostServicesV3" },
    { &AAXCompatibleClassID_Collection, "AAXCompatibleClassID_Collection" },
    { &IID_IAAXCollectionV1, "IID_IAAXCollectionV1" },
    { &IID_IAAXDescriptionHostV1, "IID_IAAXDescriptionHostV1" },
    { &IID_IAAXFeatureInfoV1, "IID_IAAXFeatureInfoV1" },
    { &AAXCompatibleClassID_EffectDescriptor, "AAXCompatibleClassID_EffectDescriptor" },
    { &IID_IAAXEffectDescriptorV1, "IID_IAAXEffectDescriptorV1" },
    { &IID_IAAXEffectDescriptorV2, "IID_IAAXEffectDescriptorV2" },
    { &AAXCompatibleClassID_ComponentDescriptor, "AAXCompatibleClassID_ComponentDescriptor" },
    { &IID_IAAXComponentDescriptorV1, "IID_IAAXComponentDescriptorV1" },
    { &IID_IAAXComponentDescriptorV2, "IID_IAAXComponentDescriptorV2" },
    { &IID_IAAXComponentDescriptorV3, "IID_IAAXComponentDescriptorV3" },
    { &AAXCompatibleClassID_PropertyMap, "AAXCompatibleClassID_PropertyMap" },
    { &IID_IAAXPropertyMapV1, "IID_IAAXPropertyMapV1" },
    { &IID_IAAXPropertyMapV2, "IID_IAAXPropertyMapV2" },
    { &IID_IAAXPropertyMapV3, "IID_IAAXPropertyMapV3" },
    { &AAXATTR_ClientFeature_StemFormat, "AAXATTR_ClientFeature_StemFormat" },
    { &IID_IAAXEffectParametersV1, "IID_IAAXEffectParametersV1" },
    { &IID_IAAXEffectParametersV2, "IID_IAAXEffectParametersV2" },
    { &IID_IAAXEffectParametersV3, "IID_IAAXEffectParametersV3" },
    { &IID_IAAXEffectParametersV4, "IID_IAAXEffectParametersV4" },
    { &IID_IAAXEffectGUIV1, "IID_IAAXEffectGUIV1" },
};
} // namespace

std::string idName (const acfUID& id)
{
    for (const auto& named : kNamedIDs)
        if (*named.id == id)
            return named.name;
    // The formatted text is 38 characters, braces included, so with its terminator it fits in 40
    // bytes; snprintf truncates instead of overrunning if a field ever prints wider.
    char text[40];
    std::snprintf (text, sizeof (text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2,
                   id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                   id.Data4[7]);
    return text;
}

void CallLog::recordTrace (std::int32_t priority, const char* text)
{
    // A null text is kept as an empty string, so each reported trace still appears.
    traceList.push_back ({ priority, text != nullptr ? text : "" });
}

void CallLog::recordAssertion (const char* file, std::int32_t line, const char* condition, std::int32_t flags)
{
    // A null file or condition becomes an empty string, so the line and flags are still recorded.
    assertionList.push_back ({ file != nullptr ? file : "", line, condition != nullptr ? condition : "", flags });
}

std::vector<std::string> CallLog::callsOf (const std::string& objectPrefix) const
{
    std::vector<std::string> result;
    for (const auto& call : callList)
        if (call.compare (0, objectPrefix.size(), objectPrefix) == 0)
            result.push_back (call);
    return result;
}

std::vector<std::string> CallLog::callsTo (const std::string& operation) const
{
    std::vector<std::string> result;
    // The dot and the opening parenthesis anchor the name, so "Clear" matches "Controller.Clear("
    // but not "Controller.ClearAll(".
    const std::string needle = "." + operation + "(";
    for (const auto& call : callList)
        if (call.find (needle) != std::string::npos)
            result.push_back (call);
    return result;
}
} // namespace aaxhost
