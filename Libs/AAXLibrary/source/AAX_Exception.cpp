/*
 * Turns AAX result codes into readable names and carries them in exceptions. AAX_ResultName maps a
 * code to its name, ResultError puts that name and the number into its description, and
 * AAX_CheckedResult checks each result it is given against its accepted set, tracing to the host
 * and throwing a ResultError for any other. Any builds its what text once, at construction, from
 * description, function and line.
 */
#include "AAX_Exception.h"

#include "AAX_Assert.h"

#include <cstdio>

namespace
{
// Names of -20001 to -20046, in order.
const char* const kErrorNames[] = {
    "AAX_ERROR_INVALID_PARAMETER_ID",
    "AAX_ERROR_INVALID_STRING_CONVERSION",
    "AAX_ERROR_INVALID_METER_INDEX",
    "AAX_ERROR_NULL_OBJECT",
    "AAX_ERROR_OLDER_VERSION",
    "AAX_ERROR_INVALID_CHUNK_INDEX",
    "AAX_ERROR_INVALID_CHUNK_ID",
    "AAX_ERROR_INCORRECT_CHUNK_SIZE",
    "AAX_ERROR_UNIMPLEMENTED",
    "AAX_ERROR_INVALID_PARAMETER_INDEX",
    "AAX_ERROR_NOT_INITIALIZED",
    "AAX_ERROR_ACF_ERROR",
    "AAX_ERROR_INVALID_METER_TYPE",
    "AAX_ERROR_CONTEXT_ALREADY_HAS_METERS",
    "AAX_ERROR_NULL_COMPONENT",
    "AAX_ERROR_PORT_ID_OUT_OF_RANGE",
    "AAX_ERROR_FIELD_TYPE_DOES_NOT_SUPPORT_DIRECT_ACCESS",
    "AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS",
    "AAX_ERROR_FIFO_FULL",
    "AAX_ERROR_INITIALIZING_PACKET_STREAM_THREAD",
    "AAX_ERROR_POST_PACKET_FAILED",
    "AAX_RESULT_PACKET_STREAM_NOT_EMPTY",
    "AAX_RESULT_ADD_FIELD_UNSUPPORTED_FIELD_TYPE",
    "AAX_ERROR_MIXER_THREAD_FALLING_BEHIND",
    "AAX_ERROR_INVALID_FIELD_INDEX",
    "AAX_ERROR_MALFORMED_CHUNK",
    "AAX_ERROR_TOD_BEHIND",
    "AAX_RESULT_NEW_PACKET_POSTED",
    "AAX_ERROR_RESERVED_20029",
    "AAX_ERROR_PLUGIN_NULL_PARAMETER",
    "AAX_ERROR_NOTIFICATION_FAILED",
    "AAX_ERROR_INVALID_VIEW_SIZE",
    "AAX_ERROR_SIGNED_INT_OVERFLOW",
    "AAX_ERROR_NO_COMPONENTS",
    "AAX_ERROR_DUPLICATE_EFFECT_ID",
    "AAX_ERROR_DUPLICATE_TYPE_ID",
    "AAX_ERROR_EMPTY_EFFECT_NAME",
    "AAX_ERROR_UNKNOWN_PLUGIN",
    "AAX_ERROR_PROPERTY_UNDEFINED",
    "AAX_ERROR_INVALID_PATH",
    "AAX_ERROR_UNKNOWN_ID",
    "AAX_ERROR_UNKNOWN_EXCEPTION",
    "AAX_ERROR_INVALID_ARGUMENT",
    "AAX_ERROR_NULL_ARGUMENT",
    "AAX_ERROR_INVALID_INTERNAL_DATA",
    "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW",
};

// Keeps the table and the range test in AAX_ResultName in step: a new code needs a new name here
// and a higher count.
static_assert (sizeof (kErrorNames) / sizeof (kErrorNames[0]) == 46, "one name per code from -20001 to -20046");

// Empty parts are left out: "bad", "f", "12" gives "bad func:f line:12", while "bad", "", "" gives
// just "bad".
std::string BuildWhat (const std::string& desc, const std::string& function, const std::string& line)
{
    std::string what = desc;
    if (! function.empty())
        what += " func:" + function;
    if (! line.empty())
        what += " line:" + line;
    return what;
}
} // namespace

std::string AAX_ResultName (AAX_Result inResult)
{
    if (inResult == AAX_SUCCESS)
        return "AAX_SUCCESS";
    // Codes count down from AAX_ERROR_INVALID_PARAMETER_ID, so negating the distance gives the
    // index: -20003 gives -(-20003 + 20001) = 2, AAX_ERROR_INVALID_METER_INDEX.
    if (inResult <= AAX_ERROR_INVALID_PARAMETER_ID && inResult >= AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW)
        return kErrorNames[-(inResult - AAX_ERROR_INVALID_PARAMETER_ID)];
    // The plug-in's own range is tested only after the SDK range; a code in neither falls through
    // to the unknown text.
    if (inResult >= AAX_ERROR_PLUGIN_BEGIN && inResult <= AAX_ERROR_PLUGIN_END)
        return "plug-in defined error";
    return "<unknown error code>";
}

namespace AAX
{
namespace Exception
{
// mWhat is built from members set just before it, which relies on mDesc, mFunction and mLine being
// initialized first.
Any::Any (const std::string& inDescription, const std::string& inFunction, const std::string& inLine)
    : mDesc (inDescription), mFunction (inFunction), mLine (inLine), mWhat (BuildWhat (mDesc, mFunction, mLine))
{
}

std::string ResultError::FormatResult (AAX_Result inResult)
{
    char number[32];
    // AAX_ERROR_NULL_OBJECT, -20004, formats as "AAX_ERROR_NULL_OBJECT (-20004)".
    std::snprintf (number, sizeof (number), "%ld", static_cast<long> (inResult));
    return AAX_ResultName (inResult) + " (" + number + ")";
}

// Only a description is passed, so the what text carries no func or line part.
ResultError::ResultError (AAX_Result inResult) : Any (FormatResult (inResult)), mResult (inResult) {}
} // namespace Exception
} // namespace AAX

AAX_CheckedResult::AAX_CheckedResult() = default;

AAX_CheckedResult::AAX_CheckedResult (AAX_Result inResult) : mCurResult (inResult) { Check(); }

AAX_CheckedResult& AAX_CheckedResult::operator= (AAX_Result inResult)
{
    mCurResult = inResult;
    Check();
    return *this;
}

void AAX_CheckedResult::Check()
{
    // An accepted result returns quietly and stays the current result.
    if (mAcceptedResults.count (mCurResult) != 0)
        return;

    const AAX::Exception::ResultError error (mCurResult);
    mLastError = mCurResult;
    // The current result is set back to success before the throw so the object reads as success
    // once the exception is caught, while mLastError keeps the failing code.
    mCurResult = AAX_SUCCESS;
    AAX_HostTrace (AAX_eTracePriorityHost_Normal, "AAX_CheckedResult - throwing %s", error.What().c_str());
    throw error;
}
