/*
 * Answers an instance's transport queries from its public clock, which the host moves on after
 * rendered blocks. Each query writes its outputs and returns through succeed with its name, plus
 * the sample location when the query takes one. Tempo, meter, play state, positions and the
 * selection start come from the clock, and time code rates come from the host's options. Loop
 * state, offsets and the feet-frames answers are fixed values. interfaceFor hands out the V1, V2
 * or V3 interface by IID, all from this one object.
 */
#pragma once

// The host's transport as an instance reads it, answered from its clock.

#include "AAXTestHost.h"
#include "AAX_IACFTransport.h"
#include "AAX_UIDs.h"
#include "HostObject.h"
#include "TransportClock.h"

namespace aaxhost
{
class TransportObject final : public HostObject, public AAX_IACFTransport_V3
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        // IACFUnknown is answered with the V1 base.
        if (iid == IID_IACFUnknown || iid == IID_IAAXTransportV1)
            return static_cast<AAX_IACFTransport*> (this);
        if (iid == IID_IAAXTransportV2)
            return static_cast<AAX_IACFTransport_V2*> (this);
        if (iid == IID_IAAXTransportV3)
            return static_cast<AAX_IACFTransport_V3*> (this);
        return nullptr;
    }

    AAX_Result GetCurrentTempo (double* outTempo) const override
    {
        *outTempo = clock.tempo();
        return succeed ("GetCurrentTempo");
    }
    AAX_Result GetCurrentMeter (std::int32_t* outNumerator, std::int32_t* outDenominator) const override
    {
        *outNumerator = clock.settings().timeSigNumerator;
        *outDenominator = clock.settings().timeSigDenominator;
        return succeed ("GetCurrentMeter");
    }
    AAX_Result IsTransportPlaying (bool* outIsPlaying) const override
    {
        *outIsPlaying = clock.playing();
        return succeed ("IsTransportPlaying");
    }
    // Ticks at the clock's current sample position, which moves on with rendered blocks while the
    // transport plays.
    AAX_Result GetCurrentTickPosition (std::int64_t* outTickPosition) const override
    {
        *outTickPosition = clock.ticksAt (clock.samplePosition());
        return succeed ("GetCurrentTickPosition");
    }
    // Looping is never reported: it is always off, with start and end at 0.
    AAX_Result GetCurrentLoopPosition (bool* outLooping, std::int64_t* outStart, std::int64_t* outEnd) const override
    {
        *outLooping = false;
        *outStart = 0;
        *outEnd = 0;
        return succeed ("GetCurrentLoopPosition");
    }
    AAX_Result GetCurrentNativeSampleLocation (std::int64_t* outSampleLocation) const override
    {
        *outSampleLocation = clock.samplePosition();
        return succeed ("GetCurrentNativeSampleLocation");
    }
    // Any sample location is converted, including negative ones and ones past the current
    // position.
    AAX_Result GetCustomTickPosition (std::int64_t* outTickPosition, std::int64_t inSampleLocation) const override
    {
        *outTickPosition = clock.ticksAt (inSampleLocation);
        return succeed ("GetCustomTickPosition", inSampleLocation);
    }
    // Uses the clock's floor-divided bars and beats, so locations before zero land in bar 0 or
    // earlier.
    AAX_Result GetBarBeatPosition (std::int32_t* outBars, std::int32_t* outBeats, std::int64_t* outDisplayTicks,
                                   std::int64_t inSampleLocation) const override
    {
        const auto position = clock.barBeatAt (inSampleLocation);
        *outBars = position.bar;
        *outBeats = position.beat;
        *outDisplayTicks = position.ticks;
        return succeed ("GetBarBeatPosition", inSampleLocation);
    }
    // The same 960000 as TransportClock::ticksPerQuarter, so it agrees with the tick positions
    // above.
    AAX_Result GetTicksPerQuarter (std::uint32_t* outTicks) const override
    {
        *outTicks = 960000;
        return succeed ("GetTicksPerQuarter");
    }
    // A beat is the meter's note value: 960000 ticks in 4/4 and 480000 in 6/8, the same beat that
    // barBeatAt divides by.
    AAX_Result GetCurrentTicksPerBeat (std::uint32_t* outTicks) const override
    {
        *outTicks = (std::uint32_t) (TransportClock::ticksPerQuarter * 4 / clock.settings().timeSigDenominator);
        return succeed ("GetCurrentTicksPerBeat");
    }
    // The selection start is the clock's start sample, not its current position.
    AAX_Result GetTimelineSelectionStartPosition (std::int64_t* outSampleLocation) const override
    {
        *outSampleLocation = clock.startSample();
        return succeed ("GetTimelineSelectionStartPosition");
    }
    // The frame rate comes from the host's options, and the offset is always 0.
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, std::int32_t* outOffset) const override
    {
        *outFrameRate = host.options.frameRate;
        *outOffset = 0;
        return succeed ("GetTimeCodeInfo");
    }
    // Reports 24 frames a foot even though IsFeetFramesSupported answers false.
    AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* outRate, std::int64_t* outOffset) const override
    {
        *outRate = AAX_eFeetFramesRate_24;
        *outOffset = 0;
        return succeed ("GetFeetFramesInfo");
    }
    AAX_Result IsFeetFramesSupported (bool* outIsSupported) const override
    {
        *outIsSupported = false;
        return succeed ("IsFeetFramesSupported");
    }
    AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* outHDFrameRate, std::int64_t* outHDOffset) const override
    {
        *outHDFrameRate = host.options.frameRate;
        *outHDOffset = 0;
        return succeed ("GetHDTimeCodeInfo");
    }

    // The transport's state; the host moves it on after every rendered block.
    TransportClock clock;
};
} // namespace aaxhost
