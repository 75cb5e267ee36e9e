/*
 * Implements three services handed to an AAX instance: host services that pass traces and
 * assertion failures on to the host, an automation delegate that tracks registered IDs and queues
 * touch, set and release requests, and a view container that gives an editor a window handle and
 * stores the size it asks for. Each object answers interface lookups through interfaceFor, mapping
 * every supported interface version to the matching base class, and logs every call through its
 * HostObject part before answering.
 */
#pragma once

// The services a host offers an instance besides its controller: host
// services (traces, assertions), the transport (in its own file), the
// automation delegate and the view container.

#include "AAXTestHost.h"
#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFHostServices.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_UIDs.h"
#include "HostObject.h"
#include "TransportObject.h"

#include <set>
#include <string>
#include <vector>

namespace aaxhost
{
class HostServicesObject final : public HostObject, public AAX_IACFHostServices_V3
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        // IACFUnknown and V1 both resolve to the V1 base; V2 and V3 each resolve to their own, so
        // a caller gets a pointer of the type it asked for.
        if (iid == IID_IACFUnknown || iid == IID_IAAXHostServicesV1)
            return static_cast<AAX_IACFHostServices*> (this);
        if (iid == IID_IAAXHostServicesV2)
            return static_cast<AAX_IACFHostServices_V2*> (this);
        if (iid == IID_IAAXHostServicesV3)
            return static_cast<AAX_IACFHostServices_V3*> (this);
        return nullptr;
    }

    AAX_Result HandleAssertFailure (const char* iFile, std::int32_t iLine, const char* iNote) const override
    {
        // Records with flags 0, the same path HandleAssertFailureWithFlags takes with the
        // plug-in's flags.
        host.recordAssertion (iFile, iLine, iNote, 0);
        return succeed ("HandleAssertFailure", iFile, iLine, iNote);
    }

    // Unlike the other calls here, Trace answers with the result set in host.options, so a run can
    // make traces report failure.
    AAX_Result Trace (std::int32_t iPriority, const char* iMessage) const override
    {
        record ("Trace", iPriority, iMessage);
        host.recordTrace (iPriority, iMessage);
        return host.options.traceResult;
    }

    // The stack-trace priority is only logged; the trace is recorded under the trace priority.
    AAX_Result StackTrace (std::int32_t iTracePriority, std::int32_t iStackTracePriority,
                           const char* iMessage) const override
    {
        host.recordTrace (iTracePriority, iMessage);
        return succeed ("StackTrace", iTracePriority, iStackTracePriority, iMessage);
    }

    AAX_Result HandleAssertFailureWithFlags (const char* iFile, std::int32_t iLine, const char* iNote,
                                             std::int32_t iFlags) const override
    {
        host.recordAssertion (iFile, iLine, iNote, iFlags);
        return succeed ("HandleAssertFailureWithFlags", iFile, iLine, iNote, iFlags);
    }
};

class AutomationObject final : public HostObject, public AAX_IACFAutomationDelegate
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXAutomationDelegateV1)
            return static_cast<AAX_IACFAutomationDelegate*> (this);
        return nullptr;
    }

    // registered is a set: registering an ID twice keeps one entry, and unregistering an unknown
    // ID changes nothing.
    AAX_Result RegisterParameter (AAX_CParamID id) override
    {
        registered.insert (textOf (id));
        return succeed ("RegisterParameter", id);
    }
    AAX_Result UnregisterParameter (AAX_CParamID id) override
    {
        registered.erase (textOf (id));
        return succeed ("UnregisterParameter", id);
    }
    // Requests wait until the host answers them (AAXPluginInstance::answerRequests).
    AAX_Result PostSetValueRequest (AAX_CParamID id, double value) const override
    {
        // pending is mutable because this override is const; requests queue in arrival order and
        // nothing here applies them.
        pending.push_back ({ Request::set, textOf (id), value });
        return succeed ("PostSetValueRequest", id, value);
    }
    // Only logged; nothing is queued for a current value.
    AAX_Result PostCurrentValue (AAX_CParamID id, double value) const override
    {
        return succeed ("PostCurrentValue", id, value);
    }
    AAX_Result PostTouchRequest (AAX_CParamID id) override
    {
        pending.push_back ({ Request::touch, textOf (id), 0.0 });
        return succeed ("PostTouchRequest", id);
    }
    AAX_Result PostReleaseRequest (AAX_CParamID id) override
    {
        pending.push_back ({ Request::release, textOf (id), 0.0 });
        return succeed ("PostReleaseRequest", id);
    }
    // A touch request does not by itself mark an ID as touched: only the contents of touched
    // count, and this class never writes to it.
    AAX_Result GetTouchState (AAX_CParamID id, AAX_CBoolean* outTouched) override
    {
        *outTouched = touched.count (textOf (id)) != 0 ? 1 : 0;
        return succeed ("GetTouchState", id);
    }

    struct Request
    {
        enum Kind
        {
            touch,
            set,
            release
        };
        Kind kind;
        std::string id;
        double value;
    };

    std::set<std::string> registered;
    std::set<std::string> touched;
    mutable std::vector<Request> pending;

private:
    // A null ID becomes the empty string, so the sets and the queue hold no null pointers.
    static std::string textOf (AAX_CParamID id) { return id != nullptr ? id : ""; }
};

class ViewContainerObject final : public HostObject, public AAX_IACFViewContainer_V2
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXViewContainerV1)
            return static_cast<AAX_IACFViewContainer*> (this);
        if (iid == IID_IAAXViewContainerV2)
            return static_cast<AAX_IACFViewContainer_V2*> (this);
        return nullptr;
    }

    // Always reports an HWND container, also on Linux where nativeView holds an X11 window id.
    std::int32_t GetType() override
    {
        record ("GetType");
        return AAX_eViewContainer_Type_HWND;
    }
    // Without a native window the editor still gets a non-null pointer, the address of
    // placeholderView.
    void* GetPtr() override
    {
        record ("GetPtr");
        return nativeView != nullptr ? nativeView : &placeholderView;
    }
    // Always reports Shift as held.
    AAX_Result GetModifiers (std::uint32_t* outModifiers) override
    {
        *outModifiers = AAX_eModifiers_Shift;
        return succeed ("GetModifiers");
    }
    // The size is only stored; the log gives the vertical extent before the horizontal.
    AAX_Result SetViewSize (AAX_Point& inSize) override
    {
        requestedSize = inSize;
        return succeed ("SetViewSize", static_cast<double> (inSize.vert), static_cast<double> (inSize.horz));
    }
    AAX_Result HandleParameterMouseDown (AAX_CParamID id, std::uint32_t mods) override
    {
        return succeed ("HandleParameterMouseDown", id, mods);
    }
    AAX_Result HandleParameterMouseDrag (AAX_CParamID id, std::uint32_t mods) override
    {
        return succeed ("HandleParameterMouseDrag", id, mods);
    }
    AAX_Result HandleParameterMouseUp (AAX_CParamID id, std::uint32_t mods) override
    {
        return succeed ("HandleParameterMouseUp", id, mods);
    }
    // Only the count is logged, not the IDs.
    AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID*, std::uint32_t num, std::uint32_t mods) override
    {
        return succeed ("HandleMultipleParametersMouseDown", num, mods);
    }
    AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID*, std::uint32_t num, std::uint32_t mods) override
    {
        return succeed ("HandleMultipleParametersMouseDrag", num, mods);
    }
    AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID*, std::uint32_t num, std::uint32_t mods) override
    {
        return succeed ("HandleMultipleParametersMouseUp", num, mods);
    }

    // The native window the editor attaches to (an X11 Window id on Linux),
    // and the size the editor last asked for.
    void* nativeView = nullptr;
    // Stays zero until the editor first asks for a size.
    AAX_Point requestedSize { 0.0f, 0.0f };

private:
    int placeholderView = 0;
};
} // namespace aaxhost
