#pragma once

// Byte-level helpers of the state chunk's records: alignment, big-endian
// values and the bit patterns that a record keeps.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace AAX_ChunkBytes
{
constexpr std::size_t RoundUpTo4 (std::size_t n) { return (n + 3u) & ~static_cast<std::size_t> (3u); }

inline void WriteBigEndian (unsigned char* out, std::uint64_t bits, std::size_t numBytes)
{
    for (std::size_t i = 0; i < numBytes; ++i)
        out[i] = static_cast<unsigned char> (bits >> (8u * (numBytes - 1u - i)));
}

inline std::uint64_t ReadBigEndian (const unsigned char* in, std::size_t numBytes)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < numBytes; ++i)
        bits = (bits << 8u) | in[i];
    return bits;
}

// The unsigned integer of a value's size.
template <typename T>
using BitsOfSize = std::conditional_t<sizeof (T) == 8, std::uint64_t,
                                      std::conditional_t<sizeof (T) == 4, std::uint32_t, std::uint16_t>>;

// A value's bits in the low bytes of 8.
template <typename T>
std::uint64_t BitsOf (T value)
{
    static_assert (sizeof (BitsOfSize<T>) == sizeof (T), "a record value has 2, 4 or 8 bytes");
    BitsOfSize<T> bits;
    std::memcpy (&bits, &value, sizeof (T));
    return bits;
}

template <typename T>
T ValueOf (std::uint64_t bits)
{
    static_assert (sizeof (BitsOfSize<T>) == sizeof (T), "a record value has 2, 4 or 8 bytes");
    const auto narrowed = static_cast<BitsOfSize<T>> (bits);
    T value;
    std::memcpy (&value, &narrowed, sizeof (T));
    return value;
}
} // namespace AAX_ChunkBytes
