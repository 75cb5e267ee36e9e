/*
 * Default parameter side of an effect, answering all four parameter interface versions from one
 * object. Every per-parameter query and change looks the parameter up in mParameterManager by
 * identifier, mostly through ReadParameter and ChangeParameter. Initialize builds the host
 * wrappers, wires up the packet dispatcher and automation delegate, then runs EffectInit for
 * derived setup. Host value updates mark packets dirty, which GenerateCoefficients later posts,
 * and bump the change count read by GetNumberOfChanges. Uninitialize and the destructor clear the
 * parameters before dropping host services.
 */
#include "AAX_CEffectParameters.h"

#include "AAX_Assert.h"
#include "AAX_CRecursiveMutex.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VPageTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace
{
// Preview notification of AudioSuite ('ASPv'): an int32, non-zero while previewing.
constexpr AAX_CTypeID kPreviewStateNotification = 0x41535076u;
// Identifier of an optional parameter that mirrors the preview state.
constexpr const char* kPreviewParameterID = "PreviewID";

// A normalized value nudged by a delta stays within 0 to 1.
double ClampedSum (double value, double delta) { return std::clamp (value + delta, 0.0, 1.0); }

// A query about one parameter: an unknown identifier is reported before a
// missing output, then `read` answers from the parameter.
template <class Output, class Read>
AAX_Result ReadParameter (const AAX_CParameterRegistry& registry, AAX_CParamID id, Output* output, Read read)
{
    const auto* parameter = registry.GetParameterByID (id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (output == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return read (*parameter, *output);
}

// A change to one parameter: an unknown identifier changes nothing.
template <class Change>
AAX_Result ChangeParameter (AAX_CParameterRegistry& registry, AAX_CParamID id, Change change)
{
    auto* parameter = registry.GetParameterByID (id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    change (*parameter);
    return AAX_SUCCESS;
}
} // namespace

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters()
{
    // The parameters unregister themselves through the automation delegate,
    // so they go before the host services.
    mParameterManager.Clear();
    ReleaseHostServices();
}

acfRESULT AAX_CEffectParameters::NonDelegatingQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_POINTER;

    // All four versions are answered with one pointer, cast to the V4 interface, with a reference
    // added for the caller.
    if (iid == IID_IAAXEffectParametersV1 || iid == IID_IAAXEffectParametersV2 || iid == IID_IAAXEffectParametersV3
        || iid == IID_IAAXEffectParametersV4)
    {
        auto* self = static_cast<AAX_IACFEffectParameters_V4*> (this);
        *ppOut = self;
        self->AddRef();
        return ACF_OK;
    }
    return CACFUnknown::NonDelegatingQueryInterface (iid, ppOut);
}

// ---------------------------------------------------------------------------
// Life cycle

AAX_Result AAX_CEffectParameters::Initialize (IACFUnknown* iController)
{
    // Nothing thrown here may reach the host: a host that fails its own
    // interfaces (the controller raises the failed factory query) and a
    // derived EffectInit that throws both get a result.
    try
    {
        return InitializeWithHost (iController);
    }
    catch (std::int32_t)
    {
        return AAX_ERROR_ACF_ERROR;
    }
    catch (...)
    {
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
}

AAX_Result AAX_CEffectParameters::InitializeWithHost (IACFUnknown* iController)
{
    // Initialized again, the instance replaces its host wrappers: nothing may
    // keep one of the old ones once it is deleted.
    mController = std::make_unique<AAX_VController> (iController);
    // The dispatcher is given the new controller before EffectInit runs.
    mPacketDispatcher.Initialize (mController.get(), this);
    auto automationDelegate = std::make_unique<AAX_VAutomationDelegate> (iController);
    // The manager is pointed at the new delegate before the move below destroys any old one.
    mParameterManager.SetAutomationDelegate (automationDelegate.get());
    mAutomationDelegate = std::move (automationDelegate);
    mTransport = std::make_unique<AAX_VTransport> (iController);

    // A failing EffectInit has its own result returned and leaves the bypass filter unchanged,
    // while the new host wrappers stay in place.
    if (const AAX_Result result = EffectInit(); result != AAX_SUCCESS)
        return result;

    AAX_CString bypassID;
    GetMasterBypassParameter (&bypassID);
    // With no master bypass parameter, the empty string is added to the filtered set.
    mFilteredParameters.insert (bypassID.StdString());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
    mParameterManager.Clear();
    ReleaseHostServices();
    return AAX_SUCCESS;
}

void AAX_CEffectParameters::ReleaseHostServices()
{
    // Nothing may reach the controller or the delegate once they are gone.
    mPacketDispatcher.Initialize (static_cast<AAX_IController*> (nullptr), this);
    mParameterManager.SetAutomationDelegate (nullptr);
    // Resetting an already empty pointer does nothing, so Uninitialize followed by the destructor
    // runs this sequence twice without further effect.
    mController.reset();
    mAutomationDelegate.reset();
    mTransport.reset();
}

AAX_Result AAX_CEffectParameters::NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                                        std::uint32_t inNotificationDataSize)
{
    // Only a preview notification with at least 4 bytes of data is handled, and every notification
    // returns success.
    if (inNotificationType == kPreviewStateNotification && inNotificationData != nullptr
        && inNotificationDataSize >= sizeof (std::int32_t))
    {
        if (auto* preview = mParameterManager.GetParameterByID (kPreviewParameterID))
        {
            std::int32_t previewing = 0;
            // Copied rather than cast, so the host's buffer needs no int32 alignment.
            std::memcpy (&previewing, inNotificationData, sizeof (previewing));
            // A plug-in without a PreviewID parameter leaves the notification unused.
            preview->SetValueWithBool (previewing != 0);
        }
    }
    return AAX_SUCCESS;
}

// Hook for derived classes, run by InitializeWithHost after the host wrappers exist; a non-success
// result goes back to the host.
AAX_Result AAX_CEffectParameters::EffectInit() { return AAX_SUCCESS; }

// ---------------------------------------------------------------------------
// Parameter information

AAX_Result AAX_CEffectParameters::GetNumberOfParameters (std::int32_t* oNumControls) const
{
    if (oNumControls == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oNumControls = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter (AAX_IString* oIDString) const
{
    if (oIDString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Reports cDefaultMasterBypassID only when a parameter with that ID exists, otherwise the
    // empty string, and succeeds either way.
    oIDString->Set (mParameterManager.GetParameterByID (cDefaultMasterBypassID) != nullptr ? cDefaultMasterBypassID
                                                                                           : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable (AAX_CParamID iParameterID,
                                                             AAX_CBoolean* oAutomatable) const
{
    if (oAutomatable == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oAutomatable = 0;
    const auto* parameter = mParameterManager.GetParameterByID (iParameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *oAutomatable = parameter->Automatable() ? 1 : 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps (AAX_CParamID iParameterID, std::int32_t* oNumSteps) const
{
    const auto* parameter = mParameterManager.GetParameterByID (iParameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    const std::uint32_t steps = parameter->GetNumberOfSteps();
    // A step count above the int32 maximum cannot be returned and is refused before the output is
    // even checked.
    if (steps > static_cast<std::uint32_t> (std::numeric_limits<std::int32_t>::max()))
        return AAX_ERROR_SIGNED_INT_OVERFLOW;
    if (oNumSteps == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oNumSteps = static_cast<std::int32_t> (steps);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName (AAX_CParamID iParameterID, AAX_IString* oName) const
{
    if (oName == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const auto* parameter = mParameterManager.GetParameterByID (iParameterID);
    // An unknown ID yields an empty name and success, unlike GetParameterNameOfLength, which
    // reports the unknown ID.
    oName->Set (parameter != nullptr ? parameter->Name().Get() : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength (AAX_CParamID iParameterID, AAX_IString* oName,
                                                            std::int32_t iNameLength) const
{
    if (oName == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const auto* parameter = mParameterManager.GetParameterByID (iParameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The parameter shortens its own name to fit iNameLength.
    oName->Set (parameter->ShortenedName (iNameLength).Get());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double* oValue) const
{
    return ReadParameter (mParameterManager, iParameterID, oValue,
                          [] (const AAX_IParameter& parameter, double& value)
                          {
                              value = parameter.GetNormalizedDefaultValue();
                              return AAX_SUCCESS;
                          });
}

AAX_Result AAX_CEffectParameters::SetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double iValue)
{
    return ChangeParameter (mParameterManager, iParameterID,
                            [iValue] (AAX_IParameter& parameter) { parameter.SetNormalizedDefaultValue (iValue); });
}

AAX_Result AAX_CEffectParameters::GetParameterType (AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const
{
    return ReadParameter (mParameterManager, iParameterID, oParameterType,
                          [] (const AAX_IParameter& parameter, AAX_EParameterType& type)
                          {
                              type = parameter.GetType();
                              return AAX_SUCCESS;
                          });
}

AAX_Result AAX_CEffectParameters::GetParameterOrientation (AAX_CParamID iParameterID,
                                                           std::int32_t* oParameterOrientation) const
{
    return ReadParameter (mParameterManager, iParameterID, oParameterOrientation,
                          [] (const AAX_IParameter& parameter, std::int32_t& orientation)
                          {
                              orientation = parameter.GetOrientation();
                              return AAX_SUCCESS;
                          });
}

AAX_Result AAX_CEffectParameters::GetParameter (AAX_CParamID iParameterID, AAX_IParameter** oParameter)
{
    if (oParameter == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oParameter = mParameterManager.GetParameterByID (iParameterID);
    return *oParameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex (AAX_CParamID iParameterID, std::int32_t* oControlIndex) const
{
    if (oControlIndex == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oControlIndex = -1;
    if (iParameterID == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // Linear search comparing identifiers with strcmp; the first match wins.
    for (std::int32_t index = 0; index < mParameterManager.NumParameters(); ++index)
    {
        const auto* parameter = mParameterManager.GetParameterByIndex (index);
        if (parameter != nullptr && std::strcmp (parameter->Identifier(), iParameterID) == 0)
        {
            *oControlIndex = index;
            return AAX_SUCCESS;
        }
    }
    return AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex (std::int32_t iControlIndex,
                                                           AAX_IString* oParameterIDString) const
{
    if (oParameterIDString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const auto* parameter = mParameterManager.GetParameterByIndex (iControlIndex);
    // An out-of-range index gives an empty string along with the error.
    oParameterIDString->Set (parameter != nullptr ? parameter->Identifier() : "");
    return parameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterValueInfo (AAX_CParamID, std::int32_t, std::int32_t* oValue) const
{
    if (oValue != nullptr)
        *oValue = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

// ---------------------------------------------------------------------------
// Values and texts

AAX_Result AAX_CEffectParameters::GetParameterValueFromString (AAX_CParamID iParameterID, double* oValue,
                                                               const AAX_IString& iValueString) const
{
    return ReadParameter (mParameterManager, iParameterID, oValue,
                          [&iValueString] (const AAX_IParameter& parameter, double& value)
                          {
                              // The host string is copied into an AAX_CString for the parameter's
                              // parser, and text that cannot be parsed gives a conversion error.
                              return parameter.GetNormalizedValueFromString (AAX_CString (iValueString), &value)
                                         ? AAX_SUCCESS
                                         : AAX_ERROR_INVALID_STRING_CONVERSION;
                          });
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue (AAX_CParamID iParameterID, double iValue,
                                                               AAX_IString* oValueString, std::int32_t maxLength) const
{
    return ReadParameter (mParameterManager, iParameterID, oValueString,
                          [iValue, maxLength] (const AAX_IParameter& parameter, AAX_IString& valueString)
                          {
                              AAX_CString text;
                              // maxLength is handed through to the parameter's formatting.
                              if (! parameter.GetStringFromNormalizedValue (iValue, maxLength, text))
                                  return AAX_ERROR_INVALID_STRING_CONVERSION;
                              valueString.Set (text.Get());
                              return AAX_SUCCESS;
                          });
}

AAX_Result AAX_CEffectParameters::GetParameterValueString (AAX_CParamID iParameterID, AAX_IString* oValueString,
                                                           std::int32_t iMaxLength) const
{
    return ReadParameter (mParameterManager, iParameterID, oValueString,
                          [iMaxLength] (const AAX_IParameter& parameter, AAX_IString& valueString)
                          {
                              AAX_CString text;
                              // The result of GetValueString is not checked; whatever text it
                              // leaves is returned with success.
                              parameter.GetValueString (iMaxLength, &text);
                              valueString.Set (text.Get());
                              return AAX_SUCCESS;
                          });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const
{
    return ReadParameter (mParameterManager, iParameterID, oValuePtr,
                          [] (const AAX_IParameter& parameter, double& value)
                          {
                              value = parameter.GetNormalizedValue();
                              return AAX_SUCCESS;
                          });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue (AAX_CParamID iParameterID, double iValue)
{
    return ChangeParameter (mParameterManager, iParameterID,
                            [iValue] (AAX_IParameter& parameter) { parameter.SetNormalizedValue (iValue); });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue)
{
    double value = 0.0;
    // An unknown ID or a missing value ends here with that lookup's error.
    if (const AAX_Result result = GetParameterNormalizedValue (iParameterID, &value); result != AAX_SUCCESS)
        return result;
    // The delta is applied in normalized space and clamped: 0.8 with a delta of 0.3 becomes 1.0,
    // and 0.2 with -0.5 becomes 0.0.
    return SetParameterNormalizedValue (iParameterID, ClampedSum (value, iValue));
}

// ---------------------------------------------------------------------------
// Automation gestures and the host's updates

AAX_Result AAX_CEffectParameters::TouchParameter (AAX_CParamID iParameterID)
{
    // Touch and Release bracket an automation gesture on the parameter; an unknown ID changes
    // nothing.
    return ChangeParameter (mParameterManager, iParameterID, [] (AAX_IParameter& parameter) { parameter.Touch(); });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter (AAX_CParamID iParameterID)
{
    return ChangeParameter (mParameterManager, iParameterID, [] (AAX_IParameter& parameter) { parameter.Release(); });
}

// Host touch updates are accepted and ignored.
AAX_Result AAX_CEffectParameters::UpdateParameterTouch (AAX_CParamID, AAX_CBoolean) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue (AAX_CParamID iParameterID, double iValue,
                                                                  AAX_EUpdateSource)
{
    auto* parameter = mParameterManager.GetParameterByID (iParameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // Read before the update so the comparison below sees the old value.
    const double previous = parameter->GetNormalizedValue();
    parameter->UpdateNormalizedValue (iValue);
    // The packets for this parameter are marked dirty here and sent later by GenerateCoefficients;
    // MarkDirty's result is what the host receives.
    const AAX_Result result = mPacketDispatcher.MarkDirty (iParameterID);

    // A NaN on either side never compares equal, so it counts as a change.
    if (! (previous == iValue))
        ++mNumPlugInChanges;
    return result;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue)
{
    double value = 0.0;
    if (const AAX_Result result = GetParameterNormalizedValue (iParameterID, &value); result != AAX_SUCCESS)
        return result;
    // Goes through the host-update path rather than SetParameterNormalizedValue, so the change is
    // counted and packets are marked dirty.
    return UpdateParameterNormalizedValue (iParameterID, ClampedSum (value, iValue), AAX_eUpdateSource_Unspecified);
}

// Posts the packets that parameter updates have marked dirty.
AAX_Result AAX_CEffectParameters::GenerateCoefficients() { return mPacketDispatcher.PostDirtyPackets(); }

AAX_Result AAX_CEffectParameters::ResetFieldData (AAX_CFieldIndex, void* oData, std::uint32_t inDataSize) const
{
    // A null buffer is accepted only when its size is 0.
    if (oData == nullptr)
        return inDataSize == 0 ? AAX_SUCCESS : AAX_ERROR_NULL_ARGUMENT;
    // Default field data is all zero bytes.
    std::memset (oData, 0, inDataSize);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges (std::int32_t* oNumChanges) const
{
    if (oNumChanges == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // A negative count leaves the output as the caller set it, still with success.
    if (mNumPlugInChanges >= 0)
        *oNumChanges = mNumPlugInChanges;
    return AAX_SUCCESS;
}

// ---------------------------------------------------------------------------
// What this library leaves to plug-ins

AAX_Result AAX_CEffectParameters::TimerWakeup() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::GetCurveData (AAX_CTypeID, const float*, std::uint32_t, float*) const
{
    // Curve data is left to plug-ins, and the host is told it is unimplemented.
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetCustomData (AAX_CTypeID, std::uint32_t, void*, std::uint32_t* oDataWritten) const
{
    // Reports that no custom data was written, with success.
    if (oDataWritten != nullptr)
        *oDataWritten = 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetCustomData (AAX_CTypeID, std::uint32_t, const void*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::DoMIDITransfers() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::RenderAudio_Hybrid (AAX_SHybridRenderInfo*) { return AAX_ERROR_UNIMPLEMENTED; }

AAX_Result AAX_CEffectParameters::UpdateMIDINodes (AAX_CFieldIndex, AAX_CMidiPacket&) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::UpdateControlMIDINodes (AAX_CTypeID, AAX_CMidiPacket&) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::GetCurveDataMeterIds (AAX_CTypeID, std::uint32_t*, std::uint32_t*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetCurveDataDisplayRange (AAX_CTypeID, float*, float*, float*, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::UpdatePageTable (std::uint32_t inTableType, std::int32_t inTablePageSize,
                                                   IACFUnknown*, IACFUnknown* ioPageTableUnknown) const
{
    // Without a page table there is nothing to fill, and this counts as success.
    if (ioPageTableUnknown == nullptr)
        return AAX_SUCCESS;

    AAX_VPageTable pageTable (ioPageTableUnknown);
    // An unknown that the wrapper cannot use also returns success without calling the overload.
    if (pageTable.AsUnknown() == nullptr)
        return AAX_SUCCESS;
    // Derived classes fill tables by overriding the overload that takes an AAX_IPageTable.
    return UpdatePageTable (inTableType, inTablePageSize, pageTable);
}

AAX_Result AAX_CEffectParameters::UpdatePageTable (std::uint32_t, std::int32_t, AAX_IPageTable&) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}
