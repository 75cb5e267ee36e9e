#pragma once

#include "AAX_CString.h"

#include <vector>

struct AAX_SPlugInChunk;

// Builds, writes, reads and searches the data area of a state chunk: the
// marker 01 01 01 01, then one record per value, each starting on a multiple
// of 4: a two-character tag ("d_", "f_", "l_", "s_", "r_"), the identifier, a
// NUL, zero padding to a multiple of 4, then the value, big-endian.
// Not thread-safe: one owner uses it at a time.
class AAX_CChunkDataParser
{
public:
    enum EDataType : std::int32_t
    {
        eUnknownType = 0,
        eFloatType = 1,
        eInt32Type = 2,
        eDoubleType = 3,
        eInt16Type = 4,
        eStringType = 5
    };

    struct ChunkEntry
    {
        std::int32_t mDataType = eUnknownType;
        AAX_CString mIdentifier;
        // The double, or the float's, int32's or int16's bits in its low bytes.
        std::uint64_t mNumericBits = 0;
        AAX_CString mStringValue;
    };

    static constexpr std::uint32_t kMarker = 0x01010101u;

    // The largest data area read or written: far beyond any plug-in's controls
    // (this one's take 388 bytes), and a bound on what parsing keeps, about
    // 27 bytes per byte of the chunk.
    static constexpr std::int32_t kMaxChunkDataSize = 1 << 20;

    AAX_CChunkDataParser() = default;

    void Reset();

    void PutDouble (const char* identifier, double value);
    void PutInt32 (const char* identifier, std::int32_t value);
    void PutString (const char* identifier, const AAX_CString& value);

    // Length of the data area that GetChunkData writes.
    std::int32_t ComputeChunkSize() const;

    // Writes the data area and the header's size field. The chunk's data area must
    // hold ComputeChunkSize() bytes. AAX_ERROR_CHUNK_WRITE (-333) when a record does
    // not fit; the size field is then left alone.
    std::int32_t GetChunkData (AAX_SPlugInChunk* chunk) const;

    // Replaces the records with those of the chunk. Reading stays inside the data
    // area that the header's size field gives: a record cut short by it ends the
    // reading, and the records before it stay. A data area larger than
    // kMaxChunkDataSize yields no records.
    void ReadChunk (const AAX_SPlugInChunk* chunk);

    // Each fetch accepts only its own record type; a missing identifier or another
    // type answers false and leaves the output untouched. A null identifier is
    // searched as the empty string.
    bool FetchDouble (const char* identifier, double* value);
    bool FetchInt32 (const char* identifier, std::int32_t* value);
    bool FetchString (const char* identifier, AAX_IString* value);

    std::int32_t GetChunkVersion() const { return mChunkVersion; }
    const std::vector<ChunkEntry>& GetEntries() const { return mDataValues; }

private:
    // Index of the record with the identifier, searching on from the last match
    // and wrapping once; -1 when there is none.
    std::int32_t FindEntry (const char* identifier);

    std::int32_t mLastFoundIndex = -1;
    std::int32_t mChunkVersion = -1;
    std::vector<ChunkEntry> mDataValues;
};
