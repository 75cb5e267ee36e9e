#include "AAXTestHost.h"

#include <cstdio>
#include <sstream>
#include <type_traits>

namespace aaxhost
{
namespace
{
// ---------------------------------------------------------------------------
// Argument formatting for the call log.
std::string fmt (const char* text) { return text != nullptr ? "\"" + std::string (text) + "\"" : std::string ("null"); }

std::string fmt (const std::string& text) { return text; }

std::string fmt (double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
std::string fmt (T value)
{
    if constexpr (std::is_enum_v<T>)
        return std::to_string (static_cast<std::int64_t> (value));
    else
        return std::to_string (value);
}

template <class T, std::enable_if_t<! std::is_same_v<std::remove_cv_t<T>, char>, int> = 0>
std::string fmt (T* pointer)
{
    return pointer != nullptr ? "ptr" : "null";
}

std::string join() { return {}; }

template <class First, class... Rest>
std::string join (const First& first, const Rest&... rest)
{
    std::string result = fmt (first);
    ((result += ", " + fmt (rest)), ...);
    return result;
}

#define AAXHOST_RECORD(op, ...) host.record (name() + "." op "(" + join (__VA_ARGS__) + ")")

#define AAXHOST_UNKNOWN                                                                                                \
    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override { return query (iid, out); }   \
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return addRef(); }                                                 \
    acfUInt32 ACFMETHODCALLTYPE Release() override { return release(); }

struct NamedID
{
    const acfUID* id;
    const char* name;
};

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

// ---------------------------------------------------------------------------
class HostServicesObject final : public HostObject, public AAX_IACFHostServices_V3
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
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
        AAXHOST_RECORD ("HandleAssertFailure", iFile, iLine, iNote);
        host.recordAssertion (iFile, iLine, iNote, 0);
        return AAX_SUCCESS;
    }

    AAX_Result Trace (std::int32_t iPriority, const char* iMessage) const override
    {
        AAXHOST_RECORD ("Trace", iPriority, iMessage);
        host.recordTrace (iPriority, iMessage);
        return host.options.traceResult;
    }

    AAX_Result StackTrace (std::int32_t iTracePriority, std::int32_t iStackTracePriority,
                           const char* iMessage) const override
    {
        AAXHOST_RECORD ("StackTrace", iTracePriority, iStackTracePriority, iMessage);
        host.recordTrace (iTracePriority, iMessage);
        return AAX_SUCCESS;
    }

    AAX_Result HandleAssertFailureWithFlags (const char* iFile, std::int32_t iLine, const char* iNote,
                                             std::int32_t iFlags) const override
    {
        AAXHOST_RECORD ("HandleAssertFailureWithFlags", iFile, iLine, iNote, iFlags);
        host.recordAssertion (iFile, iLine, iNote, iFlags);
        return AAX_SUCCESS;
    }
};

// ---------------------------------------------------------------------------
class PageTableObject final : public HostObject, public AAX_IACFPageTable_V2
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXPageTableV1)
            return static_cast<AAX_IACFPageTable*> (this);
        if (iid == IID_IAAXPageTableV2)
            return static_cast<AAX_IACFPageTable_V2*> (this);
        return nullptr;
    }

    AAX_Result Clear() override
    {
        AAXHOST_RECORD ("Clear");
        return AAX_SUCCESS;
    }
    AAX_Result Empty (AAX_CBoolean& oEmpty) const override
    {
        AAXHOST_RECORD ("Empty");
        oEmpty = 1;
        return AAX_SUCCESS;
    }
    AAX_Result GetNumPages (std::int32_t& oNumPages) const override
    {
        AAXHOST_RECORD ("GetNumPages");
        oNumPages = 1;
        return AAX_SUCCESS;
    }
    AAX_Result InsertPage (std::int32_t iPage) override
    {
        AAXHOST_RECORD ("InsertPage", iPage);
        return AAX_SUCCESS;
    }
    AAX_Result RemovePage (std::int32_t iPage) override
    {
        AAXHOST_RECORD ("RemovePage", iPage);
        return AAX_SUCCESS;
    }
    AAX_Result GetNumMappedParameterIDs (std::int32_t iPage, std::int32_t& oNum) const override
    {
        AAXHOST_RECORD ("GetNumMappedParameterIDs", iPage);
        oNum = 0;
        return AAX_SUCCESS;
    }
    AAX_Result ClearMappedParameter (std::int32_t iPage, std::int32_t iIndex) override
    {
        AAXHOST_RECORD ("ClearMappedParameter", iPage, iIndex);
        return AAX_SUCCESS;
    }
    AAX_Result GetMappedParameterID (std::int32_t iPage, std::int32_t iIndex, AAX_IString&) const override
    {
        AAXHOST_RECORD ("GetMappedParameterID", iPage, iIndex);
        return AAX_SUCCESS;
    }
    AAX_Result MapParameterID (AAX_CParamID iParameterIdentifier, std::int32_t iPage, std::int32_t iIndex) override
    {
        AAXHOST_RECORD ("MapParameterID", iParameterIdentifier, iPage, iIndex);
        return AAX_SUCCESS;
    }
    AAX_Result GetNumParametersWithNameVariations (std::int32_t& oNum) const override
    {
        AAXHOST_RECORD ("GetNumParametersWithNameVariations");
        oNum = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetNameVariationParameterIDAtIndex (std::int32_t iIndex, AAX_IString&) const override
    {
        AAXHOST_RECORD ("GetNameVariationParameterIDAtIndex", iIndex);
        return AAX_SUCCESS;
    }
    AAX_Result GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier, std::int32_t& oNum) const override
    {
        AAXHOST_RECORD ("GetNumNameVariationsForParameter", iParameterIdentifier);
        oNum = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, std::int32_t iIndex, AAX_IString&,
                                                 std::int32_t& oLength) const override
    {
        AAXHOST_RECORD ("GetParameterNameVariationAtIndex", iParameterIdentifier, iIndex);
        oLength = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, std::int32_t iLength,
                                                  AAX_IString&) const override
    {
        AAXHOST_RECORD ("GetParameterNameVariationOfLength", iParameterIdentifier, iLength);
        return AAX_SUCCESS;
    }
    AAX_Result ClearParameterNameVariations() override
    {
        AAXHOST_RECORD ("ClearParameterNameVariations");
        return AAX_SUCCESS;
    }
    AAX_Result ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier) override
    {
        AAXHOST_RECORD ("ClearNameVariationsForParameter", iParameterIdentifier);
        return AAX_SUCCESS;
    }
    AAX_Result SetParameterNameVariation (AAX_CParamID iParameterIdentifier, const AAX_IString& iNameVariation,
                                          std::int32_t iLength) override
    {
        AAXHOST_RECORD ("SetParameterNameVariation", iParameterIdentifier, iNameVariation.Get(), iLength);
        return AAX_SUCCESS;
    }
};

// ---------------------------------------------------------------------------
class ControllerObject final : public HostObject, public AAX_IACFController_V3, public AAX_IACFPageTableController_V2
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXControllerV1)
            return static_cast<AAX_IACFController*> (this);
        if (iid == IID_IAAXControllerV2)
            return static_cast<AAX_IACFController_V2*> (this);
        if (iid == IID_IAAXControllerV3)
            return static_cast<AAX_IACFController_V3*> (this);
        if (iid == IID_IAAXPageTableController)
            return static_cast<AAX_IACFPageTableController*> (this);
        if (iid == IID_IAAXPageTableControllerV2)
            return static_cast<AAX_IACFPageTableController_V2*> (this);
        return nullptr;
    }

    AAX_Result GetEffectID (AAX_IString* outEffectID) const override
    {
        AAXHOST_RECORD ("GetEffectID");
        if (outEffectID != nullptr)
            outEffectID->Set ("com.Norvask.Zelk");
        return AAX_SUCCESS;
    }
    AAX_Result GetEPOCSampleRate (AAX_CSampleRate* outSampleRate) const override
    {
        AAXHOST_RECORD ("GetEPOCSampleRate");
        *outSampleRate = 48000.0f;
        return AAX_SUCCESS;
    }
    AAX_Result GetEPOCInputStemFormat (AAX_EStemFormat* outStemFormat) const override
    {
        AAXHOST_RECORD ("GetEPOCInputStemFormat");
        *outStemFormat = AAX_eStemFormat_Stereo;
        return AAX_SUCCESS;
    }
    AAX_Result GetEPOCOutputStemFormat (AAX_EStemFormat* outStemFormat) const override
    {
        AAXHOST_RECORD ("GetEPOCOutputStemFormat");
        *outStemFormat = AAX_eStemFormat_Stereo;
        return AAX_SUCCESS;
    }
    AAX_Result GetSignalLatency (std::int32_t* outSamples) const override
    {
        AAXHOST_RECORD ("GetSignalLatency");
        *outSamples = latency;
        return AAX_SUCCESS;
    }
    AAX_Result GetCycleCount (AAX_EProperty inWhichCycleCount, AAX_CPropertyValue*) const override
    {
        AAXHOST_RECORD ("GetCycleCount", inWhichCycleCount);
        return AAX_SUCCESS;
    }
    AAX_Result GetTODLocation (AAX_CTimestamp* outTODLocation) const override
    {
        AAXHOST_RECORD ("GetTODLocation");
        *outTODLocation = 0;
        return AAX_SUCCESS;
    }
    AAX_Result SetSignalLatency (std::int32_t inNumSamples) override
    {
        AAXHOST_RECORD ("SetSignalLatency", inNumSamples);
        latency = inNumSamples;
        return AAX_SUCCESS;
    }
    AAX_Result SetCycleCount (AAX_EProperty*, AAX_CPropertyValue*, std::int32_t inNumValues) override
    {
        AAXHOST_RECORD ("SetCycleCount", inNumValues);
        return AAX_SUCCESS;
    }
    AAX_Result PostPacket (AAX_CFieldIndex inFieldIndex, const void* inPayload, std::uint32_t inPayloadSize) override
    {
        AAXHOST_RECORD ("PostPacket", inFieldIndex, inPayload, inPayloadSize);
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentMeterValue (AAX_CTypeID inMeterID, float*) const override
    {
        AAXHOST_RECORD ("GetCurrentMeterValue", inMeterID);
        return AAX_SUCCESS;
    }
    AAX_Result GetMeterPeakValue (AAX_CTypeID inMeterID, float*) const override
    {
        AAXHOST_RECORD ("GetMeterPeakValue", inMeterID);
        return AAX_SUCCESS;
    }
    AAX_Result ClearMeterPeakValue (AAX_CTypeID inMeterID) const override
    {
        AAXHOST_RECORD ("ClearMeterPeakValue", inMeterID);
        return AAX_SUCCESS;
    }
    AAX_Result GetMeterClipped (AAX_CTypeID inMeterID, AAX_CBoolean*) const override
    {
        AAXHOST_RECORD ("GetMeterClipped", inMeterID);
        return AAX_SUCCESS;
    }
    AAX_Result ClearMeterClipped (AAX_CTypeID inMeterID) const override
    {
        AAXHOST_RECORD ("ClearMeterClipped", inMeterID);
        return AAX_SUCCESS;
    }
    AAX_Result GetMeterCount (std::uint32_t* outMeterCount) const override
    {
        AAXHOST_RECORD ("GetMeterCount");
        *outMeterCount = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetNextMIDIPacket (AAX_CFieldIndex*, AAX_CMidiPacket*) override
    {
        AAXHOST_RECORD ("GetNextMIDIPacket");
        return AAX_ERROR_NULL_OBJECT;
    }
    AAX_Result SendNotification (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                 std::uint32_t inNotificationDataSize) override
    {
        AAXHOST_RECORD ("SendNotification", inNotificationType, inNotificationData, inNotificationDataSize);
        return AAX_SUCCESS;
    }
    AAX_Result GetHybridSignalLatency (std::int32_t* outSamples) const override
    {
        AAXHOST_RECORD ("GetHybridSignalLatency");
        *outSamples = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetHostContext (void** outContext) const override
    {
        AAXHOST_RECORD ("GetHostContext");
        *outContext = nullptr;
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const override
    {
        AAXHOST_RECORD ("GetCurrentAutomationTimestamp");
        *outTimestamp = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetHostName (AAX_IString* outHostName) const override
    {
        AAXHOST_RECORD ("GetHostName");
        if (outHostName != nullptr)
            outHostName->Set ("Zelk AAX test host");
        return AAX_SUCCESS;
    }
    AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const override
    {
        AAXHOST_RECORD ("GetIsAudioSuite");
        *outIsAudioSuite = 0;
        return AAX_SUCCESS;
    }

    AAX_Result CopyTableForEffect (AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                   AAX_CPropertyValue inPlugInID, std::uint32_t inTableType,
                                   std::int32_t inTablePageSize, IACFUnknown* ioPageTable) const override
    {
        AAXHOST_RECORD ("CopyTableForEffect", inManufacturerID, inProductID, inPlugInID, inTableType, inTablePageSize,
                        host.describe (ioPageTable));
        return AAX_SUCCESS;
    }
    AAX_Result CopyTableOfLayoutForEffect (const char* inEffectID, const char* inLayoutName, std::uint32_t inTableType,
                                           std::int32_t inTablePageSize, IACFUnknown* ioPageTable) const override
    {
        AAXHOST_RECORD ("CopyTableOfLayoutForEffect", inEffectID, inLayoutName, inTableType, inTablePageSize,
                        host.describe (ioPageTable));
        return AAX_SUCCESS;
    }
    AAX_Result CopyTableForEffectFromFile (const char* inPath, AAX_CPropertyValue inManufacturerID,
                                           AAX_CPropertyValue inProductID, AAX_CPropertyValue inPlugInID,
                                           std::uint32_t inTableType, std::int32_t inTablePageSize,
                                           IACFUnknown* ioPageTable) const override
    {
        AAXHOST_RECORD ("CopyTableForEffectFromFile", inPath, inManufacturerID, inProductID, inPlugInID, inTableType,
                        inTablePageSize, host.describe (ioPageTable));
        return AAX_SUCCESS;
    }
    AAX_Result CopyTableOfLayoutFromFile (const char* inPath, const char* inLayoutName, std::uint32_t inTableType,
                                          std::int32_t inTablePageSize, IACFUnknown* ioPageTable) const override
    {
        AAXHOST_RECORD ("CopyTableOfLayoutFromFile", inPath, inLayoutName, inTableType, inTablePageSize,
                        host.describe (ioPageTable));
        return AAX_SUCCESS;
    }

private:
    std::int32_t latency = 0;
};

// ---------------------------------------------------------------------------
class TransportObject final : public HostObject, public AAX_IACFTransport_V3
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXTransportV1)
            return static_cast<AAX_IACFTransport*> (this);
        if (iid == IID_IAAXTransportV2)
            return static_cast<AAX_IACFTransport_V2*> (this);
        if (iid == IID_IAAXTransportV3)
            return static_cast<AAX_IACFTransport_V3*> (this);
        return nullptr;
    }

    AAX_Result GetCurrentTempo (double* outTempo) const override
    {
        AAXHOST_RECORD ("GetCurrentTempo");
        *outTempo = host.options.tempo;
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentMeter (std::int32_t* outNumerator, std::int32_t* outDenominator) const override
    {
        AAXHOST_RECORD ("GetCurrentMeter");
        *outNumerator = 4;
        *outDenominator = 4;
        return AAX_SUCCESS;
    }
    AAX_Result IsTransportPlaying (bool* outIsPlaying) const override
    {
        AAXHOST_RECORD ("IsTransportPlaying");
        *outIsPlaying = false;
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentTickPosition (std::int64_t* outTickPosition) const override
    {
        AAXHOST_RECORD ("GetCurrentTickPosition");
        *outTickPosition = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentLoopPosition (bool* outLooping, std::int64_t* outStart, std::int64_t* outEnd) const override
    {
        AAXHOST_RECORD ("GetCurrentLoopPosition");
        *outLooping = false;
        *outStart = 0;
        *outEnd = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentNativeSampleLocation (std::int64_t* outSampleLocation) const override
    {
        AAXHOST_RECORD ("GetCurrentNativeSampleLocation");
        *outSampleLocation = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetCustomTickPosition (std::int64_t* outTickPosition, std::int64_t inSampleLocation) const override
    {
        AAXHOST_RECORD ("GetCustomTickPosition", inSampleLocation);
        *outTickPosition = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetBarBeatPosition (std::int32_t* outBars, std::int32_t* outBeats, std::int64_t* outDisplayTicks,
                                   std::int64_t inSampleLocation) const override
    {
        AAXHOST_RECORD ("GetBarBeatPosition", inSampleLocation);
        *outBars = 1;
        *outBeats = 1;
        *outDisplayTicks = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetTicksPerQuarter (std::uint32_t* outTicks) const override
    {
        AAXHOST_RECORD ("GetTicksPerQuarter");
        *outTicks = 960000;
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentTicksPerBeat (std::uint32_t* outTicks) const override
    {
        AAXHOST_RECORD ("GetCurrentTicksPerBeat");
        *outTicks = 960000;
        return AAX_SUCCESS;
    }
    AAX_Result GetTimelineSelectionStartPosition (std::int64_t* outSampleLocation) const override
    {
        AAXHOST_RECORD ("GetTimelineSelectionStartPosition");
        *outSampleLocation = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, std::int32_t* outOffset) const override
    {
        AAXHOST_RECORD ("GetTimeCodeInfo");
        *outFrameRate = host.options.frameRate;
        *outOffset = 0;
        return AAX_SUCCESS;
    }
    AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* outRate, std::int64_t* outOffset) const override
    {
        AAXHOST_RECORD ("GetFeetFramesInfo");
        *outRate = AAX_eFeetFramesRate_24;
        *outOffset = 0;
        return AAX_SUCCESS;
    }
    AAX_Result IsFeetFramesSupported (bool* outIsSupported) const override
    {
        AAXHOST_RECORD ("IsFeetFramesSupported");
        *outIsSupported = false;
        return AAX_SUCCESS;
    }
    AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* outHDFrameRate, std::int64_t* outHDOffset) const override
    {
        AAXHOST_RECORD ("GetHDTimeCodeInfo");
        *outHDFrameRate = host.options.frameRate;
        *outHDOffset = 0;
        return AAX_SUCCESS;
    }
};

// ---------------------------------------------------------------------------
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

    AAX_Result RegisterParameter (AAX_CParamID id) override
    {
        AAXHOST_RECORD ("RegisterParameter", id);
        return AAX_SUCCESS;
    }
    AAX_Result UnregisterParameter (AAX_CParamID id) override
    {
        AAXHOST_RECORD ("UnregisterParameter", id);
        return AAX_SUCCESS;
    }
    AAX_Result PostSetValueRequest (AAX_CParamID id, double value) const override
    {
        AAXHOST_RECORD ("PostSetValueRequest", id, value);
        return AAX_SUCCESS;
    }
    AAX_Result PostCurrentValue (AAX_CParamID id, double value) const override
    {
        AAXHOST_RECORD ("PostCurrentValue", id, value);
        return AAX_SUCCESS;
    }
    AAX_Result PostTouchRequest (AAX_CParamID id) override
    {
        AAXHOST_RECORD ("PostTouchRequest", id);
        return AAX_SUCCESS;
    }
    AAX_Result PostReleaseRequest (AAX_CParamID id) override
    {
        AAXHOST_RECORD ("PostReleaseRequest", id);
        return AAX_SUCCESS;
    }
    AAX_Result GetTouchState (AAX_CParamID id, AAX_CBoolean* outTouched) override
    {
        AAXHOST_RECORD ("GetTouchState", id);
        *outTouched = 0;
        return AAX_SUCCESS;
    }
};

// ---------------------------------------------------------------------------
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

    std::int32_t GetType() override
    {
        AAXHOST_RECORD ("GetType");
        return AAX_eViewContainer_Type_HWND;
    }
    void* GetPtr() override
    {
        AAXHOST_RECORD ("GetPtr");
        return &nativeView;
    }
    AAX_Result GetModifiers (std::uint32_t* outModifiers) override
    {
        AAXHOST_RECORD ("GetModifiers");
        *outModifiers = AAX_eModifiers_Shift;
        return AAX_SUCCESS;
    }
    AAX_Result SetViewSize (AAX_Point& inSize) override
    {
        AAXHOST_RECORD ("SetViewSize", static_cast<double> (inSize.vert), static_cast<double> (inSize.horz));
        return AAX_SUCCESS;
    }
    AAX_Result HandleParameterMouseDown (AAX_CParamID id, std::uint32_t mods) override
    {
        AAXHOST_RECORD ("HandleParameterMouseDown", id, mods);
        return AAX_SUCCESS;
    }
    AAX_Result HandleParameterMouseDrag (AAX_CParamID id, std::uint32_t mods) override
    {
        AAXHOST_RECORD ("HandleParameterMouseDrag", id, mods);
        return AAX_SUCCESS;
    }
    AAX_Result HandleParameterMouseUp (AAX_CParamID id, std::uint32_t mods) override
    {
        AAXHOST_RECORD ("HandleParameterMouseUp", id, mods);
        return AAX_SUCCESS;
    }
    AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID*, std::uint32_t num, std::uint32_t mods) override
    {
        AAXHOST_RECORD ("HandleMultipleParametersMouseDown", num, mods);
        return AAX_SUCCESS;
    }
    AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID*, std::uint32_t num, std::uint32_t mods) override
    {
        AAXHOST_RECORD ("HandleMultipleParametersMouseDrag", num, mods);
        return AAX_SUCCESS;
    }
    AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID*, std::uint32_t num, std::uint32_t mods) override
    {
        AAXHOST_RECORD ("HandleMultipleParametersMouseUp", num, mods);
        return AAX_SUCCESS;
    }

private:
    int nativeView = 0;
};

// ---------------------------------------------------------------------------
class FeatureInfoObject final : public HostObject, public AAX_IACFFeatureInfo
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXFeatureInfoV1)
            return static_cast<AAX_IACFFeatureInfo*> (this);
        return nullptr;
    }

    AAX_Result SupportLevel (AAX_ESupportLevel* outSupportLevel) const override
    {
        AAXHOST_RECORD ("SupportLevel");
        *outSupportLevel = host.options.stemFormatSupport;
        return AAX_SUCCESS;
    }

    // The properties stay the host's: no reference is added for the caller.
    AAX_Result AcquireProperties (IACFUnknown** outProperties) override
    {
        AAXHOST_RECORD ("AcquireProperties");
        auto& properties = host.stemFormatProperties();
        properties.values.clear();
        for (auto format : host.options.supportedStemFormats)
            properties.values[format] = AAX_eSupportLevel_Supported;
        *outProperties = static_cast<AAX_IACFPropertyMap*> (&properties);
        return AAX_SUCCESS;
    }
};

// ---------------------------------------------------------------------------
class DescriptionHostObject final : public HostObject, public AAX_IACFDescriptionHost, public IACFDefinition
{
public:
    DescriptionHostObject (TestHost& h, std::string n, FeatureInfoObject& feature)
        : HostObject (h, std::move (n)), stemFormatFeature (feature)
    {
    }
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXDescriptionHostV1)
            return static_cast<AAX_IACFDescriptionHost*> (this);
        if (iid == IID_IACFDefinition)
            return static_cast<IACFDefinition*> (this);
        return nullptr;
    }

    // The feature information stays the host's: no reference is added for the caller.
    AAX_Result AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID, IACFUnknown** outFeature) override
    {
        AAXHOST_RECORD ("AcquireFeatureProperties", idName (inFeatureID));
        *outFeature = nullptr;
        if (inFeatureID != AAXATTR_ClientFeature_StemFormat)
            return AAX_ERROR_UNKNOWN_ID;
        *outFeature = static_cast<AAX_IACFFeatureInfo*> (&stemFormatFeature);
        return AAX_SUCCESS;
    }

    acfRESULT ACFMETHODCALLTYPE GetAttributeValue (const acfUID& attributeID, void*, acfUInt32 size) override
    {
        AAXHOST_RECORD ("GetAttributeValue", idName (attributeID), size);
        return ACF_E_NOINTERFACE;
    }

private:
    FeatureInfoObject& stemFormatFeature;
};

// ---------------------------------------------------------------------------
class CollectionObject final : public HostObject, public AAX_IACFCollection, public IACFPluginDefinition
{
public:
    using HostObject::HostObject;

    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override
    {
        const acfRESULT result = query (iid, out);
        if (result == ACF_OK && iid == IID_IACFPluginDefinition)
            return host.options.definitionQueryResult;
        return result;
    }
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return addRef(); }
    acfUInt32 ACFMETHODCALLTYPE Release() override { return release(); }

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXCollectionV1)
            return static_cast<AAX_IACFCollection*> (this);
        if (iid == IID_IACFPluginDefinition || iid == IID_IACFDefinition)
            return static_cast<IACFPluginDefinition*> (this);
        return nullptr;
    }

    AAX_Result GetHostVersion (std::uint32_t* outVersion) const override
    {
        AAXHOST_RECORD ("GetHostVersion");
        *outVersion = 1;
        return AAX_SUCCESS;
    }
    AAX_Result SetSDKVersion (acfUInt64 inVersion) override
    {
        AAXHOST_RECORD ("SetSDKVersion", inVersion);
        return AAX_SUCCESS;
    }
    AAX_Result SetPackageFlags (std::uint32_t inFlags) override
    {
        AAXHOST_RECORD ("SetPackageFlags", inFlags);
        return AAX_SUCCESS;
    }
    AAX_Result AddPackageAlias (const char* inAlias) override
    {
        AAXHOST_RECORD ("AddPackageAlias", inAlias);
        return AAX_SUCCESS;
    }
    AAX_Result AddEffect (const char* inEffectID, IACFUnknown* inEffectDescriptor) override
    {
        AAXHOST_RECORD ("AddEffect", inEffectID, host.describe (inEffectDescriptor));
        return AAX_SUCCESS;
    }
    AAX_Result SetManufacturerName (const char* inName) override
    {
        AAXHOST_RECORD ("SetManufacturerName", inName);
        return AAX_SUCCESS;
    }
    AAX_Result AddPackageName (const char* inName) override
    {
        AAXHOST_RECORD ("AddPackageName", inName);
        return AAX_SUCCESS;
    }
    AAX_Result SetPackageVersion (std::uint32_t inVersion) override
    {
        AAXHOST_RECORD ("SetPackageVersion", inVersion);
        return AAX_SUCCESS;
    }
    AAX_Result SetProperties (IACFUnknown* inProperties) override
    {
        AAXHOST_RECORD ("SetProperties", host.describe (inProperties));
        return AAX_SUCCESS;
    }
    acfRESULT ACFMETHODCALLTYPE GetAttributeValue (const acfUID& attributeID, void*, acfUInt32 size) override
    {
        AAXHOST_RECORD ("GetAttributeValue", idName (attributeID), size);
        return ACF_E_NOINTERFACE;
    }
};

// ---------------------------------------------------------------------------
class EffectDescriptorObject final : public HostObject, public AAX_IACFEffectDescriptor_V2
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXEffectDescriptorV1)
            return static_cast<AAX_IACFEffectDescriptor*> (this);
        if (iid == IID_IAAXEffectDescriptorV2)
            return static_cast<AAX_IACFEffectDescriptor_V2*> (this);
        return nullptr;
    }

    AAX_Result AddComponent (IACFUnknown* inComponentDescriptor) override
    {
        AAXHOST_RECORD ("AddComponent", host.describe (inComponentDescriptor));
        return AAX_SUCCESS;
    }
    AAX_Result AddName (const char* inPlugInName) override
    {
        AAXHOST_RECORD ("AddName", inPlugInName);
        return AAX_SUCCESS;
    }
    AAX_Result AddCategory (std::uint32_t inCategory) override
    {
        AAXHOST_RECORD ("AddCategory", inCategory);
        return AAX_SUCCESS;
    }
    AAX_Result AddCategoryBypassParameter (std::uint32_t inCategory, AAX_CParamID inParamID) override
    {
        AAXHOST_RECORD ("AddCategoryBypassParameter", inCategory, inParamID);
        return AAX_SUCCESS;
    }
    AAX_Result AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID) override
    {
        AAXHOST_RECORD ("AddProcPtr", inProcPtr, inProcID);
        return AAX_SUCCESS;
    }
    AAX_Result SetProperties (IACFUnknown* inProperties) override
    {
        AAXHOST_RECORD ("SetProperties", host.describe (inProperties));
        return AAX_SUCCESS;
    }
    AAX_Result AddResourceInfo (AAX_EResourceType inResourceType, const char* inInfo) override
    {
        AAXHOST_RECORD ("AddResourceInfo", inResourceType, inInfo);
        return AAX_SUCCESS;
    }
    AAX_Result AddMeterDescription (AAX_CTypeID inMeterID, const char* inMeterName, IACFUnknown* inProperties) override
    {
        AAXHOST_RECORD ("AddMeterDescription", inMeterID, inMeterName, host.describe (inProperties));
        return AAX_SUCCESS;
    }
    AAX_Result AddControlMIDINode (AAX_CTypeID inNodeID, AAX_EMIDINodeType inNodeType, const char* inNodeName,
                                   std::uint32_t inChannelMask) override
    {
        AAXHOST_RECORD ("AddControlMIDINode", inNodeID, inNodeType, inNodeName, inChannelMask);
        return AAX_SUCCESS;
    }
};

// ---------------------------------------------------------------------------
class ComponentDescriptorObject final : public HostObject, public AAX_IACFComponentDescriptor_V3
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXComponentDescriptorV1)
            return static_cast<AAX_IACFComponentDescriptor*> (this);
        if (iid == IID_IAAXComponentDescriptorV2)
            return static_cast<AAX_IACFComponentDescriptor_V2*> (this);
        if (iid == IID_IAAXComponentDescriptorV3)
            return static_cast<AAX_IACFComponentDescriptor_V3*> (this);
        return nullptr;
    }

    AAX_Result Clear() override
    {
        AAXHOST_RECORD ("Clear");
        return AAX_SUCCESS;
    }
    AAX_Result AddReservedField (AAX_CFieldIndex i, std::uint32_t type) override
    {
        AAXHOST_RECORD ("AddReservedField", i, type);
        return AAX_SUCCESS;
    }
    AAX_Result AddAudioIn (AAX_CFieldIndex i) override
    {
        AAXHOST_RECORD ("AddAudioIn", i);
        return AAX_SUCCESS;
    }
    AAX_Result AddAudioOut (AAX_CFieldIndex i) override
    {
        AAXHOST_RECORD ("AddAudioOut", i);
        return AAX_SUCCESS;
    }
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex i) override
    {
        AAXHOST_RECORD ("AddAudioBufferLength", i);
        return AAX_SUCCESS;
    }
    AAX_Result AddSampleRate (AAX_CFieldIndex i) override
    {
        AAXHOST_RECORD ("AddSampleRate", i);
        return AAX_SUCCESS;
    }
    AAX_Result AddClock (AAX_CFieldIndex i) override
    {
        AAXHOST_RECORD ("AddClock", i);
        return AAX_SUCCESS;
    }
    AAX_Result AddSideChainIn (AAX_CFieldIndex i) override
    {
        AAXHOST_RECORD ("AddSideChainIn", i);
        return AAX_SUCCESS;
    }
    AAX_Result AddDataInPort (AAX_CFieldIndex i, std::uint32_t size, AAX_EDataInPortType type) override
    {
        AAXHOST_RECORD ("AddDataInPort", i, size, type);
        return AAX_SUCCESS;
    }
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex i, std::int32_t stemFormat, const char* stemName) override
    {
        AAXHOST_RECORD ("AddAuxOutputStem", i, stemFormat, stemName);
        return AAX_SUCCESS;
    }
    AAX_Result AddPrivateData (AAX_CFieldIndex i, std::int32_t size, std::uint32_t options) override
    {
        AAXHOST_RECORD ("AddPrivateData", i, size, options);
        return AAX_SUCCESS;
    }
    AAX_Result AddDmaInstance (AAX_CFieldIndex i, std::int32_t mode) override
    {
        AAXHOST_RECORD ("AddDmaInstance", i, mode);
        return AAX_SUCCESS;
    }
    AAX_Result AddMIDINode (AAX_CFieldIndex i, AAX_EMIDINodeType type, const char* nodeName,
                            std::uint32_t mask) override
    {
        AAXHOST_RECORD ("AddMIDINode", i, type, nodeName, mask);
        return AAX_SUCCESS;
    }
    AAX_Result AddProcessProc_Native (AAX_CProcessProc proc, IACFUnknown* properties, AAX_CInstanceInitProc init,
                                      AAX_CBackgroundProc background, AAX_CSelector* outProcID) override
    {
        AAXHOST_RECORD ("AddProcessProc_Native", reinterpret_cast<const void*> (proc), host.describe (properties),
                        reinterpret_cast<const void*> (init), reinterpret_cast<const void*> (background));
        if (host.options.addProcessProcResult != AAX_SUCCESS)
            return host.options.addProcessProcResult;
        if (outProcID != nullptr)
            *outProcID = host.options.nextProcID++;
        return AAX_SUCCESS;
    }
    AAX_Result AddProcessProc_TI (const char* dll, const char* processProc, IACFUnknown* properties,
                                  const char* initProc, const char* backgroundProc, AAX_CSelector* outProcID) override
    {
        AAXHOST_RECORD ("AddProcessProc_TI", dll, processProc, host.describe (properties), initProc, backgroundProc);
        if (host.options.addProcessProcResult != AAX_SUCCESS)
            return host.options.addProcessProcResult;
        if (outProcID != nullptr)
            *outProcID = host.options.nextProcID++;
        return AAX_SUCCESS;
    }
    AAX_Result AddMeters (AAX_CFieldIndex i, const AAX_CTypeID*, std::uint32_t count) override
    {
        AAXHOST_RECORD ("AddMeters", i, count);
        return AAX_SUCCESS;
    }
    AAX_Result AddTemporaryData (AAX_CFieldIndex i, std::uint32_t size) override
    {
        AAXHOST_RECORD ("AddTemporaryData", i, size);
        return AAX_SUCCESS;
    }
    AAX_Result AddProcessProc (IACFUnknown* properties, AAX_CSelector* outProcIDs, std::int32_t size) override
    {
        AAXHOST_RECORD ("AddProcessProc", host.describe (properties), size);
        if (outProcIDs != nullptr && size > 1)
        {
            outProcIDs[0] = host.options.nextProcID++;
            outProcIDs[1] = 0;
        }
        return AAX_SUCCESS;
    }
};

// ---------------------------------------------------------------------------
class FactoryObject final : public HostObject, public IACFComponentFactory
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IACFComponentFactory)
            return static_cast<IACFComponentFactory*> (this);
        return nullptr;
    }

    acfRESULT ACFMETHODCALLTYPE CreateInstance (const acfCLSID& clsid, IACFUnknown* pUnkOuter, const acfIID& iid,
                                                void** ppOut) override
    {
        AAXHOST_RECORD ("CreateInstance", idName (clsid), host.describe (pUnkOuter), idName (iid));
        return host.createInstance (clsid, iid, ppOut);
    }
};

// ---------------------------------------------------------------------------
// The host unknown: hands out the factory, the instance services and the description host.
class HostUnknownObject final : public HostObject, public IACFUnknown
{
public:
    HostUnknownObject (TestHost& h, std::vector<HostObject*> servicesToOffer)
        : HostObject (h, "Host"), services (std::move (servicesToOffer))
    {
    }

    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override
    {
        if (iid == IID_IACFComponentFactory && host.options.nullFactory && ! host.refuses (iid))
        {
            host.record ("Host.QueryInterface(" + idName (iid) + ")");
            *out = nullptr;
            return ACF_OK;
        }
        const acfRESULT result = query (iid, out);
        if (result != ACF_E_NOINTERFACE || host.refuses (iid))
            return result;
        return offerService (iid, out);
    }
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return addRef(); }
    acfUInt32 ACFMETHODCALLTYPE Release() override { return release(); }

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown)
            return static_cast<IACFUnknown*> (this);
        return nullptr;
    }

private:
    // Interfaces of the service objects, with the reference going to the service.
    acfRESULT offerService (const acfIID& iid, void** out)
    {
        for (HostObject* service : services)
            if (void* iface = service->interfaceFor (iid))
            {
                static_cast<IACFUnknown*> (iface)->AddRef();
                *out = iface;
                return ACF_OK;
            }
        return ACF_E_NOINTERFACE;
    }

    std::vector<HostObject*> services;
};
} // namespace

// ---------------------------------------------------------------------------
std::string idName (const acfUID& id)
{
    for (const auto& named : kNamedIDs)
        if (*named.id == id)
            return named.name;
    char text[40];
    std::snprintf (text, sizeof (text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2,
                   id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                   id.Data4[7]);
    return text;
}

HostObject::HostObject (TestHost& h, std::string n) : host (h), objectName (std::move (n)) {}

HostObject::~HostObject() = default;

acfRESULT HostObject::query (const acfIID& iid, void** out)
{
    host.record (objectName + ".QueryInterface(" + idName (iid) + ")");
    if (out == nullptr)
        return ACF_E_POINTER;
    *out = nullptr;
    if (host.refuses (iid))
        return ACF_E_NOINTERFACE;
    if (void* iface = interfaceFor (iid))
    {
        ++refCount;
        *out = iface;
        return ACF_OK;
    }
    return ACF_E_NOINTERFACE;
}

acfUInt32 HostObject::addRef() { return static_cast<acfUInt32> (++refCount); }

acfUInt32 HostObject::release()
{
    if (refCount <= 0)
    {
        host.record (objectName + ".Release() without a reference");
        return 0;
    }
    return static_cast<acfUInt32> (--refCount);
}

// ---------------------------------------------------------------------------
void* PropertyMapObject::interfaceFor (const acfIID& iid)
{
    if (iid == IID_IACFUnknown || iid == IID_IAAXPropertyMapV1)
        return static_cast<AAX_IACFPropertyMap*> (this);
    if (iid == IID_IAAXPropertyMapV2)
        return static_cast<AAX_IACFPropertyMap_V2*> (this);
    if (iid == IID_IAAXPropertyMapV3)
        return static_cast<AAX_IACFPropertyMap_V3*> (this);
    return nullptr;
}

AAX_CBoolean PropertyMapObject::GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const
{
    AAXHOST_RECORD ("GetProperty", inProperty);
    const auto found = values.find (inProperty);
    if (found == values.end())
        return false;
    if (outValue != nullptr)
        *outValue = found->second;
    return true;
}

AAX_Result PropertyMapObject::AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue)
{
    AAXHOST_RECORD ("AddProperty", inProperty, inValue);
    if (host.options.refusedProperties.count (inProperty) != 0)
        return AAX_ERROR_PROPERTY_UNDEFINED;
    values[inProperty] = inValue;
    return AAX_SUCCESS;
}

AAX_Result PropertyMapObject::RemoveProperty (AAX_EProperty inProperty)
{
    AAXHOST_RECORD ("RemoveProperty", inProperty);
    values.erase (inProperty);
    return host.options.removePropertyResult != AAX_SUCCESS ? host.options.removePropertyResult : removeResult;
}

AAX_Result PropertyMapObject::AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad*,
                                                      std::uint32_t inNumPluginIDs)
{
    AAXHOST_RECORD ("AddPropertyWithIDArray", inProperty, inNumPluginIDs);
    return AAX_SUCCESS;
}

AAX_CBoolean PropertyMapObject::GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad**,
                                                        std::uint32_t*) const
{
    AAXHOST_RECORD ("GetPropertyWithIDArray", inProperty);
    return false;
}

AAX_CBoolean PropertyMapObject::GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const
{
    AAXHOST_RECORD ("GetPointerProperty", inProperty);
    const auto found = pointers.find (inProperty);
    if (found == pointers.end())
        return false;
    if (outValue != nullptr)
        *outValue = found->second;
    return true;
}

AAX_Result PropertyMapObject::AddPointerProperty (AAX_EProperty inProperty, const void* inValue)
{
    AAXHOST_RECORD ("AddPointerProperty", inProperty, inValue);
    pointers[inProperty] = inValue;
    return AAX_SUCCESS;
}

// ---------------------------------------------------------------------------
template <class T, class... Args>
T* TestHost::make (Args&&... args)
{
    auto object = std::make_unique<T> (*this, std::forward<Args> (args)...);
    T* raw = object.get();
    objects.push_back (std::move (object));
    return raw;
}

TestHost::TestHost()
{
    auto* factory = make<FactoryObject> ("Factory");
    auto* controller = make<ControllerObject> ("Controller");
    auto* transport = make<TransportObject> ("Transport");
    auto* automation = make<AutomationObject> ("AutomationDelegate");
    viewContainerObject = make<ViewContainerObject> ("ViewContainer");
    auto* feature = make<FeatureInfoObject> ("StemFormatFeature");
    stemProperties = make<PropertyMapObject> ("StemFormatProperties");

    auto* description = make<DescriptionHostObject> ("DescriptionHost", *feature);
    hostUnknown =
        make<HostUnknownObject> (std::vector<HostObject*> { factory, controller, transport, automation, description });
}

TestHost::~TestHost() = default;

IACFUnknown* TestHost::unknown() noexcept { return static_cast<HostUnknownObject*> (hostUnknown); }

IACFUnknown* TestHost::viewContainer() noexcept
{
    return static_cast<AAX_IACFViewContainer*> (static_cast<ViewContainerObject*> (viewContainerObject));
}

IACFUnknown* TestHost::pageTable()
{
    void* table = nullptr;
    createInstance (AAXCompatibleClassID_PageTable, IID_IAAXPageTableV1, &table);
    return static_cast<AAX_IACFPageTable*> (table);
}

std::string TestHost::nextName (const std::string& kind) { return kind + "#" + std::to_string (++serial); }

acfRESULT TestHost::createInstance (const acfCLSID& clsid, const acfIID& iid, void** out)
{
    if (out == nullptr)
        return ACF_E_POINTER;
    *out = nullptr;
    if (options.failingClasses.count (clsid) != 0)
        return ACF_E_UNEXPECTED;

    HostObject* object = nullptr;
    if (clsid == AAXCompatibleClassID_Collection)
        object = make<CollectionObject> (nextName ("Collection"));
    else if (clsid == AAXCompatibleClassID_EffectDescriptor)
        object = make<EffectDescriptorObject> (nextName ("EffectDescriptor"));
    else if (clsid == AAXCompatibleClassID_ComponentDescriptor)
        object = make<ComponentDescriptorObject> (nextName ("ComponentDescriptor"));
    else if (clsid == AAXCompatibleClassID_PropertyMap)
        object = make<PropertyMapObject> (nextName ("PropertyMap"));
    else if (clsid == AAXCompatibleClassID_PageTable)
        object = make<PageTableObject> (nextName ("PageTable"));
    else if (clsid == AAXCompatibleClassID_HostServices)
        object = make<HostServicesObject> (nextName ("HostServices"));
    else
        return ACF_E_NOINTERFACE;

    // Through IACFUnknown so that refusals and the call log apply as for any query.
    auto* asUnknown = static_cast<IACFUnknown*> (object->interfaceFor (IID_IACFUnknown));
    return asUnknown->QueryInterface (iid, out);
}

void TestHost::record (std::string call) { callLog.push_back (std::move (call)); }

void TestHost::recordTrace (std::int32_t priority, const char* text)
{
    traceLog.push_back ({ priority, text != nullptr ? text : "" });
}

void TestHost::recordAssertion (const char* file, std::int32_t line, const char* condition, std::int32_t flags)
{
    assertionLog.push_back ({ file != nullptr ? file : "", line, condition != nullptr ? condition : "", flags });
}

std::vector<std::string> TestHost::callsOf (const std::string& objectPrefix) const
{
    std::vector<std::string> result;
    for (const auto& call : callLog)
        if (call.compare (0, objectPrefix.size(), objectPrefix) == 0)
            result.push_back (call);
    return result;
}

std::vector<std::string> TestHost::callsTo (const std::string& operation) const
{
    std::vector<std::string> result;
    const std::string needle = "." + operation + "(";
    for (const auto& call : callLog)
        if (call.find (needle) != std::string::npos)
            result.push_back (call);
    return result;
}

int TestHost::outstandingReferences() const
{
    int total = 0;
    for (const auto& object : objects)
        total += object->references();
    return total;
}

std::vector<std::string> TestHost::referencedObjects() const
{
    std::vector<std::string> result;
    for (const auto& object : objects)
        if (object->references() != 0)
            result.push_back (object->name() + "=" + std::to_string (object->references()));
    return result;
}

HostObject* TestHost::find (const std::string& objectName) const
{
    for (const auto& object : objects)
        if (object->name() == objectName)
            return object.get();
    return nullptr;
}

PropertyMapObject* TestHost::findPropertyMap (const std::string& objectName) const
{
    return dynamic_cast<PropertyMapObject*> (find (objectName));
}

std::string TestHost::describe (IACFUnknown* iface) const
{
    if (iface == nullptr)
        return "null";
    if (auto* object = dynamic_cast<HostObject*> (iface))
        return object->name();
    return "foreign";
}
} // namespace aaxhost
