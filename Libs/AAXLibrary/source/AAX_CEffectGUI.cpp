/*
 * Default GUI side of an effect, for plug-ins to derive from. Initialize wraps the host
 * controller, looks up the effect's parameter interface and builds the view contents.
 * SetViewContainer then attaches or removes the host view and pushes every parameter through
 * ParameterUpdated. TimerWakeup runs one idle procedure shared by all instances, and most drawing
 * and notification methods do nothing and report success.
 */
#include "AAX_CEffectGUI.h"

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace
{
// Process-wide and atomic, so a SetPlatformIdleProc call and a TimerWakeup on another thread each
// see a whole pointer value.
std::atomic<AAX_CEffectGUI::PlatformIdleProc> platformIdleProc { nullptr };
} // namespace

void AAX_CEffectGUI::SetPlatformIdleProc (PlatformIdleProc proc) noexcept { platformIdleProc.store (proc); }

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI() = default;

acfRESULT AAX_CEffectGUI::NonDelegatingQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_POINTER;

    // Only the GUI interface is answered here; every other ID goes to the base implementation.
    if (iid == IID_IAAXEffectGUIV1)
    {
        auto* self = static_cast<AAX_IACFEffectGUI*> (this);
        *ppOut = self;
        // The caller receives an added reference along with the pointer.
        self->AddRef();
        return ACF_OK;
    }
    return CACFUnknown::NonDelegatingQueryInterface (iid, ppOut);
}

AAX_Result AAX_CEffectGUI::Initialize (IACFUnknown* iController)
{
    try
    {
        // The controller wrapper is made even for a null controller, which then returns
        // not-initialized without a parameter link or transport.
        mController = std::make_unique<AAX_VController> (iController);
        if (iController == nullptr)
            return AAX_ERROR_NOT_INITIALIZED;

        mEffectParameters.query (iController, IID_IAAXEffectParametersV1);
        mTransport = std::make_unique<AAX_VTransport> (iController);
    }
    catch (std::int32_t)
    {
        // A host that fails its own interfaces gets a result, not an exception.
        return AAX_ERROR_ACF_ERROR;
    }

    // Runs only after every wrapper is in place.
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    // Detaching first lets DeleteViewContainer run while the parameter link and controller still
    // exist.
    if (mViewContainer != nullptr)
        SetViewContainer (nullptr);

    mEffectParameters.reset();
    mController.reset();
    mTransport.reset();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::NotificationReceived (AAX_CTypeID, const void*, std::uint32_t) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::SetViewContainer (IACFUnknown* iViewContainer)
{
    if (iViewContainer == nullptr)
    {
        DeleteViewContainer();
        mViewContainer.reset();
        return AAX_SUCCESS;
    }

    // A replaced container goes without DeleteViewContainer: the contents move
    // straight to the new one.
    auto previous = std::exchange (mViewContainer, std::make_unique<AAX_VViewContainer> (iViewContainer));
    // The new container is already installed when the old wrapper is destroyed.
    previous.reset();

    CreateViewContainer();
    // A newly attached view shows the current parameter values at once.
    UpdateAllParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize (AAX_Point*) const { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::Draw (AAX_Rect*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::TimerWakeup()
{
    // Nothing runs until a procedure has been set.
    if (const auto idle = platformIdleProc.load())
        idle();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterUpdated (AAX_CParamID) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::GetCustomLabel (AAX_EPlugInStrings, AAX_IString*) const { return AAX_ERROR_NULL_OBJECT; }

AAX_Result AAX_CEffectGUI::SetControlHighlightInfo (AAX_CParamID, AAX_CBoolean, AAX_EHighlightColor)
{
    return AAX_SUCCESS;
}

void AAX_CEffectGUI::UpdateAllParameters()
{
    if (! mEffectParameters)
        return;

    std::int32_t count = 0;
    if (mEffectParameters->GetNumberOfParameters (&count) != AAX_SUCCESS)
        return;

    // Indices whose ID cannot be read are skipped, and the rest are still reported.
    for (std::int32_t index = 0; index < count; ++index)
    {
        AAX_CString id;
        if (mEffectParameters->GetParameterIDFromIndex (index, &id) == AAX_SUCCESS)
            ParameterUpdated (id.Get());
    }
}

AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters()
{
    // Only an object of this library is one; anything else the host hands over is not.
    return dynamic_cast<AAX_IEffectParameters*> (mEffectParameters.get());
}

const AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters() const
{
    return dynamic_cast<const AAX_IEffectParameters*> (mEffectParameters.get());
}

std::int32_t AAX_CEffectGUI::GetViewContainerType()
{
    // With no container attached, the NULL container type is reported.
    return mViewContainer != nullptr ? mViewContainer->GetType() : AAX_eViewContainer_Type_NULL;
}

void* AAX_CEffectGUI::GetViewContainerPtr() { return mViewContainer != nullptr ? mViewContainer->GetPtr() : nullptr; }
