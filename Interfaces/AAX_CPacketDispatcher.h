#pragma once

#include "AAX.h"
#include "AAX_Errors.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class AAX_IController;
class AAX_IParameter;
class AAX_CRecursiveMutex;

// A block of bytes for one data port (field index) of the real-time algorithm's
// context. It is created dirty, so the host receives it once after set-up.
class AAX_CPacket
{
public:
    explicit AAX_CPacket (AAX_CFieldIndex fieldIndex) : mID (fieldIndex), mData (8, 0) {}

    AAX_CFieldIndex GetID() const { return mID; }
    bool IsDirty() const { return mDirty; }
    void SetDirty (bool dirty) { mDirty = dirty; }
    std::uint32_t GetSize() const { return mDataSize; }
    const void* GetPtr() const { return mData.data(); }

    // Stores the value's bytes in the machine's byte order and sets the size.
    template <typename T>
    void Set (const T& value)
    {
        static_assert (std::is_trivially_copyable<T>::value, "a packet carries plain bytes");
        SetBytes (&value, sizeof (T));
    }

    // Resizes the buffer to byteCount (new bytes zero) and copies the bytes in.
    void SetBytes (const void* bytes, std::uint32_t byteCount);

private:
    AAX_CFieldIndex mID;
    bool mDirty = true;
    std::uint32_t mDataSize = 0;
    std::vector<unsigned char> mData;
};

// Fills a packet for a parameter identifier.
class AAX_IPacketHandler
{
public:
    virtual ~AAX_IPacketHandler() = default;
    // A new copy that the caller owns.
    virtual AAX_IPacketHandler* Clone() const = 0;
    virtual AAX_Result Call (AAX_CParamID identifier, AAX_CPacket& packet) const = 0;
};

// Calls a member procedure of a worker object: the one that takes the
// identifier and the packet when set, else the one that takes the packet.
template <class TWorker>
class AAX_CPacketHandler : public AAX_IPacketHandler
{
public:
    using PacketProc = AAX_Result (TWorker::*) (AAX_CPacket&);
    using IdentifierPacketProc = AAX_Result (TWorker::*) (AAX_CParamID, AAX_CPacket&);

    AAX_CPacketHandler (TWorker* worker, PacketProc proc) : mWorker (worker), mPacketProc (proc) {}
    AAX_CPacketHandler (TWorker* worker, IdentifierPacketProc proc) : mWorker (worker), mIdentifierPacketProc (proc) {}

    AAX_CPacketHandler* Clone() const override { return new AAX_CPacketHandler (*this); }

    AAX_Result Call (AAX_CParamID identifier, AAX_CPacket& packet) const override
    {
        if (mWorker == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        if (mIdentifierPacketProc != nullptr)
            return (mWorker->*mIdentifierPacketProc) (identifier, packet);
        if (mPacketProc != nullptr)
            return (mWorker->*mPacketProc) (packet);
        return AAX_ERROR_NULL_OBJECT;
    }

private:
    TWorker* mWorker;
    PacketProc mPacketProc = nullptr;
    IdentifierPacketProc mIdentifierPacketProc = nullptr;
};

// Keeps one packet per field index and the handlers that fill them from
// parameters, marks packets dirty when a parameter changes and posts the dirty
// ones to the host's controller. Every operation holds the recursive mutex, so
// a handler may call back into the dispatcher on the same thread.
class AAX_CPacketDispatcher
{
public:
    AAX_CPacketDispatcher();
    // With a null mutex every operation runs unlocked.
    explicit AAX_CPacketDispatcher (std::unique_ptr<AAX_CRecursiveMutex> mutex);
    AAX_CPacketDispatcher (const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator= (const AAX_CPacketDispatcher&) = delete;
    ~AAX_CPacketDispatcher();

    // The controller receives the posted packets; the owner, any object with
    // AAX_Result GetParameter (AAX_CParamID, AAX_IParameter**), gives the
    // parameters that WriteParameterValue reads. Neither is owned.
    template <class TOwner>
    void Initialize (AAX_IController* controller, TOwner* owner)
    {
        SetController (controller, owner,
                       [] (void* o, AAX_CParamID identifier, AAX_IParameter** parameter)
                       { return static_cast<TOwner*> (o)->GetParameter (identifier, parameter); });
    }

    // The packet of the field index (created when it is new) is fed from the
    // identifier through a copy of the handler. Always 0.
    AAX_Result AddPacket (AAX_CParamID identifier, AAX_CFieldIndex fieldIndex, const AAX_IPacketHandler& handler);
    // AddPacket with the default handler, WriteParameterValue.
    AAX_Result RegisterPacket (AAX_CParamID identifier, AAX_CFieldIndex fieldIndex);

    // Marks every packet that the identifier feeds. Always 0.
    AAX_Result MarkDirty (AAX_CParamID identifier);

    // Fills and posts each dirty packet once and leaves every packet clean. A packet
    // whose handler fails is not posted. Returns the last post's result, or 0.
    AAX_Result PostDirtyPackets();

    // The default handler: the owner's parameter value, as a 4-byte integer for a
    // bool, a 4-byte float, a 4-byte integer or an 8-byte double, the first of those
    // kinds that the parameter answers. AAX_ERROR_NULL_OBJECT when there is none.
    AAX_Result WriteParameterValue (AAX_CParamID identifier, AAX_CPacket& packet);

    bool HasMutex() const { return mMutex != nullptr; }

private:
    using ParameterLookup = AAX_Result (*) (void* owner, AAX_CParamID, AAX_IParameter**);
    using HandlerEntry = std::pair<AAX_CPacket*, std::unique_ptr<AAX_IPacketHandler>>;

    void SetController (AAX_IController* controller, void* owner, ParameterLookup lookup);

    std::map<AAX_CFieldIndex, std::unique_ptr<AAX_CPacket>> mPacketsByIndex;
    std::multimap<std::string, HandlerEntry> mHandlers;
    AAX_IController* mController = nullptr;
    void* mOwner = nullptr;
    ParameterLookup mGetParameter = nullptr;
    std::unique_ptr<AAX_CRecursiveMutex> mMutex;
};
