/*
 * Serializes named values into a plug-in chunk and parses them back. Put calls append ChunkEntry
 * records to mDataValues. ComputeChunkSize and GetChunkData lay these records out after a marker:
 * a two-character type tag, then the identifier with its NUL padded to four bytes, then a
 * big-endian or NUL-terminated value padded to four bytes. ReadChunk clears the list and rebuilds
 * it from a chunk's data area. The Fetch calls then look records up through FindEntry, whose
 * remembered position makes fetches in write order cheap. Sizing and writing both skip record
 * types that have no tag, so they agree on the byte count.
 */
#include "AAX_CChunkDataParser.h"

#include "AAX_Assert.h"
#include "AAX_ChunkBytes.h"
#include "AAX_SPlugInChunk.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

namespace
{
using namespace AAX_ChunkBytes;

// Maps a data type to the two-character tag written before the identifier; its first letter is the
// one ReadChunk switches on. A null result marks a type that neither ComputeChunkSize nor
// GetChunkData writes.
const char* tagFor (std::int32_t dataType)
{
    switch (dataType)
    {
        case AAX_CChunkDataParser::eFloatType:
            return "f_";
        case AAX_CChunkDataParser::eInt32Type:
            return "l_";
        case AAX_CChunkDataParser::eDoubleType:
            return "d_";
        case AAX_CChunkDataParser::eInt16Type:
            return "s_";
        case AAX_CChunkDataParser::eStringType:
            return "r_";
        default:
            return nullptr;
    }
}

// Bytes the value takes in the record, padding included.
std::size_t valueFootprint (const AAX_CChunkDataParser::ChunkEntry& entry)
{
    // Int32, float and int16 values all take 4 bytes, and an int16 fills only 2 of them. A
    // 5-character string takes 5 + 1 = 6 bytes, rounded up to 8.
    switch (entry.mDataType)
    {
        case AAX_CChunkDataParser::eDoubleType:
            return 8;
        case AAX_CChunkDataParser::eStringType:
            return RoundUpTo4 (entry.mStringValue.Length() + 1u);
        default:
            return 4;
    }
}

// Bytes of the value itself, before padding.
std::size_t valueLength (const AAX_CChunkDataParser::ChunkEntry& entry)
{
    // Used by GetChunkData's bounds check, so the last record needs only its real bytes inside the
    // buffer, not its trailing padding.
    switch (entry.mDataType)
    {
        case AAX_CChunkDataParser::eDoubleType:
            return 8;
        case AAX_CChunkDataParser::eInt16Type:
            return 2;
        case AAX_CChunkDataParser::eStringType:
            return entry.mStringValue.Length() + 1u;
        default:
            return 4;
    }
}

unsigned char* dataAreaOf (AAX_SPlugInChunk* chunk)
{
    // The record area begins right after the chunk header, and fSize counts only this area, both
    // when writing and when reading.
    return reinterpret_cast<unsigned char*> (chunk) + kAAX_PlugInChunkHeaderSize;
}

const unsigned char* dataAreaOf (const AAX_SPlugInChunk* chunk)
{
    return reinterpret_cast<const unsigned char*> (chunk) + kAAX_PlugInChunkHeaderSize;
}

void traceWriteError (const char* what)
{
    AAX_TRACE (AAX_eTracePriorityHost_High, "AAX_CChunkDataParser::GetChunkData ERROR: %s", what);
}

AAX_CChunkDataParser::ChunkEntry makeEntry (std::int32_t dataType, const char* identifier)
{
    AAX_CChunkDataParser::ChunkEntry entry;
    entry.mDataType = dataType;
    entry.mIdentifier = AAX_CString (identifier);
    return entry;
}
} // namespace

// Also forgets the chunk version and FindEntry's remembered position, so the next search starts at
// the first record.
void AAX_CChunkDataParser::Reset()
{
    mDataValues.clear();
    mLastFoundIndex = -1;
    mChunkVersion = -1;
}

void AAX_CChunkDataParser::PutDouble (const char* identifier, double value)
{
    auto entry = makeEntry (eDoubleType, identifier);
    // The double's bit pattern is kept as an integer so GetChunkData can write it big-endian in
    // the same way as the integer types.
    entry.mNumericBits = BitsOf (value);
    mDataValues.push_back (std::move (entry));
}

void AAX_CChunkDataParser::PutInt32 (const char* identifier, std::int32_t value)
{
    auto entry = makeEntry (eInt32Type, identifier);
    entry.mNumericBits = BitsOf (value);
    mDataValues.push_back (std::move (entry));
}

void AAX_CChunkDataParser::PutString (const char* identifier, const AAX_CString& value)
{
    auto entry = makeEntry (eStringType, identifier);
    entry.mStringValue = value;
    mDataValues.push_back (std::move (entry));
}

// A record of a type this library cannot write (one read from a foreign
// chunk) is left out of both the size and the data.
std::int32_t AAX_CChunkDataParser::ComputeChunkSize() const
{
    // Each record is sized on its own: tag, identifier and NUL rounded up to four, plus the
    // value's footprint. For identifier 'gain' holding a double, 2 + 4 + 1 = 7 rounds to 8, plus
    // 8, giving 16 bytes.
    std::size_t size = sizeof (kMarker);

    for (const auto& entry : mDataValues)
        if (tagFor (entry.mDataType) != nullptr)
            size += RoundUpTo4 (2u + entry.mIdentifier.Length() + 1u) + valueFootprint (entry);

    return static_cast<std::int32_t> (size);
}

std::int32_t AAX_CChunkDataParser::GetChunkData (AAX_SPlugInChunk* chunk) const
{
    const auto size = ComputeChunkSize();
    // A total too large for int32 can come out of the cast below the marker size and is refused
    // with nothing written; chunk->fSize is left unchanged on every failure.
    if (chunk == nullptr || size < static_cast<std::int32_t> (sizeof (kMarker)))
        return AAX_ERROR_CHUNK_WRITE;

    try
    {
        auto* data = dataAreaOf (chunk);
        const auto dataSize = static_cast<std::size_t> (size);
        // Zeroing first leaves every padding byte NUL, so the bytes after a string read back as
        // empty names and none of the buffer's earlier contents remain.
        std::memset (data, 0, dataSize);
        WriteBigEndian (data, kMarker, sizeof (kMarker));

        std::size_t pos = sizeof (kMarker);

        for (const auto& entry : mDataValues)
        {
            const auto* tag = tagFor (entry.mDataType);
            if (tag == nullptr)
                continue;

            const auto identifierLength = entry.mIdentifier.Length();
            // Offsets are rounded from the start of the data area: at pos 8 with identifier
            // 'gain', tag and name fill bytes 8 to 14 and the value starts at 16.
            const auto valueOffset = RoundUpTo4 (pos + 2u + identifierLength + 1u);

            // Checked before any byte of this record is copied, so an overflow leaves the earlier
            // records written but still reports failure.
            if (valueOffset + valueLength (entry) > dataSize)
            {
                traceWriteError ("aborting: chunk data will overflow buffer");
                return AAX_ERROR_CHUNK_WRITE;
            }

            std::memcpy (data + pos, tag, 2);
            // Copies the identifier together with its terminating NUL.
            std::memcpy (data + pos + 2, entry.mIdentifier.Get(), identifierLength + 1u);

            switch (entry.mDataType)
            {
                case eDoubleType:
                    WriteBigEndian (data + valueOffset, entry.mNumericBits, 8);
                    break;
                case eInt16Type:
                    // The int16 fills the first 2 bytes of its 4-byte slot; ReadChunk reads the
                    // same 2 and then skips all 4.
                    WriteBigEndian (data + valueOffset, entry.mNumericBits, 2);
                    break;
                case eStringType:
                    std::memcpy (data + valueOffset, entry.mStringValue.Get(), entry.mStringValue.Length() + 1u);
                    break;
                default:
                    // Reached for int32 and float records, both of which take 4 bytes.
                    WriteBigEndian (data + valueOffset, entry.mNumericBits, 4);
                    break;
            }

            // The next record starts after the value's padded footprint.
            pos = valueOffset + valueFootprint (entry);
        }
    }
    catch (const std::exception& e)
    {
        traceWriteError (e.what() != nullptr && *e.what() != 0 ? e.what() : "Unknown exception");
        return AAX_ERROR_CHUNK_WRITE;
    }
    catch (...)
    {
        return AAX_ERROR_CHUNK_WRITE;
    }

    // Set only after every record has been written.
    chunk->fSize = size;
    return AAX_SUCCESS;
}

void AAX_CChunkDataParser::ReadChunk (const AAX_SPlugInChunk* chunk)
{
    // Starts from an empty list, so a refused or truncated chunk leaves only the records parsed
    // before the stop.
    Reset();

    if (chunk == nullptr)
        return;

    // The version is kept even when the data is then refused.
    mChunkVersion = chunk->fVersion;

    // A larger chunk is none that a plug-in wrote: refused before its records
    // are kept, each of which takes far more memory than its bytes.
    if (chunk->fSize <= static_cast<std::int32_t> (sizeof (kMarker)) || chunk->fSize > kMaxChunkDataSize)
        return;

    const auto* data = dataAreaOf (chunk);
    const auto size = static_cast<std::size_t> (chunk->fSize);

    // Data that does not open with the marker yields no records.
    if (ReadBigEndian (data, sizeof (kMarker)) != kMarker)
        return;

    constexpr std::size_t maxNameLength = 255;
    std::size_t pos = sizeof (kMarker);

    while (pos < size)
    {
        // Tag and identifier: NUL-terminated, at most 255 bytes, inside the data area.
        const auto* name = reinterpret_cast<const char*> (data + pos);
        // Searches at most 256 bytes or to the end of the data; a name whose NUL is not inside
        // that span ends parsing.
        const auto* nameEnd =
            static_cast<const char*> (std::memchr (name, 0, std::min (size - pos, maxNameLength + 1)));
        if (nameEnd == nullptr)
            return;

        const auto nameLength = static_cast<std::size_t> (nameEnd - name);
        const auto valueOffset = RoundUpTo4 (pos + nameLength + 1u);

        ChunkEntry entry;
        // The identifier drops the 2-byte tag, and a name of 2 bytes or fewer gives an empty
        // identifier.
        entry.mIdentifier = AAX_CString (nameLength > 2 ? std::string (name + 2, nameLength - 2) : std::string());

        // Checks that numBytes of value lie inside the data; the comparison is ordered so the
        // subtraction cannot wrap when valueOffset is past size.
        const auto fits = [&] (std::size_t numBytes) { return valueOffset <= size && numBytes <= size - valueOffset; };

        // An empty name, as met in the zero padding after a string, falls to the default case.
        switch (nameLength > 0 ? name[0] : '\0')
        {
            case 'd':
                if (! fits (8))
                    return;
                entry.mDataType = eDoubleType;
                entry.mNumericBits = ReadBigEndian (data + valueOffset, 8);
                pos = valueOffset + 8;
                break;
            case 'f':
            case 'l':
                if (! fits (4))
                    return;
                entry.mDataType = name[0] == 'f' ? eFloatType : eInt32Type;
                entry.mNumericBits = ReadBigEndian (data + valueOffset, 4);
                pos = valueOffset + 4;
                break;
            case 's':
                if (! fits (2))
                    return;
                entry.mDataType = eInt16Type;
                entry.mNumericBits = ReadBigEndian (data + valueOffset, 2);
                // Advances by the whole 4-byte slot although only 2 bytes are read.
                pos = valueOffset + 4;
                break;
            case 'r':
            {
                if (! fits (1))
                    return;
                const auto* text = reinterpret_cast<const char*> (data + valueOffset);
                // The string must end with a NUL inside the data, or parsing stops.
                const auto* textEnd = static_cast<const char*> (std::memchr (text, 0, size - valueOffset));
                if (textEnd == nullptr)
                    return;
                entry.mDataType = eStringType;
                entry.mStringValue = AAX_CString (std::string (text, static_cast<std::size_t> (textEnd - text)));
                // Not rounded: the padding that follows reads as a record with an empty name.
                pos = valueOffset + static_cast<std::size_t> (textEnd - text) + 1u;
                break;
            }
            default:
                // An unknown type keeps its identifier but no value and is skipped again when
                // writing. Since valueOffset is always past pos, the loop still advances.
                entry.mDataType = eUnknownType;
                pos = valueOffset;
                break;
        }

        mDataValues.push_back (std::move (entry));
    }
}

// Scans forward from just past the last match, then wraps to the start once, so fetching in write
// order finds each record on the first try. With records a, b, c and b last found, a search for a
// scans index 2, then wraps to 0 and finds it there. Repeated fetches of an identifier that occurs
// twice return its occurrences in turn.
std::int32_t AAX_CChunkDataParser::FindEntry (const char* identifier)
{
    const auto numEntries = static_cast<std::int32_t> (mDataValues.size());
    // A null identifier is searched for as the empty string, which matches records with empty
    // names.
    const std::string wanted (identifier != nullptr ? identifier : "");

    // After a match on the last record, the next search starts from the first.
    if (mLastFoundIndex >= numEntries - 1)
        mLastFoundIndex = -1;

    const auto matches = [&] (std::int32_t i)
    { return mDataValues[static_cast<std::size_t> (i)].mIdentifier.StdString() == wanted; };

    for (auto i = mLastFoundIndex + 1; i < numEntries; ++i)
        if (matches (i))
            return mLastFoundIndex = i;

    // Records read in another order than they are fetched: wrap once.
    if (mLastFoundIndex != -1)
        for (std::int32_t i = 0; i <= mLastFoundIndex; ++i)
            if (matches (i))
                return mLastFoundIndex = i;

    // A miss returns -1 without moving the remembered position.
    return -1;
}

bool AAX_CChunkDataParser::FetchDouble (const char* identifier, double* value)
{
    const auto index = FindEntry (identifier);
    // The lookup runs before the output is checked, so a null output still moves FindEntry's
    // position.
    if (index < 0 || value == nullptr)
        return false;

    const auto& entry = mDataValues[static_cast<std::size_t> (index)];
    // The stored type must match exactly: a float or int16 record is not returned as a double.
    if (entry.mDataType != eDoubleType)
        return false;

    *value = ValueOf<double> (entry.mNumericBits);
    return true;
}

bool AAX_CChunkDataParser::FetchInt32 (const char* identifier, std::int32_t* value)
{
    const auto index = FindEntry (identifier);
    if (index < 0 || value == nullptr)
        return false;

    const auto& entry = mDataValues[static_cast<std::size_t> (index)];
    // An int16 or float record is refused here rather than converted.
    if (entry.mDataType != eInt32Type)
        return false;

    *value = ValueOf<std::int32_t> (entry.mNumericBits);
    return true;
}

bool AAX_CChunkDataParser::FetchString (const char* identifier, AAX_IString* value)
{
    const auto index = FindEntry (identifier);
    if (index < 0 || value == nullptr)
        return false;

    const auto& entry = mDataValues[static_cast<std::size_t> (index)];
    if (entry.mDataType != eStringType)
        return false;

    value->Set (entry.mStringValue.Get());
    return true;
}
