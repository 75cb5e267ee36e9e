/*
 * Declares the host's transport as pure abstract interfaces in three versions, each deriving from
 * the one before. Version 1 gives tempo, meter, play state, and positions in ticks, samples, and
 * bars and beats. Version 2 adds the timeline selection start plus time-code and feet-frames
 * information, and version 3 adds HD time code.
 */
#pragma once

#include "AAX_Enums.h"
#include "ACF/acfunknown.h"

// The host's transport (versions 1 to 3).
class AAX_IACFTransport : public IACFUnknown
{
public:
    virtual AAX_Result GetCurrentTempo (double* outTempo) const = 0;
    virtual AAX_Result GetCurrentMeter (std::int32_t* outNumerator, std::int32_t* outDenominator) const = 0;
    virtual AAX_Result IsTransportPlaying (bool* outIsPlaying) const = 0;
    virtual AAX_Result GetCurrentTickPosition (std::int64_t* outTickPosition) const = 0;
    // Writes three outputs at once: whether the transport is looping, and the loop's start and end
    // ticks.
    virtual AAX_Result GetCurrentLoopPosition (bool* outLooping, std::int64_t* outLoopStartTick,
                                               std::int64_t* outLoopEndTick) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation (std::int64_t* outSampleLocation) const = 0;
    // Converts the given inSampleLocation to ticks, unlike GetCurrentTickPosition, which has no
    // input position.
    virtual AAX_Result GetCustomTickPosition (std::int64_t* outTickPosition, std::int64_t inSampleLocation) const = 0;
    virtual AAX_Result GetBarBeatPosition (std::int32_t* outBars, std::int32_t* outBeats, std::int64_t* outDisplayTicks,
                                           std::int64_t inSampleLocation) const = 0;
    virtual AAX_Result GetTicksPerQuarter (std::uint32_t* outTicks) const = 0;
    virtual AAX_Result GetCurrentTicksPerBeat (std::uint32_t* outTicks) const = 0;

protected:
    ~AAX_IACFTransport() = default;
};

class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    virtual AAX_Result GetTimelineSelectionStartPosition (std::int64_t* outSampleLocation) const = 0;
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, std::int32_t* outOffset) const = 0;
    virtual AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* outFeetFramesRate, std::int64_t* outOffset) const = 0;
    virtual AAX_Result IsFeetFramesSupported (bool* outIsSupported) const = 0;

protected:
    ~AAX_IACFTransport_V2() = default;
};

class AAX_IACFTransport_V3 : public AAX_IACFTransport_V2
{
public:
    virtual AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* outHDFrameRate, std::int64_t* outHDOffset) const = 0;

protected:
    ~AAX_IACFTransport_V3() = default;
};
