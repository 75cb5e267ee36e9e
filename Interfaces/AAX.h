#pragma once

// Basic types of the AAX interface library.

#include "ACF/acfbasetypes.h"

#include <cstddef>
#include <cstdint>

using AAX_Result = std::int32_t;
using AAX_CBoolean = std::uint8_t;
using AAX_CTypeID = std::uint32_t;
using AAX_CPropertyValue = std::int32_t;
using AAX_CParamID = const char*;
using AAX_CSampleRate = float;
using AAX_CFieldIndex = std::int32_t;
using AAX_CSelector = std::uint32_t;
using AAX_CProcPtrID = std::uint32_t;
using AAX_CTimestamp = std::int64_t;
using AAX_CTransportCounter = std::int64_t;
using AAX_Feature_UID = acfUID;

#if defined(_WIN32) && ! defined(_WIN64)
#define AAX_CALLBACK __cdecl
#else
#define AAX_CALLBACK
#endif

// Index of a member of an algorithm context, counted in pointer-sized fields.
#define AAX_FIELD_INDEX(aContextType, aMember)                                                                         \
    (static_cast<AAX_CFieldIndex> (offsetof (aContextType, aMember) / sizeof (void*)))

// Procedure IDs under which a description registers the creation procedures of its objects.
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectParameters = 0;
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectGUI = 1;

// Size of a view, vertical first.
struct AAX_Point
{
    AAX_Point() = default;
    AAX_Point (float v, float h) : vert (v), horz (h) {}

    float vert = 0.0f;
    float horz = 0.0f;
};

// One MIDI message as it crosses a MIDI node.
struct AAX_CMidiPacket
{
    std::uint32_t mTimestamp = 0;
    std::uint32_t mLength = 0;
    unsigned char mData[4] = { 0, 0, 0, 0 };
    AAX_CBoolean mIsImmediate = 0;
};

// Process procedures as the host stores them.
using AAX_CProcessProc = void (AAX_CALLBACK*) (void* const inInstancesBegin[], const void* const inInstancesEnd);
using AAX_CInstanceInitProc = std::int32_t (AAX_CALLBACK*) (const void* inInstanceContextPtr, std::int32_t inAction);
using AAX_CBackgroundProc = std::int32_t (AAX_CALLBACK*)();
