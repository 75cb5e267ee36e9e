#pragma once

#include "AAX_Errors.h"

#include <set>
#include <string>

// Name of a result code: "AAX_SUCCESS", the name of a library error,
// "plug-in defined error" for -21000 to -20600, else "<unknown error code>".
std::string AAX_ResultName (AAX_Result inResult);

namespace AAX
{
namespace Exception
{
// Base of the library's errors. The what-text is built once, from the
// description followed by " func:<function>" and " line:<line>" when given.
class Any
{
public:
    explicit Any (const std::string& inDescription, const std::string& inFunction = std::string(),
                  const std::string& inLine = std::string());
    virtual ~Any() = default;

    Any (const Any&) = default;
    Any (Any&&) = default;
    Any& operator= (const Any&) = default;
    Any& operator= (Any&&) = default;

    const std::string& What() const noexcept { return mWhat; }
    operator const std::string&() const noexcept { return mWhat; }

    const std::string& Desc() const noexcept { return mDesc; }
    const std::string& Function() const noexcept { return mFunction; }
    const std::string& Line() const noexcept { return mLine; }

private:
    std::string mDesc;
    std::string mFunction;
    std::string mLine;
    std::string mWhat;
};

// A result code that was not accepted. Its description is the code's name
// followed by the number, e.g. "AAX_ERROR_NULL_OBJECT (-20004)".
class ResultError : public Any
{
public:
    explicit ResultError (AAX_Result inResult);

    static std::string FormatResult (AAX_Result inResult);

    AAX_Result Result() const noexcept { return mResult; }

private:
    AAX_Result mResult;
};
} // namespace Exception
} // namespace AAX

// Turns a result that is not accepted into a thrown AAX::Exception::ResultError,
// tracing it first. Only 0 is accepted.
class AAX_CheckedResult
{
public:
    AAX_CheckedResult();
    AAX_CheckedResult (AAX_Result inResult);
    AAX_CheckedResult& operator= (AAX_Result inResult);

    AAX_Result Result() const noexcept { return mCurResult; }
    AAX_Result LastError() const noexcept { return mLastError; }
    void Clear() noexcept
    {
        mCurResult = AAX_SUCCESS;
        mLastError = AAX_SUCCESS;
    }
    operator AAX_Result() const noexcept { return mCurResult; }

private:
    void Check();

    AAX_Result mCurResult = AAX_SUCCESS;
    AAX_Result mLastError = AAX_SUCCESS;
    std::set<AAX_Result> mAcceptedResults { AAX_SUCCESS };
};
