/*
 * Implements the AAX controller and page-table interfaces an effect instance queries, so a test
 * can watch those calls and read back what the instance posted. Each method passes its name and
 * arguments to succeed (or, in one case, record) and returns a result from it. Only a few calls
 * touch state: SetSignalLatency stores the latency that GetSignalLatency returns, and PostPacket
 * appends a copy of each payload to packets. The public fields give the rate, stem formats and
 * latency the getters report. The page-table copy calls only describe the table they are handed
 * and leave its contents as they were.
 */
#pragma once

// The instance's controller (with the page-table controller) and the page
// tables it copies for the effect.

#include "AAXTestHost.h"
#include "AAX_IACFController.h"
#include "AAX_IACFPageTable.h"
#include "AAX_UIDs.h"
#include "HostObject.h"
#include "PostedPacket.h"

#include <cstdint>
#include <vector>

namespace aaxhost
{
// A page table that stores nothing. The getters report one page that is empty and has no mapped or
// name-varied parameters. The setters keep none of their arguments, and the string out-parameters
// are never written.
class PageTableObject final : public HostObject, public AAX_IACFPageTable_V2
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        // The unknown ID maps to the V1 base. Each ID is cast to its own base so that the pointer
        // is adjusted to that interface's part of the object.
        if (iid == IID_IACFUnknown || iid == IID_IAAXPageTableV1)
            return static_cast<AAX_IACFPageTable*> (this);
        if (iid == IID_IAAXPageTableV2)
            return static_cast<AAX_IACFPageTable_V2*> (this);
        return nullptr;
    }

    AAX_Result Clear() override { return succeed ("Clear"); }
    AAX_Result Empty (AAX_CBoolean& oEmpty) const override
    {
        // Reported as empty even though GetNumPages says one page, so a caller finds no entries to
        // read on either path.
        oEmpty = 1;
        return succeed ("Empty");
    }
    AAX_Result GetNumPages (std::int32_t& oNumPages) const override
    {
        oNumPages = 1;
        return succeed ("GetNumPages");
    }
    AAX_Result InsertPage (std::int32_t iPage) override { return succeed ("InsertPage", iPage); }
    AAX_Result RemovePage (std::int32_t iPage) override { return succeed ("RemovePage", iPage); }
    AAX_Result GetNumMappedParameterIDs (std::int32_t iPage, std::int32_t& oNum) const override
    {
        oNum = 0;
        return succeed ("GetNumMappedParameterIDs", iPage);
    }
    AAX_Result ClearMappedParameter (std::int32_t iPage, std::int32_t iIndex) override
    {
        return succeed ("ClearMappedParameter", iPage, iIndex);
    }
    AAX_Result GetMappedParameterID (std::int32_t iPage, std::int32_t iIndex, AAX_IString&) const override
    {
        return succeed ("GetMappedParameterID", iPage, iIndex);
    }
    AAX_Result MapParameterID (AAX_CParamID iParameterIdentifier, std::int32_t iPage, std::int32_t iIndex) override
    {
        return succeed ("MapParameterID", iParameterIdentifier, iPage, iIndex);
    }
    AAX_Result GetNumParametersWithNameVariations (std::int32_t& oNum) const override
    {
        oNum = 0;
        return succeed ("GetNumParametersWithNameVariations");
    }
    AAX_Result GetNameVariationParameterIDAtIndex (std::int32_t iIndex, AAX_IString&) const override
    {
        return succeed ("GetNameVariationParameterIDAtIndex", iIndex);
    }
    AAX_Result GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier, std::int32_t& oNum) const override
    {
        oNum = 0;
        return succeed ("GetNumNameVariationsForParameter", iParameterIdentifier);
    }
    AAX_Result GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, std::int32_t iIndex, AAX_IString&,
                                                 std::int32_t& oLength) const override
    {
        oLength = 0;
        return succeed ("GetParameterNameVariationAtIndex", iParameterIdentifier, iIndex);
    }
    AAX_Result GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, std::int32_t iLength,
                                                  AAX_IString&) const override
    {
        return succeed ("GetParameterNameVariationOfLength", iParameterIdentifier, iLength);
    }
    AAX_Result ClearParameterNameVariations() override { return succeed ("ClearParameterNameVariations"); }
    AAX_Result ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier) override
    {
        return succeed ("ClearNameVariationsForParameter", iParameterIdentifier);
    }
    AAX_Result SetParameterNameVariation (AAX_CParamID iParameterIdentifier, const AAX_IString& iNameVariation,
                                          std::int32_t iLength) override
    {
        return succeed ("SetParameterNameVariation", iParameterIdentifier, iNameVariation.Get(), iLength);
    }
};

// A controller for one instance that answers the V1 to V3 controller interfaces and the page-table
// controller interfaces with a single object.
class ControllerObject final : public HostObject, public AAX_IACFController_V3, public AAX_IACFPageTableController_V2
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        // With several bases, each static_cast gives the pointer of its own interface part.
        // Handing back this unconverted would give the caller the wrong interface layout.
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

    // The string is set only when the caller supplies one. A null pointer is skipped, and the call
    // still succeeds.
    AAX_Result GetEffectID (AAX_IString* outEffectID) const override
    {
        if (outEffectID != nullptr)
            outEffectID->Set ("com.Norvask.Zelk");
        return succeed ("GetEffectID");
    }
    AAX_Result GetEPOCSampleRate (AAX_CSampleRate* outSampleRate) const override
    {
        *outSampleRate = sampleRate;
        return succeed ("GetEPOCSampleRate");
    }
    AAX_Result GetEPOCInputStemFormat (AAX_EStemFormat* outStemFormat) const override
    {
        *outStemFormat = inputStemFormat;
        return succeed ("GetEPOCInputStemFormat");
    }
    AAX_Result GetEPOCOutputStemFormat (AAX_EStemFormat* outStemFormat) const override
    {
        *outStemFormat = outputStemFormat;
        return succeed ("GetEPOCOutputStemFormat");
    }
    AAX_Result GetSignalLatency (std::int32_t* outSamples) const override
    {
        *outSamples = latency;
        return succeed ("GetSignalLatency");
    }
    // The property value is never written, so the caller keeps whatever it held before the call.
    AAX_Result GetCycleCount (AAX_EProperty inWhichCycleCount, AAX_CPropertyValue*) const override
    {
        return succeed ("GetCycleCount", inWhichCycleCount);
    }
    AAX_Result GetTODLocation (AAX_CTimestamp* outTODLocation) const override
    {
        *outTODLocation = 0;
        return succeed ("GetTODLocation");
    }
    AAX_Result SetSignalLatency (std::int32_t inNumSamples) override
    {
        // Kept so that a later GetSignalLatency returns it. No range is checked, so a negative
        // count is stored as given.
        latency = inNumSamples;
        return succeed ("SetSignalLatency", inNumSamples);
    }
    AAX_Result SetCycleCount (AAX_EProperty*, AAX_CPropertyValue*, std::int32_t inNumValues) override
    {
        return succeed ("SetCycleCount", inNumValues);
    }
    // Kept for the algorithm runner, which hands each packet to its field.
    AAX_Result PostPacket (AAX_CFieldIndex inFieldIndex, const void* inPayload, std::uint32_t inPayloadSize) override
    {
        // A null payload gives an empty packet whatever inPayloadSize says. Otherwise exactly
        // inPayloadSize bytes are copied, so an 8-byte payload becomes an 8-entry vector that
        // stays valid after the caller frees its buffer.
        const auto* bytes = static_cast<const std::uint8_t*> (inPayload);
        // Packets are appended in the order they were posted and are never merged, so two posts to
        // the same field give two entries.
        packets.push_back ({ inFieldIndex, bytes != nullptr ? std::vector<std::uint8_t> (bytes, bytes + inPayloadSize)
                                                            : std::vector<std::uint8_t>() });
        return succeed ("PostPacket", inFieldIndex, inPayload, inPayloadSize);
    }
    // None of the meter calls write their out-parameters. GetMeterCount reports zero meters.
    AAX_Result GetCurrentMeterValue (AAX_CTypeID inMeterID, float*) const override
    {
        return succeed ("GetCurrentMeterValue", inMeterID);
    }
    AAX_Result GetMeterPeakValue (AAX_CTypeID inMeterID, float*) const override
    {
        return succeed ("GetMeterPeakValue", inMeterID);
    }
    AAX_Result ClearMeterPeakValue (AAX_CTypeID inMeterID) const override
    {
        return succeed ("ClearMeterPeakValue", inMeterID);
    }
    AAX_Result GetMeterClipped (AAX_CTypeID inMeterID, AAX_CBoolean*) const override
    {
        return succeed ("GetMeterClipped", inMeterID);
    }
    AAX_Result ClearMeterClipped (AAX_CTypeID inMeterID) const override
    {
        return succeed ("ClearMeterClipped", inMeterID);
    }
    AAX_Result GetMeterCount (std::uint32_t* outMeterCount) const override
    {
        *outMeterCount = 0;
        return succeed ("GetMeterCount");
    }
    AAX_Result GetNextMIDIPacket (AAX_CFieldIndex*, AAX_CMidiPacket*) override
    {
        // The call goes through record rather than succeed. It returns AAX_ERROR_NULL_OBJECT and
        // leaves both out-parameters as they were, so the caller gets no MIDI packet.
        record ("GetNextMIDIPacket");
        return AAX_ERROR_NULL_OBJECT;
    }
    AAX_Result SendNotification (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                 std::uint32_t inNotificationDataSize) override
    {
        return succeed ("SendNotification", inNotificationType, inNotificationData, inNotificationDataSize);
    }
    AAX_Result GetHybridSignalLatency (std::int32_t* outSamples) const override
    {
        *outSamples = 0;
        return succeed ("GetHybridSignalLatency");
    }
    AAX_Result GetHostContext (void** outContext) const override
    {
        *outContext = nullptr;
        return succeed ("GetHostContext");
    }
    AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const override
    {
        *outTimestamp = 0;
        return succeed ("GetCurrentAutomationTimestamp");
    }
    AAX_Result GetHostName (AAX_IString* outHostName) const override
    {
        if (outHostName != nullptr)
            outHostName->Set ("Zelk AAX test host");
        return succeed ("GetHostName");
    }
    AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const override
    {
        *outIsAudioSuite = 0;
        return succeed ("GetIsAudioSuite");
    }

    // None of the four copy calls fill ioPageTable. They pass a description of it from
    // host.describe, and the table keeps its contents.
    AAX_Result CopyTableForEffect (AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                   AAX_CPropertyValue inPlugInID, std::uint32_t inTableType,
                                   std::int32_t inTablePageSize, IACFUnknown* ioPageTable) const override
    {
        return succeed ("CopyTableForEffect", inManufacturerID, inProductID, inPlugInID, inTableType, inTablePageSize,
                        host.describe (ioPageTable));
    }
    AAX_Result CopyTableOfLayoutForEffect (const char* inEffectID, const char* inLayoutName, std::uint32_t inTableType,
                                           std::int32_t inTablePageSize, IACFUnknown* ioPageTable) const override
    {
        return succeed ("CopyTableOfLayoutForEffect", inEffectID, inLayoutName, inTableType, inTablePageSize,
                        host.describe (ioPageTable));
    }
    AAX_Result CopyTableForEffectFromFile (const char* inPath, AAX_CPropertyValue inManufacturerID,
                                           AAX_CPropertyValue inProductID, AAX_CPropertyValue inPlugInID,
                                           std::uint32_t inTableType, std::int32_t inTablePageSize,
                                           IACFUnknown* ioPageTable) const override
    {
        return succeed ("CopyTableForEffectFromFile", inPath, inManufacturerID, inProductID, inPlugInID, inTableType,
                        inTablePageSize, host.describe (ioPageTable));
    }
    AAX_Result CopyTableOfLayoutFromFile (const char* inPath, const char* inLayoutName, std::uint32_t inTableType,
                                          std::int32_t inTablePageSize, IACFUnknown* ioPageTable) const override
    {
        return succeed ("CopyTableOfLayoutFromFile", inPath, inLayoutName, inTableType, inTablePageSize,
                        host.describe (ioPageTable));
    }

    // What the instance is told, and what it posted.
    AAX_CSampleRate sampleRate = 48000.0f;
    AAX_EStemFormat inputStemFormat = AAX_eStemFormat_Stereo;
    AAX_EStemFormat outputStemFormat = AAX_eStemFormat_Stereo;
    // Filled by PostPacket and never cleared here. A long run keeps growing it unless its owner
    // empties it.
    std::vector<PostedPacket> packets;
    std::int32_t latency = 0;
};
} // namespace aaxhost
