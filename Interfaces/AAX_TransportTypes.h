/*
 * Two 32-bit enums and a struct that carry the transport state, the record mode and three flags in
 * one value.
 */
#pragma once

// What a host tells an effect when its transport state changes
// (AAX_eNotificationEvent_TransportStateChanged).

#include "AAX.h"

// The fixed underlying type keeps the enum 4 bytes wide, and the explicit values from 0 to 8 stay
// the same even if entries are reordered.
enum AAX_ETransportState : std::int32_t
{
    AAX_eTransportState_Unknown = 0,
    AAX_eTransportState_Stopping = 1,
    AAX_eTransportState_Stop = 2,
    AAX_eTransportState_Paused = 3,
    AAX_eTransportState_Play = 4,
    AAX_eTransportState_FastForward = 5,
    AAX_eTransportState_Rewind = 6,
    AAX_eTransportState_Scrub = 7,
    AAX_eTransportState_Shuttle = 8
};

enum AAX_ERecordMode : std::int32_t
{
    AAX_eRecordMode_Unknown = 0,
    AAX_eRecordMode_None = 1,
    AAX_eRecordMode_Normal = 2,
    AAX_eRecordMode_Destructive = 3,
    AAX_eRecordMode_QuickPunch = 4,
    AAX_eRecordMode_TrackPunch = 5
};

// Every field defaults to Unknown or 0, so a struct built by default reports no known state and
// has all flags off.
struct AAX_TransportStateInfo_V1
{
    AAX_ETransportState mTransportState = AAX_eTransportState_Unknown;
    AAX_ERecordMode mRecordMode = AAX_eRecordMode_Unknown;
    AAX_CBoolean mIsRecordEnabled = 0;
    AAX_CBoolean mIsRecording = 0;
    AAX_CBoolean mIsLoopEnabled = 0;
};
