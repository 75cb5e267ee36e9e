/*
 * Binds parameter identifiers to packets keyed by field index, each binding holding a cloned
 * handler that fills its packet. MarkDirty flags every packet bound to an identifier, and
 * PostDirtyPackets runs the handler of each dirty packet and posts the result through the
 * controller. One recursive mutex guards every call, so a handler that re-enters the dispatcher,
 * as WriteParameterValue does, cannot deadlock. SetController must supply the controller and the
 * parameter lookup before posting or writing values can succeed.
 */
#include "AAX_CPacketDispatcher.h"

#include "AAX_CRecursiveMutex.h"
#include "AAX_IController.h"
#include "AAX_IParameter.h"

#include <cstring>

// Resizing first makes the buffer exactly byteCount bytes; a zero count empties it and copies
// nothing.
void AAX_CPacket::SetBytes (const void* bytes, std::uint32_t byteCount)
{
    mData.resize (byteCount, 0);
    if (byteCount > 0)
        std::memcpy (mData.data(), bytes, byteCount);
    mDataSize = byteCount;
}

AAX_CPacketDispatcher::AAX_CPacketDispatcher() : AAX_CPacketDispatcher (AAX_CRecursiveMutex::Create()) {}

AAX_CPacketDispatcher::AAX_CPacketDispatcher (std::unique_ptr<AAX_CRecursiveMutex> mutex) : mMutex (std::move (mutex))
{
}

AAX_CPacketDispatcher::~AAX_CPacketDispatcher()
{
    {
        // Cleared while the lock is held; the mutex is reset only after this scope ends, because
        // the lock still refers to it.
        const AAX_CRecursiveMutex::ScopedLock lock (mMutex.get());
        mHandlers.clear();
        mPacketsByIndex.clear();
    }
    mMutex.reset();
}

void AAX_CPacketDispatcher::SetController (AAX_IController* controller, void* owner, ParameterLookup lookup)
{
    const AAX_CRecursiveMutex::ScopedLock lock (mMutex.get());
    mController = controller;
    mOwner = owner;
    mGetParameter = lookup;
}

AAX_Result AAX_CPacketDispatcher::AddPacket (AAX_CParamID identifier, AAX_CFieldIndex fieldIndex,
                                             const AAX_IPacketHandler& handler)
{
    const AAX_CRecursiveMutex::ScopedLock lock (mMutex.get());

    // Identifiers registered with the same field index share one packet, so marking any of them
    // dirties that packet.
    auto& packet = mPacketsByIndex[fieldIndex];
    if (packet == nullptr)
        packet = std::make_unique<AAX_CPacket> (fieldIndex);

    // A multimap inserts after any entries with the same key.
    mHandlers.emplace (identifier != nullptr ? identifier : "",
                       HandlerEntry (packet.get(), std::unique_ptr<AAX_IPacketHandler> (handler.Clone())));
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket (AAX_CParamID identifier, AAX_CFieldIndex fieldIndex)
{
    return AddPacket (identifier, fieldIndex,
                      AAX_CPacketHandler<AAX_CPacketDispatcher> (this, &AAX_CPacketDispatcher::WriteParameterValue));
}

AAX_Result AAX_CPacketDispatcher::MarkDirty (AAX_CParamID identifier)
{
    const AAX_CRecursiveMutex::ScopedLock lock (mMutex.get());

    // A null identifier maps to the empty-string key, as in AddPacket.
    const auto range = mHandlers.equal_range (identifier != nullptr ? identifier : "");
    for (auto entry = range.first; entry != range.second; ++entry)
        entry->second.first->SetDirty (true);

    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::PostDirtyPackets()
{
    const AAX_CRecursiveMutex::ScopedLock lock (mMutex.get());
    AAX_Result result = AAX_SUCCESS;

    // Entries are visited in key order, so a packet shared by several identifiers is filled and
    // posted by the first dirty entry and then cleared; later entries sharing it are skipped.
    for (auto& [identifier, entry] : mHandlers)
    {
        auto& packet = *entry.first;
        if (! packet.IsDirty())
            continue;

        // A failed handler leaves its packet unposted; either way it is clean afterwards.
        if (entry.second->Call (identifier.c_str(), packet) == AAX_SUCCESS)
            result = mController != nullptr
                         ? mController->PostPacket (packet.GetID(), packet.GetPtr(), packet.GetSize())
                         : AAX_ERROR_NULL_OBJECT;

        packet.SetDirty (false);
    }

    // Only the last post's result is returned, and a failing handler never changes it.
    return result;
}

AAX_Result AAX_CPacketDispatcher::WriteParameterValue (AAX_CParamID identifier, AAX_CPacket& packet)
{
    const AAX_CRecursiveMutex::ScopedLock lock (mMutex.get());

    AAX_IParameter* parameter = nullptr;
    if (mGetParameter == nullptr || mGetParameter (mOwner, identifier, &parameter) != AAX_SUCCESS
        || parameter == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    // Bool is tried first, so a bool parameter is sent as an int32 of 0 or 1.
    if (bool value = false; parameter->GetValueAsBool (&value))
    {
        packet.Set (static_cast<std::int32_t> (value ? 1 : 0));
        return AAX_SUCCESS;
    }

    if (float value = 0.0f; parameter->GetValueAsFloat (&value))
    {
        packet.Set (value);
        return AAX_SUCCESS;
    }

    if (std::int32_t value = 0; parameter->GetValueAsInt32 (&value))
    {
        packet.Set (value);
        return AAX_SUCCESS;
    }

    if (double value = 0.0; parameter->GetValueAsDouble (&value))
    {
        packet.Set (value);
        return AAX_SUCCESS;
    }

    return AAX_ERROR_NULL_OBJECT;
}
