#pragma once

#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"
#include "ACF/ACFPtr.h"
#include "ACF/CACFUnknown.h"

#include <memory>

// Base of a plug-in's editor object. It connects the editor to the host
// (controller, transport and the instance's effect-parameters object),
// attaches and detaches the host's view container, and tells the derived
// class when to build its contents, when to attach to and detach from the
// container and when to show every parameter. Drawing and sizing belong to
// the derived class.
class AAX_CEffectGUI : public AAX_IEffectGUI, public CACFUnknown
{
public:
    AAX_CEffectGUI();
    // Lets go of a container still attached without DeleteViewContainer: the
    // derived class is gone by now and detaches itself in its own destructor.
    ~AAX_CEffectGUI() override;

    AAX_CEffectGUI (const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator= (const AAX_CEffectGUI&) = delete;

    ACF_DECLARE_STANDARD_UNKNOWN()
    acfRESULT NonDelegatingQueryInterface (const acfIID& iid, void** ppOut) override;

    using CACFUnknown::Initialize;
    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                     std::uint32_t inNotificationDataSize) override;
    AAX_Result SetViewContainer (IACFUnknown* iViewContainer) override;
    AAX_Result GetViewSize (AAX_Point* oViewSize) const override;
    AAX_Result Draw (AAX_Rect* iDrawRect) override;
    AAX_Result TimerWakeup() override;
    AAX_Result ParameterUpdated (AAX_CParamID inParamID) override;
    AAX_Result GetCustomLabel (AAX_EPlugInStrings iSelector, AAX_IString* oString) const override;
    AAX_Result SetControlHighlightInfo (AAX_CParamID iParameterID, AAX_CBoolean iIsHighlighted,
                                        AAX_EHighlightColor iColor) override;

    // Where the platform leaves a plug-in's window events to the plug-in
    // itself (X11 has no window procedure that the host's message loop would
    // call), the module names the procedure that dispatches them, and every
    // editor runs it in TimerWakeup, the idle time its host gives it.
    using PlatformIdleProc = void (*)();
    static void SetPlatformIdleProc (PlatformIdleProc proc) noexcept;

protected:
    // Builds the editor's contents; run by Initialize.
    virtual void CreateViewContents() = 0;
    // Attaches the contents to the container just set.
    virtual void CreateViewContainer() = 0;
    // Detaches the contents from the container before it goes.
    virtual void DeleteViewContainer() = 0;
    // Calls ParameterUpdated once for every parameter of the instance, in index order.
    virtual void UpdateAllParameters();

    // The instance's effect-parameters object; null when the host gave none.
    AAX_IEffectParameters* GetEffectParameters();
    const AAX_IEffectParameters* GetEffectParameters() const;

    // The attached container; null when none is attached.
    AAX_IViewContainer* GetViewContainer() noexcept { return mViewContainer.get(); }
    const AAX_IViewContainer* GetViewContainer() const noexcept { return mViewContainer.get(); }
    // The container's kind (AAX_EViewContainer_Type) and native view; NULL kind and null without one.
    std::int32_t GetViewContainerType();
    void* GetViewContainerPtr();

    AAX_IController* GetController() noexcept { return mController.get(); }
    const AAX_IController* GetController() const noexcept { return mController.get(); }
    AAX_ITransport* Transport() noexcept { return mTransport.get(); }
    const AAX_ITransport* Transport() const noexcept { return mTransport.get(); }

private:
    std::unique_ptr<AAX_VController> mController;
    ACFPtr<AAX_IACFEffectParameters> mEffectParameters;
    std::unique_ptr<AAX_VViewContainer> mViewContainer;
    std::unique_ptr<AAX_VTransport> mTransport;
};
