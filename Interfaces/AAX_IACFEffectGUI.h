/*
 * Declares the pure abstract interface through which a host drives an editor. The host initializes
 * the editor with a controller and attaches a view container, then asks for the view size, has it
 * draw and wake on a timer, tells it of parameter changes and notifications, and fetches labels
 * and highlight state.
 */
#pragma once

// The host-facing interface of an editor object.

#include "AAX_Enums.h"
#include "AAX_GUITypes.h"
#include "AAX_IString.h"
#include "ACF/acfunknown.h"

class AAX_IACFEffectGUI : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                             std::uint32_t inNotificationDataSize) = 0;
    // Attaches the host's view container, or detaches it when null.
    virtual AAX_Result SetViewContainer (IACFUnknown* iViewContainer) = 0;
    virtual AAX_Result GetViewSize (AAX_Point* oViewSize) const = 0;
    // iDrawRect is an AAX_Rect, the view-coordinate rectangle from AAX_GUITypes.h.
    virtual AAX_Result Draw (AAX_Rect* iDrawRect) = 0;
    virtual AAX_Result TimerWakeup() = 0;
    virtual AAX_Result ParameterUpdated (AAX_CParamID inParamID) = 0;
    virtual AAX_Result GetCustomLabel (AAX_EPlugInStrings iSelector, AAX_IString* oString) const = 0;
    virtual AAX_Result SetControlHighlightInfo (AAX_CParamID iParameterID, AAX_CBoolean iIsHighlighted,
                                                AAX_EHighlightColor iColor) = 0;

protected:
    ~AAX_IACFEffectGUI() = default;
};
