#pragma once

#include "AAX_CChunkDataParser.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameter.h"
#include "AAX_CParameterRegistry.h"
#include "AAX_IEffectParameters.h"
#include "AAX_SPlugInChunk.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"
#include "ACF/CACFUnknown.h"

#include <memory>
#include <set>
#include <string>

class AAX_IPageTable;

// Four-character ID of the chunk that holds every parameter's value.
inline constexpr AAX_CTypeID kAAX_ControlsChunkID = 0x656C636Bu; // 'elck'
inline constexpr const char* kAAX_ControlsChunkName = "Complete Controls State";

// The object through which a host reads and changes one instance's
// parameters, asks for packets for the real-time algorithm and saves,
// restores and compares the instance's state. A plug-in derives from it,
// registers its parameters in EffectInit and replaces what it handles itself.
//
// A parameter change is a request: the parameter asks the host's automation
// delegate, and the value changes when the host calls
// UpdateParameterNormalizedValue back.
class AAX_CEffectParameters : public AAX_IEffectParameters, public CACFUnknown
{
public:
    AAX_CEffectParameters();
    // Parameters and host wrappers still held are let go, parameters first.
    ~AAX_CEffectParameters() override;

    AAX_CEffectParameters (const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator= (const AAX_CEffectParameters&) = delete;

    ACF_DECLARE_STANDARD_UNKNOWN()
    acfRESULT NonDelegatingQueryInterface (const acfIID& iid, void** ppOut) override;

    // Life cycle
    using CACFUnknown::Initialize;
    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                     std::uint32_t inNotificationDataSize) override;

    // Parameter information
    AAX_Result GetNumberOfParameters (std::int32_t* oNumControls) const override;
    AAX_Result GetMasterBypassParameter (AAX_IString* oIDString) const override;
    AAX_Result GetParameterIsAutomatable (AAX_CParamID iParameterID, AAX_CBoolean* oAutomatable) const override;
    AAX_Result GetParameterNumberOfSteps (AAX_CParamID iParameterID, std::int32_t* oNumSteps) const override;
    AAX_Result GetParameterName (AAX_CParamID iParameterID, AAX_IString* oName) const override;
    AAX_Result GetParameterNameOfLength (AAX_CParamID iParameterID, AAX_IString* oName,
                                         std::int32_t iNameLength) const override;
    AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double* oValue) const override;
    AAX_Result SetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double iValue) override;
    AAX_Result GetParameterType (AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const override;
    AAX_Result GetParameterOrientation (AAX_CParamID iParameterID, std::int32_t* oParameterOrientation) const override;
    AAX_Result GetParameter (AAX_CParamID iParameterID, AAX_IParameter** oParameter) override;
    AAX_Result GetParameterIndex (AAX_CParamID iParameterID, std::int32_t* oControlIndex) const override;
    AAX_Result GetParameterIDFromIndex (std::int32_t iControlIndex, AAX_IString* oParameterIDString) const override;
    AAX_Result GetParameterValueInfo (AAX_CParamID iParameterID, std::int32_t iSelector,
                                      std::int32_t* oValue) const override;

    // Values and texts
    AAX_Result GetParameterValueFromString (AAX_CParamID iParameterID, double* oValue,
                                            const AAX_IString& iValueString) const override;
    AAX_Result GetParameterStringFromValue (AAX_CParamID iParameterID, double iValue, AAX_IString* oValueString,
                                            std::int32_t maxLength) const override;
    AAX_Result GetParameterValueString (AAX_CParamID iParameterID, AAX_IString* oValueString,
                                        std::int32_t iMaxLength) const override;
    AAX_Result GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const override;
    AAX_Result SetParameterNormalizedValue (AAX_CParamID iParameterID, double iValue) override;
    AAX_Result SetParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) override;

    // Automation gestures and the host's updates
    AAX_Result TouchParameter (AAX_CParamID iParameterID) override;
    AAX_Result ReleaseParameter (AAX_CParamID iParameterID) override;
    AAX_Result UpdateParameterTouch (AAX_CParamID iParameterID, AAX_CBoolean iTouchState) override;
    AAX_Result UpdateParameterNormalizedValue (AAX_CParamID iParameterID, double iValue,
                                               AAX_EUpdateSource iSource) override;
    AAX_Result UpdateParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) override;
    AAX_Result GenerateCoefficients() override;

    AAX_Result ResetFieldData (AAX_CFieldIndex inFieldIndex, void* oData, std::uint32_t inDataSize) const override;

    // State chunks: one, 'elck', with every parameter that is not filtered.
    AAX_Result GetNumberOfChunks (std::int32_t* oNumChunks) const override;
    AAX_Result GetChunkIDFromIndex (std::int32_t iIndex, AAX_CTypeID* oChunkID) const override;
    AAX_Result GetChunkSize (AAX_CTypeID iChunkID, std::uint32_t* oSize) const override;
    AAX_Result GetChunk (AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const override;
    AAX_Result SetChunk (AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) override;
    AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const override;
    AAX_Result GetNumberOfChanges (std::int32_t* oNumChanges) const override;

    AAX_Result TimerWakeup() override;
    AAX_Result GetCurveData (AAX_CTypeID iCurveType, const float* iValues, std::uint32_t iNumValues,
                             float* oValues) const override;
    AAX_Result GetCustomData (AAX_CTypeID iDataBlockID, std::uint32_t inDataSize, void* oData,
                              std::uint32_t* oDataWritten) const override;
    AAX_Result SetCustomData (AAX_CTypeID iDataBlockID, std::uint32_t inDataSize, const void* iData) override;
    AAX_Result DoMIDITransfers() override;

    AAX_Result RenderAudio_Hybrid (AAX_SHybridRenderInfo* ioRenderInfo) override;
    AAX_Result UpdateMIDINodes (AAX_CFieldIndex inFieldIndex, AAX_CMidiPacket& iPacket) override;
    AAX_Result UpdateControlMIDINodes (AAX_CTypeID nodeID, AAX_CMidiPacket& iPacket) override;

    AAX_Result GetCurveDataMeterIds (AAX_CTypeID iCurveType, std::uint32_t* oXMeterId,
                                     std::uint32_t* oYMeterId) const override;
    AAX_Result GetCurveDataDisplayRange (AAX_CTypeID iCurveType, float* oXMin, float* oXMax, float* oYMin,
                                         float* oYMax) const override;

    AAX_Result UpdatePageTable (std::uint32_t inTableType, std::int32_t inTablePageSize, IACFUnknown* iHostUnknown,
                                IACFUnknown* ioPageTableUnknown) const override;
    // Fills a page table of the host; a plug-in with page tables replaces it.
    virtual AAX_Result UpdatePageTable (std::uint32_t inTableType, std::int32_t inTablePageSize,
                                        AAX_IPageTable& ioPageTable) const;

    // Creates and registers the plug-in's parameters; run by Initialize.
    virtual AAX_Result EffectInit();

    // The host services of this instance; null before Initialize and after Uninitialize.
    AAX_IController* Controller() noexcept { return mController.get(); }
    const AAX_IController* Controller() const noexcept { return mController.get(); }
    AAX_ITransport* Transport() noexcept { return mTransport.get(); }
    const AAX_ITransport* Transport() const noexcept { return mTransport.get(); }
    AAX_IAutomationDelegate* AutomationDelegate() noexcept { return mAutomationDelegate.get(); }
    const AAX_IAutomationDelegate* AutomationDelegate() const noexcept { return mAutomationDelegate.get(); }

protected:
    // Rebuilds the chunk parser's records from the parameters, in registration order.
    void RefreshChunkData() const;
    bool IsFiltered (AAX_CParamID iParameterID) const;

    std::int32_t mNumPlugInChanges = 0;
    mutable std::int32_t mChunkSize = 0; // what the last GetChunkSize computed for 'elck'
    mutable AAX_CChunkDataParser mChunkParser;
    AAX_CPacketDispatcher mPacketDispatcher;
    AAX_CParameterRegistry mParameterManager;
    // Identifiers kept out of the chunk and of chunk comparisons.
    std::set<std::string> mFilteredParameters;

private:
    AAX_Result InitializeWithHost (IACFUnknown* iController);
    void ReleaseHostServices();

    std::unique_ptr<AAX_VController> mController;
    std::unique_ptr<AAX_VTransport> mTransport;
    std::unique_ptr<AAX_VAutomationDelegate> mAutomationDelegate;
};
