/*
 * Fixes the integer values that the library and a host exchange: stem formats packed from an index
 * and a channel count, property IDs, and the codes and bit flags for meters, views, modifiers,
 * parameters, notifications, frame rates, buffer lengths and traces. Every enumeration names its
 * underlying type, so its size does not depend on the compiler, and nearly every value is written
 * out. Several enumerations give one value two or more names; these aliases are equal, not
 * distinct cases.
 */
#pragma once

// Enumerations of the AAX interface library. Every value that crosses to a
// host is fixed here and nowhere else.

#include "AAX.h"

// A stem format holds the channel count in its upper 16 bits and the
// format's index in its lower 16 bits.
#define AAX_STEM_FORMAT(aIndex, aChannelCount)                                                                         \
    (static_cast<std::int32_t> ((static_cast<std::uint32_t> (static_cast<std::uint16_t> (aChannelCount)) << 16)        \
                                | static_cast<std::uint16_t> (aIndex)))
// Example: Stereo is AAX_STEM_FORMAT(2, 2) = (2 << 16) | 2 = 0x00020002, and shifting right by 16
// and masking gives 2 channels. The std::int16_t cast makes a field of 0xFFFF read back as -1.
#define AAX_STEM_FORMAT_CHANNEL_COUNT(aStemFormat)                                                                     \
    (static_cast<std::int16_t> ((static_cast<std::uint32_t> (aStemFormat) >> 16) & 0xFFFFu))
// Quad is 0x00040005, so the index read back here is 5 while the channel count is 4.
#define AAX_STEM_FORMAT_INDEX(aStemFormat)                                                                             \
    (static_cast<std::int16_t> (static_cast<std::uint32_t> (aStemFormat) & 0xFFFFu))

// Indexes run 1 to 21 without gaps, so AAX_eStemFormatNum (22) is one past the last index; formats
// with equal channel counts, such as LCRS and Quad, differ only in index.
enum AAX_EStemFormat : std::int32_t
{
    AAX_eStemFormat_None = 0,
    AAX_eStemFormat_Mono = AAX_STEM_FORMAT (1, 1),
    AAX_eStemFormat_Stereo = AAX_STEM_FORMAT (2, 2),
    AAX_eStemFormat_LCR = AAX_STEM_FORMAT (3, 3),
    AAX_eStemFormat_LCRS = AAX_STEM_FORMAT (4, 4),
    AAX_eStemFormat_Quad = AAX_STEM_FORMAT (5, 4),
    AAX_eStemFormat_5_0 = AAX_STEM_FORMAT (6, 5),
    AAX_eStemFormat_5_1 = AAX_STEM_FORMAT (7, 6),
    AAX_eStemFormat_6_0 = AAX_STEM_FORMAT (8, 6),
    AAX_eStemFormat_6_1 = AAX_STEM_FORMAT (9, 7),
    AAX_eStemFormat_7_0_SDDS = AAX_STEM_FORMAT (10, 7),
    AAX_eStemFormat_7_1_SDDS = AAX_STEM_FORMAT (11, 8),
    AAX_eStemFormat_7_0_DTS = AAX_STEM_FORMAT (12, 7),
    AAX_eStemFormat_7_1_DTS = AAX_STEM_FORMAT (13, 8),
    AAX_eStemFormat_7_0_2 = AAX_STEM_FORMAT (14, 9),
    AAX_eStemFormat_7_1_2 = AAX_STEM_FORMAT (15, 10),
    AAX_eStemFormat_Ambi_1_ACN = AAX_STEM_FORMAT (16, 4),
    AAX_eStemFormat_Ambi_2_ACN = AAX_STEM_FORMAT (17, 9),
    AAX_eStemFormat_Ambi_3_ACN = AAX_STEM_FORMAT (18, 16),
    // The reserved formats carry indexes 19 to 21 and a channel count of 0.
    AAX_eStemFormat_Reserved_1 = AAX_STEM_FORMAT (19, 0),
    AAX_eStemFormat_Reserved_2 = AAX_STEM_FORMAT (20, 0),
    AAX_eStemFormat_Reserved_3 = AAX_STEM_FORMAT (21, 0),
    AAX_eStemFormatNum = 22,

    // Wildcards that every host accepts whatever its channel limit.
    AAX_eStemFormat_Any = AAX_STEM_FORMAT (0, 0xFFFF),
    // Both wildcards have index 0; their channel fields read back as -1 for Any (0xFFFF) and -100
    // for Unspecified (0xFF9C), and as std::int32_t both values are negative.
    AAX_eStemFormat_Unspecified = AAX_STEM_FORMAT (0, 0xFF9C),

    AAX_eStemFormat_INT32_MAX = 0x7FFFFFFF
};

// Property IDs of property maps. The library itself relies on 13-15, 36-42,
// 51, 52 and 54; DuplicatePropertyMap copies the IDs from 10 through 401.
enum AAX_EProperty : std::int32_t
{
    AAX_eProperty_NoID = 0,
    AAX_eProperty_MinProp = 10,

    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_PlugInID_TI = 15,
    AAX_eProperty_PlugInID_Deprecated = 16,

    // Each TI procedure ID is its native counterpart plus 4 (36 to 40, 37 to 41, 38 to 42), with
    // TIDLLFileName at 39 between the two groups.
    AAX_eProperty_NativeProcessProc = 36,
    AAX_eProperty_NativeInstanceInitProc = 37,
    AAX_eProperty_NativeBackgroundProc = 38,
    AAX_eProperty_TIDLLFileName = 39,
    AAX_eProperty_TIProcessProc = 40,
    AAX_eProperty_TIInstanceInitProc = 41,
    AAX_eProperty_TIBackgroundProc = 42,

    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_AudioBufferLength = 54,

    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_SupportsSaveRestore = 61,

    AAX_eProperty_SupportsSideChainInput = 116,

    AAX_eProperty_Meter_Type = 200,
    AAX_eProperty_Meter_Orientation = 201,

    AAX_eProperty_Constraint_MultiMonoSupport = 304,
    AAX_eProperty_Constraint_AlwaysProcess = 305,
    AAX_eProperty_Constraint_DoNotApplyDefaultSettings = 306,
    AAX_eProperty_ObservesTransportState = 309,

    // All named IDs, from ManufacturerID (11) to ObservesTransportState (309), lie between MinProp
    // and MaxProp; an ID above 401 would fall outside that range.
    AAX_eProperty_MaxProp = 401
};

enum AAX_ESupportLevel : std::int32_t
{
    AAX_eSupportLevel_Uninitialized = 0,
    AAX_eSupportLevel_Unsupported = 1,
    AAX_eSupportLevel_Supported = 2,
    AAX_eSupportLevel_Disabled = 3,
    AAX_eSupportLevel_ByProperty = 4
};

enum AAX_EResourceType : std::int32_t
{
    AAX_eResourceType_None = 0,
    AAX_eResourceType_ResourceDir = 1,
    AAX_eResourceType_PageTable = 2,
    AAX_eResourceType_PageTableDir = 3
};

enum AAX_EDataInPortType : std::int32_t
{
    AAX_eDataInPortType_Unbuffered = 0,
    AAX_eDataInPortType_Buffered = 1,
    AAX_eDataInPortType_Incremental = 2
};

enum AAX_EMIDINodeType : std::int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
    AAX_eMIDINodeType_Global = 2,
    AAX_eMIDINodeType_Transport = 3
};

enum AAX_EMeterType : std::int32_t
{
    AAX_eMeterType_Input = 0,
    AAX_eMeterType_Output = 1,
    AAX_eMeterType_CLGain = 2,
    AAX_eMeterType_EGGain = 3,
    AAX_eMeterType_Analysis = 4,
    AAX_eMeterType_Other = 5,
    // None is 31, well apart from the consecutive 0 to 5, so values 6 to 30 stay free for new
    // types without colliding with it.
    AAX_eMeterType_None = 31
};

enum AAX_EMeterOrientation : std::int32_t
{
    AAX_eMeterOrientation_Default = 0,
    AAX_eMeterOrientation_BottomLeft = 0,
    AAX_eMeterOrientation_TopRight = 1,
    AAX_eMeterOrientation_Center = 2,
    AAX_eMeterOrientation_PhaseDot = 3
};

enum AAX_EViewContainer_Type : std::int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3
};

enum AAX_EModifiers : std::uint32_t
{
    AAX_eModifiers_None = 0,
    AAX_eModifiers_Shift = 1u << 0,
    AAX_eModifiers_Control = 1u << 1,
    AAX_eModifiers_Option = 1u << 2,
    AAX_eModifiers_Command = 1u << 3,
    AAX_eModifiers_SecondaryButton = 1u << 4,
    // The aliases map other key names onto the same bits: Alt is Option (4), Cntl is Command (8)
    // and WINKEY is Control (2); Shift with Command gives 1 | 8 = 9.
    AAX_eModifiers_Alt = AAX_eModifiers_Option,
    AAX_eModifiers_Cntl = AAX_eModifiers_Command,
    AAX_eModifiers_WINKEY = AAX_eModifiers_Control
};

enum AAX_EHighlightColor : std::int32_t
{
    AAX_eHighlightColor_Red = 0,
    AAX_eHighlightColor_Blue = 1,
    AAX_eHighlightColor_Green = 2,
    AAX_eHighlightColor_Yellow = 3,
    // Takes 4 by counting on from Yellow, which equals the number of colors.
    AAX_eHighlightColor_Num
};

enum AAX_EParameterType : std::int32_t
{
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1
};

enum AAX_EParameterOrientation : std::int32_t
{
    // The values form fields: bit 0 is the vertical direction, bit 1 the horizontal direction,
    // bits 2 and 3 the rotary mode (0, 4, 8, 12) and bit 4 the rotary direction, and each alias of
    // 0 names a field's default. TopMinBottomMax, RotarySpreadMode and RotaryRightMinLeftMax
    // combine to 1 + 12 + 16 = 29.
    AAX_eParameterOrientation_Default = 0,
    AAX_eParameterOrientation_BottomMinTopMax = 0,
    AAX_eParameterOrientation_TopMinBottomMax = 1,
    AAX_eParameterOrientation_LeftMinRightMax = 0,
    AAX_eParameterOrientation_RightMinLeftMax = 2,
    AAX_eParameterOrientation_RotarySingleDotMode = 0,
    AAX_eParameterOrientation_RotaryBoostCutMode = 4,
    AAX_eParameterOrientation_RotaryWrapMode = 8,
    AAX_eParameterOrientation_RotarySpreadMode = 12,
    AAX_eParameterOrientation_RotaryLeftMinRightMax = 0,
    AAX_eParameterOrientation_RotaryRightMinLeftMax = 16
};

enum AAX_EUpdateSource : std::int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3
};

enum AAX_EProcessingState : std::int32_t
{
    AAX_eProcessingState_None = 0,
    AAX_eProcessingState_StartPass = 1,
    AAX_eProcessingState_StopPass = 2,
    AAX_eProcessingState_BeginPassGroup = 3,
    AAX_eProcessingState_EndPassGroup = 4
};

enum AAX_ENotificationEvent : std::int32_t
{
    AAX_eNotificationEvent_InsertPositionChanged = 0,
    AAX_eNotificationEvent_TrackNameChanged = 1,
    AAX_eNotificationEvent_TrackUIDChanged = 2,
    AAX_eNotificationEvent_TrackPositionChanged = 3,
    AAX_eNotificationEvent_EnteringOfflineMode = 4,
    AAX_eNotificationEvent_ExitingOfflineMode = 5,
    AAX_eNotificationEvent_SideChainBeingConnected = 6,
    AAX_eNotificationEvent_SideChainBeingDisconnected = 7,
    AAX_eNotificationEvent_ASProcessingState = 8,
    AAX_eNotificationEvent_TransportStateChanged = 9
};

enum AAX_EFrameRate : std::int32_t
{
    // Values 1 to 19 have no gaps, and each NonDrop rate comes directly before its DropFrame twin,
    // e.g. 2997NonDrop 3 and 2997DropFrame 4.
    AAX_eFrameRate_Undeclared = 0,
    AAX_eFrameRate_24Frame = 1,
    AAX_eFrameRate_25Frame = 2,
    AAX_eFrameRate_2997NonDrop = 3,
    AAX_eFrameRate_2997DropFrame = 4,
    AAX_eFrameRate_30NonDrop = 5,
    AAX_eFrameRate_30DropFrame = 6,
    AAX_eFrameRate_23976 = 7,
    AAX_eFrameRate_47952 = 8,
    AAX_eFrameRate_48Frame = 9,
    AAX_eFrameRate_50Frame = 10,
    AAX_eFrameRate_5994NonDrop = 11,
    AAX_eFrameRate_5994DropFrame = 12,
    AAX_eFrameRate_60NonDrop = 13,
    AAX_eFrameRate_60DropFrame = 14,
    AAX_eFrameRate_100Frame = 15,
    AAX_eFrameRate_11988NonDrop = 16,
    AAX_eFrameRate_11988DropFrame = 17,
    AAX_eFrameRate_120NonDrop = 18,
    AAX_eFrameRate_120DropFrame = 19
};

enum AAX_EFeetFramesRate : std::int32_t
{
    // The 23976 rate is 0 here but 7 in AAX_EFrameRate, so a value of one enumeration cannot be
    // used as the other.
    AAX_eFeetFramesRate_23976 = 0,
    AAX_eFeetFramesRate_24 = 1,
    AAX_eFeetFramesRate_25 = 2
};

enum AAX_ECurveType : std::int32_t
{
    AAX_eCurveType_None = 0,
    AAX_eCurveType_EQ = 1,
    AAX_eCurveType_Dynamics = 2,
    AAX_eCurveType_Reduction = 3
};

// Host buffer lengths as powers of two.
enum AAX_EAudioBufferLength : std::int32_t
{
    AAX_eAudioBufferLength_Undefined = -1,
    // Each value is an exponent of two: 1 << 5 = 32 and 1 << 10 = 1024 samples. Max shares 10 with
    // the 1024 entry, and Undefined (-1) is no exponent.
    AAX_eAudioBufferLength_1 = 0,
    AAX_eAudioBufferLength_32 = 5,
    AAX_eAudioBufferLength_64 = 6,
    AAX_eAudioBufferLength_1024 = 10,
    AAX_eAudioBufferLength_Max = 10
};

enum AAX_EComponentInstanceInitAction : std::int32_t
{
    AAX_eComponentInstanceInitAction_AddingNewInstance = 0,
    AAX_eComponentInstanceInitAction_RemovingInstance = 1,
    AAX_eComponentInstanceInitAction_ResetInstance = 2
};

// Trace priorities understood by the host.
enum AAX_ETracePriorityHost : std::uint32_t
{
    AAX_eTracePriorityHost_None = 0,
    // Each priority is one bit, from bit 28 for Critical down to bit 24 for Lowest, so a higher
    // priority is a larger number.
    AAX_eTracePriorityHost_Critical = 0x10000000,
    AAX_eTracePriorityHost_High = 0x08000000,
    AAX_eTracePriorityHost_Normal = 0x04000000,
    AAX_eTracePriorityHost_Low = 0x02000000,
    AAX_eTracePriorityHost_Lowest = 0x01000000
};

// Flags of an assertion report.
enum AAX_EAssertFlags : std::int32_t
{
    AAX_eAssertFlags_Default = 0,
    // Log and Dialog are separate bits, so 3 asks for both.
    AAX_eAssertFlags_Log = 1,
    AAX_eAssertFlags_Dialog = 2
};
