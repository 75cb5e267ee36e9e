/*
 * Declares a wrapper over the host's transport that answers queries on tempo, meter, play state,
 * loop, tick and sample positions, and time code. It holds up to three host interface versions by
 * counted reference.
 */
#pragma once

#include "AAX_IACFTransport.h"
#include "AAX_ITransport.h"
#include "ACF/ACFPtr.h"

// Wraps the host's transport.
class AAX_VTransport : public AAX_ITransport
{
public:
    explicit AAX_VTransport (IACFUnknown* pUnknown);
    ~AAX_VTransport() override;

    // Every query is const and writes its answers through the pointer parameters, while the
    // returned code gives the status.
    AAX_Result GetCurrentTempo (double* outTempo) const override;
    AAX_Result GetCurrentMeter (std::int32_t* outNumerator, std::int32_t* outDenominator) const override;
    AAX_Result IsTransportPlaying (bool* outIsPlaying) const override;
    AAX_Result GetCurrentTickPosition (std::int64_t* outTickPosition) const override;
    AAX_Result GetCurrentLoopPosition (bool* outLooping, std::int64_t* outLoopStartTick,
                                       std::int64_t* outLoopEndTick) const override;
    AAX_Result GetCurrentNativeSampleLocation (std::int64_t* outSampleLocation) const override;
    // The output parameters come first and the sample location input comes last, here and in
    // GetBarBeatPosition.
    AAX_Result GetCustomTickPosition (std::int64_t* outTickPosition, std::int64_t inSampleLocation) const override;
    AAX_Result GetBarBeatPosition (std::int32_t* outBars, std::int32_t* outBeats, std::int64_t* outDisplayTicks,
                                   std::int64_t inSampleLocation) const override;
    AAX_Result GetTicksPerQuarter (std::uint32_t* outTicks) const override;
    AAX_Result GetCurrentTicksPerBeat (std::uint32_t* outTicks) const override;
    AAX_Result GetTimelineSelectionStartPosition (std::int64_t* outSampleLocation) const override;
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, std::int32_t* outOffset) const override;
    AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* outFeetFramesRate, std::int64_t* outOffset) const override;
    AAX_Result IsFeetFramesSupported (bool* outIsSupported) const override;
    AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* outHDFrameRate, std::int64_t* outHDOffset) const override;

private:
    ACFPtr<AAX_IACFTransport> mITransport;
    ACFPtr<AAX_IACFTransport_V2> mITransportV2;
    // The version 2 and 3 pointers stay null unless the host supplies them. Members are destroyed
    // in reverse order, so the newest version is released first.
    ACFPtr<AAX_IACFTransport_V3> mITransportV3;
};
