/*
 * Pure read-only view of the host transport. Each getter writes through its out-pointers and
 * returns an AAX_Result, and every method is const.
 */
#pragma once

#include "AAX_Enums.h"

// The host's transport as the plug-in reads it.
class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() = default;

    virtual AAX_Result GetCurrentTempo (double* outTempo) const = 0;
    virtual AAX_Result GetCurrentMeter (std::int32_t* outNumerator, std::int32_t* outDenominator) const = 0;
    virtual AAX_Result IsTransportPlaying (bool* outIsPlaying) const = 0;
    // The position comes back as a signed 64-bit tick count, the same width as the loop bounds and
    // the custom position.
    virtual AAX_Result GetCurrentTickPosition (std::int64_t* outTickPosition) const = 0;
    virtual AAX_Result GetCurrentLoopPosition (bool* outLooping, std::int64_t* outLoopStartTick,
                                               std::int64_t* outLoopEndTick) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation (std::int64_t* outSampleLocation) const = 0;
    // Unlike the current-position getters, this one and GetBarBeatPosition work from a sample
    // location that the caller passes, and they list their outputs first.
    virtual AAX_Result GetCustomTickPosition (std::int64_t* outTickPosition, std::int64_t inSampleLocation) const = 0;
    virtual AAX_Result GetBarBeatPosition (std::int32_t* outBars, std::int32_t* outBeats, std::int64_t* outDisplayTicks,
                                           std::int64_t inSampleLocation) const = 0;
    virtual AAX_Result GetTicksPerQuarter (std::uint32_t* outTicks) const = 0;
    virtual AAX_Result GetCurrentTicksPerBeat (std::uint32_t* outTicks) const = 0;
    virtual AAX_Result GetTimelineSelectionStartPosition (std::int64_t* outSampleLocation) const = 0;
    // The offsets differ in width: 32-bit here, and 64-bit for feet-frames and HD time code.
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, std::int32_t* outOffset) const = 0;
    virtual AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* outFeetFramesRate, std::int64_t* outOffset) const = 0;
    virtual AAX_Result IsFeetFramesSupported (bool* outIsSupported) const = 0;
    virtual AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* outHDFrameRate, std::int64_t* outHDOffset) const = 0;
};
