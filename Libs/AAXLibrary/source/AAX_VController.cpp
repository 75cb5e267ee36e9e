/*
 * Wraps a host controller object behind AAX_IController by querying each interface version it
 * might offer once at construction, then forwarding every call to the matching version. Calls
 * backed by the first controller version fall back to AAX_ERROR_NULL_OBJECT when it is missing,
 * while calls that need version 2 or 3 fall back to AAX_ERROR_UNIMPLEMENTED. The four page table
 * methods share one helper. It creates an empty table through the host's component factory and
 * lets the host's page table controller copy into it. It then returns the result wrapped in a new
 * AAX_VPageTable, which the caller must delete.
 */
#include "AAX_VController.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VPageTable.h"
#include "AAX_VUtils.h"

namespace
{
// Has `copy` fill an empty host page table that the factory makes (or null when
// it makes none) through `controller`, and wraps the filled table. Null without
// the controller, or when the copy fails or had no table to fill.
template <class Controller, class Copy>
AAX_IPageTable* CopyIntoNewHostTable (IACFComponentFactory* factory, Controller* controller, Copy copy)
{
    // A missing controller version returns before anything is created, so no factory instance is
    // made when the copy could never run.
    if (controller == nullptr)
        return nullptr;

    // The wrapper takes its own references; the creation reference goes back here.
    ACFPtr<IACFUnknown> table;
    if (factory != nullptr)
    {
        void* created = nullptr;
        // The factory is asked for the page table class through its version 2 interface. Whatever
        // comes back in created is attached even on failure, so its reference is released by reset
        // or when table leaves scope.
        const acfRESULT result =
            factory->CreateInstance (AAXCompatibleClassID_PageTable, nullptr, IID_IAAXPageTableV2, &created);
        table.attach (static_cast<IACFUnknown*> (created));
        if (result != ACF_OK)
            table.reset();
    }

    // The host's copy result is checked first. A copy that reports success into a null table still
    // yields null, because there is nothing to wrap.
    if (copy (*controller, table.get()) != AAX_SUCCESS || ! table)
        return nullptr;
    // AAX_VPageTable queries its own interfaces from the table. Nothing here keeps the returned
    // pointer, so ownership passes to the caller.
    return new AAX_VPageTable (table.get());
}
} // namespace

// With a null pUnknown every member stays empty, and each method returns its fallback error
// instead of calling through.
AAX_VController::AAX_VController (IACFUnknown* pUnknown)
{
    if (pUnknown == nullptr)
        return;

    // Each version is queried separately from the same object, so a host that offers only some
    // versions leaves just those members set.
    mIController.query (pUnknown, IID_IAAXControllerV1);
    mIControllerV2.query (pUnknown, IID_IAAXControllerV2);
    mIControllerV3.query (pUnknown, IID_IAAXControllerV3);
    mIPageTableController.query (pUnknown, IID_IAAXPageTableController);
    mIPageTableControllerV2.query (pUnknown, IID_IAAXPageTableControllerV2);

    // Only the factory query can end construction early: a negative result is thrown as the
    // acfRESULT value, while the results of the controller queries above are ignored.
    const acfRESULT factoryResult = mComponentFactory.query (pUnknown, IID_IACFComponentFactory);
    if (factoryResult < 0)
        throw factoryResult;
}

AAX_VController::~AAX_VController() = default;

AAX_Result AAX_VController::GetEffectID (AAX_IString* outEffectID) const
{
    // The second argument of AAX_FORWARD is what the call returns when that interface was not
    // obtained.
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetEffectID (outEffectID));
}

AAX_Result AAX_VController::GetSampleRate (AAX_CSampleRate* outSampleRate) const
{
    // The sample rate and both stem formats map onto the controller's EPOC-named getters rather
    // than same-named ones.
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetEPOCSampleRate (outSampleRate));
}

AAX_Result AAX_VController::GetInputStemFormat (AAX_EStemFormat* outStemFormat) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetEPOCInputStemFormat (outStemFormat));
}

AAX_Result AAX_VController::GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetEPOCOutputStemFormat (outStemFormat));
}

AAX_Result AAX_VController::GetSignalLatency (std::int32_t* outSamples) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetSignalLatency (outSamples));
}

AAX_Result AAX_VController::GetCycleCount (AAX_EProperty inWhichCycleCount, AAX_CPropertyValue* outValue) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetCycleCount (inWhichCycleCount, outValue));
}

AAX_Result AAX_VController::GetTODLocation (AAX_CTimestamp* outTODLocation) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetTODLocation (outTODLocation));
}

AAX_Result AAX_VController::SetSignalLatency (std::int32_t inNumSamples)
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, SetSignalLatency (inNumSamples));
}

AAX_Result AAX_VController::SetCycleCount (AAX_EProperty* inWhichCycleCounts, AAX_CPropertyValue* inValues,
                                           std::int32_t inNumValues)
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, SetCycleCount (inWhichCycleCounts, inValues, inNumValues));
}

AAX_Result AAX_VController::PostPacket (AAX_CFieldIndex inFieldIndex, const void* inPayload,
                                        std::uint32_t inPayloadSize)
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, PostPacket (inFieldIndex, inPayload, inPayloadSize));
}

AAX_Result AAX_VController::SendNotification (AAX_CTypeID inNotificationType)
{
    // This overload sends a notification with no payload by passing null data and a size of zero
    // to the version 2 call.
    AAX_FORWARD (mIControllerV2, AAX_ERROR_UNIMPLEMENTED, SendNotification (inNotificationType, nullptr, 0));
}

AAX_Result AAX_VController::SendNotification (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                              std::uint32_t inNotificationDataSize)
{
    AAX_FORWARD (mIControllerV2, AAX_ERROR_UNIMPLEMENTED,
                 SendNotification (inNotificationType, inNotificationData, inNotificationDataSize));
}

AAX_Result AAX_VController::GetCurrentMeterValue (AAX_CTypeID inMeterID, float* outMeterValue) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetCurrentMeterValue (inMeterID, outMeterValue));
}

AAX_Result AAX_VController::GetMeterPeakValue (AAX_CTypeID inMeterID, float* outMeterPeakValue) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetMeterPeakValue (inMeterID, outMeterPeakValue));
}

AAX_Result AAX_VController::ClearMeterPeakValue (AAX_CTypeID inMeterID) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, ClearMeterPeakValue (inMeterID));
}

AAX_Result AAX_VController::GetMeterCount (std::uint32_t* outMeterCount) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetMeterCount (outMeterCount));
}

AAX_Result AAX_VController::GetMeterClipped (AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetMeterClipped (inMeterID, outClipped));
}

AAX_Result AAX_VController::ClearMeterClipped (AAX_CTypeID inMeterID) const
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, ClearMeterClipped (inMeterID));
}

AAX_Result AAX_VController::GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket)
{
    AAX_FORWARD (mIController, AAX_ERROR_NULL_OBJECT, GetNextMIDIPacket (outPort, outPacket));
}

AAX_Result AAX_VController::GetHybridSignalLatency (std::int32_t* outSamples) const
{
    // Hybrid latency, like notifications, automation timestamps and host context, exists only on
    // the version 2 controller.
    AAX_FORWARD (mIControllerV2, AAX_ERROR_UNIMPLEMENTED, GetHybridSignalLatency (outSamples));
}

AAX_Result AAX_VController::GetHostContext (void** outContext) const
{
    // Without version 2 the out pointer is set to null before returning, so a caller that ignores
    // the result does not read a stale context.
    if (! mIControllerV2)
    {
        if (outContext != nullptr)
            *outContext = nullptr;
        return AAX_ERROR_UNIMPLEMENTED;
    }
    return mIControllerV2->GetHostContext (outContext);
}

AAX_Result AAX_VController::GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const
{
    AAX_FORWARD (mIControllerV2, AAX_ERROR_UNIMPLEMENTED, GetCurrentAutomationTimestamp (outTimestamp));
}

AAX_Result AAX_VController::GetHostName (AAX_IString* outHostName) const
{
    // Host name and the AudioSuite flag need the version 3 controller.
    AAX_FORWARD (mIControllerV3, AAX_ERROR_UNIMPLEMENTED, GetHostName (outHostName));
}

AAX_Result AAX_VController::GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const
{
    AAX_FORWARD (mIControllerV3, AAX_ERROR_UNIMPLEMENTED, GetIsAudioSuite (outIsAudioSuite));
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffect (AAX_CPropertyValue inManufacturerID,
                                                           AAX_CPropertyValue inProductID,
                                                           AAX_CPropertyValue inPlugInID, std::uint32_t inTableType,
                                                           std::int32_t inTablePageSize) const
{
    // Effect and layout copies use the first page table controller. The lambda runs inside
    // CopyIntoNewHostTable, so capturing the arguments by reference is enough.
    return CopyIntoNewHostTable (mComponentFactory.get(), mIPageTableController.get(),
                                 [&] (AAX_IACFPageTableController& controller, IACFUnknown* table)
                                 {
                                     return controller.CopyTableForEffect (inManufacturerID, inProductID, inPlugInID,
                                                                           inTableType, inTablePageSize, table);
                                 });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayout (const char* inEffectID, const char* inLayoutName,
                                                           std::uint32_t inTableType,
                                                           std::int32_t inTablePageSize) const
{
    // Both string arguments go to the host unchanged; no null check happens here.
    return CopyIntoNewHostTable (mComponentFactory.get(), mIPageTableController.get(),
                                 [&] (AAX_IACFPageTableController& controller, IACFUnknown* table) {
                                     return controller.CopyTableOfLayoutForEffect (inEffectID, inLayoutName,
                                                                                   inTableType, inTablePageSize, table);
                                 });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffectFromFile (
    const char* inPageTableFilePath, AAX_CPropertyValue inManufacturerID, AAX_CPropertyValue inProductID,
    AAX_CPropertyValue inPlugInID, std::uint32_t inTableType, std::int32_t inTablePageSize) const
{
    // The file-based copies need the second page table controller; without it they return null
    // even when the first one exists.
    return CopyIntoNewHostTable (mComponentFactory.get(), mIPageTableControllerV2.get(),
                                 [&] (AAX_IACFPageTableController_V2& controller, IACFUnknown* table)
                                 {
                                     return controller.CopyTableForEffectFromFile (
                                         inPageTableFilePath, inManufacturerID, inProductID, inPlugInID, inTableType,
                                         inTablePageSize, table);
                                 });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayoutFromFile (const char* inPageTableFilePath,
                                                                   const char* inLayoutName, std::uint32_t inTableType,
                                                                   std::int32_t inTablePageSize) const
{
    // Follows the same flow as the file-based effect copy, but keyed by layout name instead of the
    // manufacturer, product and plug-in IDs.
    return CopyIntoNewHostTable (mComponentFactory.get(), mIPageTableControllerV2.get(),
                                 [&] (AAX_IACFPageTableController_V2& controller, IACFUnknown* table)
                                 {
                                     return controller.CopyTableOfLayoutFromFile (inPageTableFilePath, inLayoutName,
                                                                                  inTableType, inTablePageSize, table);
                                 });
}
