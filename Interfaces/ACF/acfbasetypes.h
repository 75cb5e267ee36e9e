#pragma once

#include <cstdint>
#include <cstring>

// Basic types of the component model shared by AAX hosts and modules.

using acfUInt8 = std::uint8_t;
using acfUInt16 = std::uint16_t;
using acfUInt32 = std::uint32_t;
using acfSInt32 = std::int32_t;
using acfUInt64 = std::uint64_t;
using acfSInt64 = std::int64_t;
using acfBool = std::int32_t;

// Signed 32-bit result in the Windows result-code form.
using acfRESULT = std::int32_t;
using ACFRESULT = acfRESULT;

// 128-bit identifier in the standard GUID layout.
struct acfUID
{
    acfUInt32 Data1;
    acfUInt16 Data2;
    acfUInt16 Data3;
    acfUInt8 Data4[8];
};

using acfIID = acfUID;
using acfCLSID = acfUID;

inline bool operator== (const acfUID& a, const acfUID& b) noexcept
{
    return std::memcmp (&a, &b, sizeof (acfUID)) == 0;
}

inline bool operator!= (const acfUID& a, const acfUID& b) noexcept { return ! (a == b); }

inline bool operator<(const acfUID& a, const acfUID& b) noexcept { return std::memcmp (&a, &b, sizeof (acfUID)) < 0; }

static_assert (sizeof (acfUID) == 16, "an interface ID is 16 bytes");

// ACF-level results.
constexpr acfRESULT ACF_OK = 0;
constexpr acfRESULT ACF_E_NOINTERFACE = static_cast<acfRESULT> (0x80000004u);
constexpr acfRESULT ACF_E_POINTER = static_cast<acfRESULT> (0x80000005u);
constexpr acfRESULT ACF_E_UNEXPECTED = static_cast<acfRESULT> (0x8000FFFFu);

inline bool ACFSUCCEEDED (acfRESULT r) noexcept { return r >= 0; }

inline bool ACFFAILED (acfRESULT r) noexcept { return r < 0; }

// Calling convention of interface operations and exports.
#if defined(_WIN32) && ! defined(_WIN64)
#define ACFMETHODCALLTYPE __stdcall
#else
#define ACFMETHODCALLTYPE
#endif

// Visibility of the module's exported C functions.
#if defined(_WIN32)
#define ACF_EXPORT __declspec(dllexport)
#else
#define ACF_EXPORT __attribute__ ((visibility ("default")))
#endif

#define ACFAPI extern "C" ACF_EXPORT ACFRESULT ACFMETHODCALLTYPE
