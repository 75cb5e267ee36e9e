#pragma once

// The test host's record of what the module asked of it: every call as
// "Object.Operation(arguments)", the traces and the assertion reports.

#include "ACF/acfbasetypes.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace aaxhost
{
// Readable name of a known interface or class ID ("{...}" for unknown ones).
std::string idName (const acfUID& id);

struct Trace
{
    std::int32_t priority;
    std::string text;
};

struct Assertion
{
    std::string file;
    std::int32_t line;
    std::string condition;
    std::int32_t flags;
};

class CallLog
{
public:
    void record (std::string call) { callList.push_back (std::move (call)); }
    void recordTrace (std::int32_t priority, const char* text);
    void recordAssertion (const char* file, std::int32_t line, const char* condition, std::int32_t flags);

    const std::vector<std::string>& calls() const noexcept { return callList; }
    // The calls made on objects whose names start with the prefix.
    std::vector<std::string> callsOf (const std::string& objectPrefix) const;
    // The calls of one operation, on any object.
    std::vector<std::string> callsTo (const std::string& operation) const;
    void clear() { callList.clear(); }

    const std::vector<Trace>& traces() const noexcept { return traceList; }
    const std::vector<Assertion>& assertions() const noexcept { return assertionList; }

private:
    std::vector<std::string> callList;
    std::vector<Trace> traceList;
    std::vector<Assertion> assertionList;
};

// How arguments appear in the log: texts quoted, pointers as ptr or null.
namespace logformat
{
inline std::string text (const char* value)
{
    return value != nullptr ? "\"" + std::string (value) + "\"" : std::string ("null");
}

inline std::string text (const std::string& value) { return value; }

inline std::string text (double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
std::string text (T value)
{
    if constexpr (std::is_enum_v<T>)
        return std::to_string (static_cast<std::int64_t> (value));
    else
        return std::to_string (value);
}

template <class T, std::enable_if_t<! std::is_same_v<std::remove_cv_t<T>, char>, int> = 0>
std::string text (T* pointer)
{
    return pointer != nullptr ? "ptr" : "null";
}

inline std::string arguments() { return {}; }

template <class First, class... Rest>
std::string arguments (const First& first, const Rest&... rest)
{
    std::string result = text (first);
    ((result += ", " + text (rest)), ...);
    return result;
}
} // namespace logformat
} // namespace aaxhost
