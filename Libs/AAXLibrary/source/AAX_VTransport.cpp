/*
 * Wraps the host's transport for the plug-in: the constructor asks the host object for three
 * versions of its transport interface, and each getter forwards through AAX_FORWARD to the version
 * that has it. Getters on the first version return AAX_ERROR_NULL_OBJECT when the host gave none,
 * and those on the second and third return AAX_ERROR_UNIMPLEMENTED. In either case the host is not
 * called and the out arguments are left as the caller passed them.
 */
#include "AAX_VTransport.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VUtils.h"

AAX_VTransport::AAX_VTransport (IACFUnknown* pUnknown)
{
    // Each version is asked for on its own, so a host can supply the first without the later ones;
    // each method checks only the pointer of the version it calls.
    mITransport.query (pUnknown, IID_IAAXTransportV1);
    mITransportV2.query (pUnknown, IID_IAAXTransportV2);
    mITransportV3.query (pUnknown, IID_IAAXTransportV3);
}

AAX_VTransport::~AAX_VTransport() = default;

AAX_Result AAX_VTransport::GetCurrentTempo (double* outTempo) const
{
    // Callers should read outTempo only when the result is a success, since a missing transport
    // returns before anything is written.
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentTempo (outTempo));
}

AAX_Result AAX_VTransport::GetCurrentMeter (std::int32_t* outNumerator, std::int32_t* outDenominator) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentMeter (outNumerator, outDenominator));
}

AAX_Result AAX_VTransport::IsTransportPlaying (bool* outIsPlaying) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, IsTransportPlaying (outIsPlaying));
}

AAX_Result AAX_VTransport::GetCurrentTickPosition (std::int64_t* outTickPosition) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentTickPosition (outTickPosition));
}

AAX_Result AAX_VTransport::GetCurrentLoopPosition (bool* outLooping, std::int64_t* outLoopStartTick,
                                                   std::int64_t* outLoopEndTick) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT,
                 GetCurrentLoopPosition (outLooping, outLoopStartTick, outLoopEndTick));
}

AAX_Result AAX_VTransport::GetCurrentNativeSampleLocation (std::int64_t* outSampleLocation) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentNativeSampleLocation (outSampleLocation));
}

AAX_Result AAX_VTransport::GetCustomTickPosition (std::int64_t* outTickPosition, std::int64_t inSampleLocation) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCustomTickPosition (outTickPosition, inSampleLocation));
}

AAX_Result AAX_VTransport::GetBarBeatPosition (std::int32_t* outBars, std::int32_t* outBeats,
                                               std::int64_t* outDisplayTicks, std::int64_t inSampleLocation) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT,
                 GetBarBeatPosition (outBars, outBeats, outDisplayTicks, inSampleLocation));
}

AAX_Result AAX_VTransport::GetTicksPerQuarter (std::uint32_t* outTicks) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetTicksPerQuarter (outTicks));
}

AAX_Result AAX_VTransport::GetCurrentTicksPerBeat (std::uint32_t* outTicks) const
{
    AAX_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentTicksPerBeat (outTicks));
}

AAX_Result AAX_VTransport::GetTimelineSelectionStartPosition (std::int64_t* outSampleLocation) const
{
    // From here on the methods need the second version. A host with only the first answers
    // AAX_ERROR_UNIMPLEMENTED, which keeps that case apart from a host with no transport at all.
    AAX_FORWARD (mITransportV2, AAX_ERROR_UNIMPLEMENTED, GetTimelineSelectionStartPosition (outSampleLocation));
}

AAX_Result AAX_VTransport::GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, std::int32_t* outOffset) const
{
    AAX_FORWARD (mITransportV2, AAX_ERROR_UNIMPLEMENTED, GetTimeCodeInfo (outFrameRate, outOffset));
}

AAX_Result AAX_VTransport::GetFeetFramesInfo (AAX_EFeetFramesRate* outFeetFramesRate, std::int64_t* outOffset) const
{
    AAX_FORWARD (mITransportV2, AAX_ERROR_UNIMPLEMENTED, GetFeetFramesInfo (outFeetFramesRate, outOffset));
}

AAX_Result AAX_VTransport::IsFeetFramesSupported (bool* outIsSupported) const
{
    AAX_FORWARD (mITransportV2, AAX_ERROR_UNIMPLEMENTED, IsFeetFramesSupported (outIsSupported));
}

AAX_Result AAX_VTransport::GetHDTimeCodeInfo (AAX_EFrameRate* outHDFrameRate, std::int64_t* outHDOffset) const
{
    // HD timecode needs the third version, so a host can answer GetTimeCodeInfo yet refuse this.
    AAX_FORWARD (mITransportV3, AAX_ERROR_UNIMPLEMENTED, GetHDTimeCodeInfo (outHDFrameRate, outHDOffset));
}
