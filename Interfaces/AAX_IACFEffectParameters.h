/*
 * Declares the effect-parameters interface as a pure abstract IACFUnknown class. Parameters are
 * addressed by AAX_CParamID strings or by integer index, and values travel either as normalized
 * doubles or as strings. State is saved and restored in chunks keyed by AAX_CTypeID. Results come
 * back through out pointers, with an AAX_Result as status, and Initialize receives the host's
 * controller typed only as IACFUnknown.
 */
#pragma once

// The host-facing interface of an effect-parameters object, in four
// versions. Each version appends its operations to the previous one, so one
// interface pointer serves all four.

#include "AAX_Enums.h"
#include "AAX_IString.h"
#include "ACF/acfunknown.h"

// The three types below are only declared here; pointers to them are all these signatures need.
class AAX_IParameter;
struct AAX_SPlugInChunk;
struct AAX_SHybridRenderInfo;

class AAX_IACFEffectParameters : public IACFUnknown
{
public:
    // Life cycle
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                             std::uint32_t inNotificationDataSize) = 0;

    // Parameter information
    virtual AAX_Result GetNumberOfParameters (std::int32_t* oNumControls) const = 0;
    // Writes the string ID of the bypass parameter into oIDString.
    virtual AAX_Result GetMasterBypassParameter (AAX_IString* oIDString) const = 0;
    virtual AAX_Result GetParameterIsAutomatable (AAX_CParamID iParameterID, AAX_CBoolean* oAutomatable) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps (AAX_CParamID iParameterID, std::int32_t* oNumSteps) const = 0;
    virtual AAX_Result GetParameterName (AAX_CParamID iParameterID, AAX_IString* oName) const = 0;
    // Like GetParameterName, with iNameLength bounding the length of the name that comes back.
    virtual AAX_Result GetParameterNameOfLength (AAX_CParamID iParameterID, AAX_IString* oName,
                                                 std::int32_t iNameLength) const = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double* oValue) const = 0;
    virtual AAX_Result SetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result GetParameterType (AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const = 0;
    // A set of AAX_EParameterOrientation flags.
    virtual AAX_Result GetParameterOrientation (AAX_CParamID iParameterID,
                                                std::int32_t* oParameterOrientation) const = 0;
    // The only call here that hands out a parameter object itself, rather than one property of it.
    virtual AAX_Result GetParameter (AAX_CParamID iParameterID, AAX_IParameter** oParameter) = 0;
    // GetParameterIndex and GetParameterIDFromIndex map between string IDs and integer indices.
    virtual AAX_Result GetParameterIndex (AAX_CParamID iParameterID, std::int32_t* oControlIndex) const = 0;
    virtual AAX_Result GetParameterIDFromIndex (std::int32_t iControlIndex, AAX_IString* oParameterIDString) const = 0;
    // iSelector picks which piece of information is written into oValue.
    virtual AAX_Result GetParameterValueInfo (AAX_CParamID iParameterID, std::int32_t iSelector,
                                              std::int32_t* oValue) const = 0;

    // Values and texts
    virtual AAX_Result GetParameterValueFromString (AAX_CParamID iParameterID, double* oValue,
                                                    const AAX_IString& iValueString) const = 0;
    // Being const, it formats the given iValue, whereas GetParameterValueString formats the
    // parameter's current value.
    virtual AAX_Result GetParameterStringFromValue (AAX_CParamID iParameterID, double iValue, AAX_IString* oValueString,
                                                    std::int32_t maxLength) const = 0;
    virtual AAX_Result GetParameterValueString (AAX_CParamID iParameterID, AAX_IString* oValueString,
                                                std::int32_t iMaxLength) const = 0;
    virtual AAX_Result GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const = 0;
    virtual AAX_Result SetParameterNormalizedValue (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result SetParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) = 0;

    // Automation gestures and the host's updates
    virtual AAX_Result TouchParameter (AAX_CParamID iParameterID) = 0;
    virtual AAX_Result ReleaseParameter (AAX_CParamID iParameterID) = 0;
    virtual AAX_Result UpdateParameterTouch (AAX_CParamID iParameterID, AAX_CBoolean iTouchState) = 0;
    // iSource records where the new normalized value came from.
    virtual AAX_Result UpdateParameterNormalizedValue (AAX_CParamID iParameterID, double iValue,
                                                       AAX_EUpdateSource iSource) = 0;
    virtual AAX_Result UpdateParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result GenerateCoefficients() = 0;

    // Algorithm private data
    virtual AAX_Result ResetFieldData (AAX_CFieldIndex inFieldIndex, void* oData, std::uint32_t inDataSize) const = 0;

    // State chunks
    virtual AAX_Result GetNumberOfChunks (std::int32_t* oNumChunks) const = 0;
    // Enumerates chunk IDs by index; the count comes from GetNumberOfChunks.
    virtual AAX_Result GetChunkIDFromIndex (std::int32_t iIndex, AAX_CTypeID* oChunkID) const = 0;
    // Lets the caller learn how large an AAX_SPlugInChunk to provide to GetChunk for the same ID.
    virtual AAX_Result GetChunkSize (AAX_CTypeID iChunkID, std::uint32_t* oSize) const = 0;
    virtual AAX_Result GetChunk (AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const = 0;
    virtual AAX_Result SetChunk (AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) = 0;
    // Compares iChunkP with the active state; being const, it changes nothing.
    virtual AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const = 0;
    virtual AAX_Result GetNumberOfChanges (std::int32_t* oNumChanges) const = 0;

    // Idle time, curves and custom data
    virtual AAX_Result TimerWakeup() = 0;
    // A single count, iNumValues, sizes both iValues and oValues, so oValues must hold as many
    // floats as are passed in.
    virtual AAX_Result GetCurveData (AAX_CTypeID iCurveType, const float* iValues, std::uint32_t iNumValues,
                                     float* oValues) const = 0;
    // inDataSize is the room available in oData, and the number of bytes actually written comes
    // back in oDataWritten.
    virtual AAX_Result GetCustomData (AAX_CTypeID iDataBlockID, std::uint32_t inDataSize, void* oData,
                                      std::uint32_t* oDataWritten) const = 0;
    virtual AAX_Result SetCustomData (AAX_CTypeID iDataBlockID, std::uint32_t inDataSize, const void* iData) = 0;
    virtual AAX_Result DoMIDITransfers() = 0;

protected:
    // Protected and non-virtual in every version, so these objects cannot be deleted through the
    // interface pointers.
    ~AAX_IACFEffectParameters() = default;
};

class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
    // Version 2 adds hybrid rendering, plus delivery of MIDI packets to nodes identified by field
    // index or by node ID.
    virtual AAX_Result RenderAudio_Hybrid (AAX_SHybridRenderInfo* ioRenderInfo) = 0;
    // UpdateMIDINodes addresses a node by its field index, and UpdateControlMIDINodes by its type
    // ID; both take the packet by non-const reference.
    virtual AAX_Result UpdateMIDINodes (AAX_CFieldIndex inFieldIndex, AAX_CMidiPacket& iPacket) = 0;
    virtual AAX_Result UpdateControlMIDINodes (AAX_CTypeID nodeID, AAX_CMidiPacket& iPacket) = 0;

protected:
    ~AAX_IACFEffectParameters_V2() = default;
};

class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
public:
    // Version 3 adds two queries on a curve type: the meter IDs for its X and Y axes, and its
    // display range on each axis.
    virtual AAX_Result GetCurveDataMeterIds (AAX_CTypeID iCurveType, std::uint32_t* oXMeterId,
                                             std::uint32_t* oYMeterId) const = 0;
    virtual AAX_Result GetCurveDataDisplayRange (AAX_CTypeID iCurveType, float* oXMin, float* oXMax, float* oYMin,
                                                 float* oYMax) const = 0;

protected:
    ~AAX_IACFEffectParameters_V3() = default;
};

class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
public:
    // Fills the host's page table of the given type; `iHostUnknown` is the
    // host, `ioPageTableUnknown` the table to fill.
    virtual AAX_Result UpdatePageTable (std::uint32_t inTableType, std::int32_t inTablePageSize,
                                        IACFUnknown* iHostUnknown, IACFUnknown* ioPageTableUnknown) const = 0;

protected:
    ~AAX_IACFEffectParameters_V4() = default;
};
