/*
 * Declares the controller interfaces that a host hands to an effect instance, and the page-table
 * controller interfaces, as pure abstract classes on IACFUnknown. Each _V2 or _V3 class derives
 * from the one before and only adds methods, so a pointer to a later version also offers every
 * earlier call. Every method returns an AAX_Result as its status, and queries write their answer
 * through an out pointer that the caller supplies. The destructors are protected, so these objects
 * are never deleted through these types.
 */
#pragma once

#include "AAX_Enums.h"
#include "AAX_IString.h"
#include "ACF/acfunknown.h"

// The controller of an effect instance, as the host offers it (versions 1 to 3).
class AAX_IACFController : public IACFUnknown
{
public:
    virtual AAX_Result GetEffectID (AAX_IString* outEffectID) const = 0;
    virtual AAX_Result GetEPOCSampleRate (AAX_CSampleRate* outSampleRate) const = 0;
    virtual AAX_Result GetEPOCInputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;
    virtual AAX_Result GetEPOCOutputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;
    virtual AAX_Result GetSignalLatency (std::int32_t* outSamples) const = 0;
    virtual AAX_Result GetCycleCount (AAX_EProperty inWhichCycleCount, AAX_CPropertyValue* outValue) const = 0;
    virtual AAX_Result GetTODLocation (AAX_CTimestamp* outTODLocation) const = 0;
    virtual AAX_Result SetSignalLatency (std::int32_t inNumSamples) = 0;
    // A single count, inNumValues, covers both the list of cycle-count properties and the list of
    // values.
    virtual AAX_Result SetCycleCount (AAX_EProperty* inWhichCycleCounts, AAX_CPropertyValue* inValues,
                                      std::int32_t inNumValues) = 0;
    // The payload is untyped bytes, so its length travels separately in inPayloadSize, and the
    // destination is named by the context field index.
    virtual AAX_Result PostPacket (AAX_CFieldIndex inFieldIndex, const void* inPayload,
                                   std::uint32_t inPayloadSize) = 0;
    virtual AAX_Result GetCurrentMeterValue (AAX_CTypeID inMeterID, float* outMeterValue) const = 0;
    // Meters are addressed by AAX_CTypeID, and the peak and clipped states each have a matching
    // Clear call below.
    virtual AAX_Result GetMeterPeakValue (AAX_CTypeID inMeterID, float* outMeterPeakValue) const = 0;
    virtual AAX_Result ClearMeterPeakValue (AAX_CTypeID inMeterID) const = 0;
    virtual AAX_Result GetMeterClipped (AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const = 0;
    virtual AAX_Result ClearMeterClipped (AAX_CTypeID inMeterID) const = 0;
    virtual AAX_Result GetMeterCount (std::uint32_t* outMeterCount) const = 0;
    // Two out pointers are filled per call: the port's field index and the packet itself.
    virtual AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket) = 0;

protected:
    // Protected and non-virtual, like every destructor in this file, so deletion cannot go through
    // these interface pointers.
    ~AAX_IACFController() = default;
};

// Version 2 adds notifications, hybrid latency, the host's context pointer and the automation
// timestamp.
class AAX_IACFController_V2 : public AAX_IACFController
{
public:
    // As with PostPacket, the notification data is untyped and sized by inNotificationDataSize.
    virtual AAX_Result SendNotification (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                         std::uint32_t inNotificationDataSize) = 0;
    virtual AAX_Result GetHybridSignalLatency (std::int32_t* outSamples) const = 0;
    // Writes an opaque void* into outContext; this interface does not say what type it points to.
    virtual AAX_Result GetHostContext (void** outContext) const = 0;
    virtual AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const = 0;

protected:
    ~AAX_IACFController_V2() = default;
};

// Version 3 adds the host's name and whether the instance is an AudioSuite one.
class AAX_IACFController_V3 : public AAX_IACFController_V2
{
public:
    virtual AAX_Result GetHostName (AAX_IString* outHostName) const = 0;
    virtual AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const = 0;

protected:
    ~AAX_IACFController_V3() = default;
};

// Copies of the host's page tables into a table that the caller provides.
class AAX_IACFPageTableController : public IACFUnknown
{
public:
    // Here the effect is named by three numeric IDs, while CopyTableOfLayoutForEffect names it by
    // an effect ID string plus a layout name. The table type and page size select which table is
    // copied into ioPageTable.
    virtual AAX_Result CopyTableForEffect (AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
                                           AAX_CPropertyValue inPlugInID, std::uint32_t inTableType,
                                           std::int32_t inTablePageSize, IACFUnknown* ioPageTable) const = 0;
    virtual AAX_Result CopyTableOfLayoutForEffect (const char* inEffectID, const char* inLayoutName,
                                                   std::uint32_t inTableType, std::int32_t inTablePageSize,
                                                   IACFUnknown* ioPageTable) const = 0;

protected:
    ~AAX_IACFPageTableController() = default;
};

// Version 2 adds two calls that take a page-table file path as their first argument, and otherwise
// match the two calls above.
class AAX_IACFPageTableController_V2 : public AAX_IACFPageTableController
{
public:
    virtual AAX_Result CopyTableForEffectFromFile (const char* inPageTableFilePath, AAX_CPropertyValue inManufacturerID,
                                                   AAX_CPropertyValue inProductID, AAX_CPropertyValue inPlugInID,
                                                   std::uint32_t inTableType, std::int32_t inTablePageSize,
                                                   IACFUnknown* ioPageTable) const = 0;
    virtual AAX_Result CopyTableOfLayoutFromFile (const char* inPageTableFilePath, const char* inLayoutName,
                                                  std::uint32_t inTableType, std::int32_t inTablePageSize,
                                                  IACFUnknown* ioPageTable) const = 0;

protected:
    ~AAX_IACFPageTableController_V2() = default;
};
