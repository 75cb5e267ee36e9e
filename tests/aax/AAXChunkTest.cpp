// The state chunk's data area, written and read byte for byte. Every chunk a
// test reads is allocated to exactly the size its header gives, so a read past
// the data area shows up under AddressSanitizer.

#include "AAX_CChunkDataParser.h"
#include "AAX_Errors.h"
#include "AAX_SPlugInChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;
using Parser = AAX_CChunkDataParser;

// "3F E0 00" -> the bytes.
Bytes hex (const std::string& text)
{
    // Reads whitespace-separated hexadecimal tokens until the first one that does not parse, so an
    // empty string gives no bytes; each value is cut to its low byte, so "1FF" would become 0xFF.
    Bytes bytes;
    std::istringstream in (text);
    unsigned int value = 0;
    while (in >> std::hex >> value)
        bytes.push_back (static_cast<unsigned char> (value));
    return bytes;
}

// Takes the left side by value and appends to that copy, so chains like kMarker + a + b never
// change kMarker.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// A record spelled out: tag and identifier, their NUL, the given count of
// padding bytes, then the value's bytes.
Bytes record (const std::string& tagAndIdentifier, std::size_t padding, const std::string& valueHex)
{
    // The NUL is pushed separately because the string's own bytes do not include it; callers pick
    // the padding so that name, NUL and padding together fill a multiple of four bytes, e.g.
    // "d_FlushDepth" is 12 bytes, plus the NUL is 13, so 3 padding bytes give 16.
    Bytes bytes (tagAndIdentifier.begin(), tagAndIdentifier.end());
    bytes.push_back (0);
    bytes.insert (bytes.end(), padding, 0);
    return bytes + hex (valueHex);
}

// Every data area the parser writes begins with these four bytes, and a chunk whose data area
// begins with anything else reads as having no records.
const Bytes kMarker { 1, 1, 1, 1 };

// A chunk record whose allocation ends exactly where its data area ends.
class ChunkBuffer
{
public:
    // The allocation is never smaller than the struct itself, so writing fSize and fVersion
    // through get() stays inside it even when the data area is shorter than the struct's own data
    // member; otherwise it ends exactly after dataSize bytes of data.
    explicit ChunkBuffer (std::size_t dataSize)
        : allocated (std::max (kAAX_PlugInChunkHeaderSize + dataSize, sizeof (AAX_SPlugInChunk))),
          storage (new unsigned char[allocated]())
    {
    }

    // A chunk holding the bytes, with the size field given separately (it may lie).
    static ChunkBuffer holding (const Bytes& data, std::int32_t sizeField, std::int32_t version = -1)
    {
        // The buffer is sized from the real byte count, while fSize can be set to any value, so
        // tests can give a size field that disagrees with the bytes present.
        ChunkBuffer buffer (data.size());
        std::copy (data.begin(), data.end(), buffer.data());
        buffer.get()->fSize = sizeField;
        buffer.get()->fVersion = version;
        return buffer;
    }

    static ChunkBuffer holding (const Bytes& data) { return holding (data, static_cast<std::int32_t> (data.size())); }

    // Valid for as long as this ChunkBuffer lives; the returned pointer dies with storage.
    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*> (storage.get()); }
    unsigned char* data() { return storage.get() + kAAX_PlugInChunkHeaderSize; }
    // Copies exactly fSize bytes from the data area, so it is only meaningful once fSize holds a
    // non-negative size that fits the allocation.
    Bytes dataArea() { return Bytes (data(), data() + get()->fSize); }

private:
    std::size_t allocated;
    std::unique_ptr<unsigned char[]> storage;
};

// The data area the parser writes for its records.
Bytes written (const Parser& parser)
{
    // The buffer is allocated to exactly the size the parser reports, so GetChunkData writing past
    // ComputeChunkSize would be caught.
    const auto size = parser.ComputeChunkSize();
    ChunkBuffer buffer (static_cast<std::size_t> (size));
    // A value no real size can take, so the check below proves GetChunkData overwrote fSize with
    // the computed size.
    buffer.get()->fSize = -7;
    EXPECT_EQ (parser.GetChunkData (buffer.get()), AAX_SUCCESS);
    EXPECT_EQ (buffer.get()->fSize, size);
    return buffer.dataArea();
}

Parser reading (const Bytes& data)
{
    // The buffer is freed when this function returns, so fetches on the returned parser can only
    // succeed from what ReadChunk kept for itself.
    auto buffer = ChunkBuffer::holding (data);
    Parser parser;
    parser.ReadChunk (buffer.get());
    return parser;
}

TEST (AAXChunkParser, EmptyListIsTheMarkerAlone)
{
    Parser parser;
    // With no records the data area is just the four marker bytes.
    EXPECT_EQ (parser.ComputeChunkSize(), 4);
    EXPECT_EQ (written (parser), kMarker);
}

TEST (AAXChunkParser, FlushDepthRecordByteForByte)
{
    Parser parser;
    parser.PutDouble ("FlushDepth", 0.5);

    // 4 marker bytes, 16 bytes of name, NUL and padding, then the 8 value bytes give 28.
    EXPECT_EQ (parser.ComputeChunkSize(), 28);
    EXPECT_EQ (written (parser), kMarker
                                     + hex ("64 5F 46 6C 75 73 68 44 65 70 74 68 00 00 00 00"
                                            " 3F E0 00 00 00 00 00 00"));
}

TEST (AAXChunkParser, FourteenParametersMakeA444ByteChunk)
{
    struct Entry
    {
        const char* identifier;
        double value;
    };
    // A float's tenth widened to double, not the double 0.1, so the expected bytes and the exact
    // comparison after reading both use the float's value.
    const auto tenth = static_cast<double> (0.1f);
    const Entry entries[] = {
        { "FlushOn", 1.0 },
        { "FlushSyncOn", 1.0 },
        { "FlushDepth", 0.5 },
        { "FlushGain", 0.5 },
        { "FlushAtackBias", 0.5 },
        { "FlushReleaseBias", 0.5 },
        { "FlushAtackAngleStart", tenth },
        { "FlushAtackAngleEnd", 1.0 },
        { "FlushReleaseAngleStart", tenth },
        { "FlushReleaseAngleEnd", 1.0 },
        { "FlushRate", 0.25 },
        { "FlushRateSync", 0.375 },
        { "LowMidCrossoverFreq", 0.0 },
        { "MidHighCrossoverFreq", 1.0 },
    };

    // Each record's size is its name plus NUL rounded up to four, plus 8; e.g. "d_FlushOn" is 9
    // bytes, plus NUL is 10, padded by 2 to 12, plus 8 gives 20.
    const auto expected = kMarker + record ("d_FlushOn", 2, "3F F0 00 00 00 00 00 00")
                          + record ("d_FlushSyncOn", 2, "3F F0 00 00 00 00 00 00")
                          + record ("d_FlushDepth", 3, "3F E0 00 00 00 00 00 00")
                          + record ("d_FlushGain", 0, "3F E0 00 00 00 00 00 00")
                          + record ("d_FlushAtackBias", 3, "3F E0 00 00 00 00 00 00")
                          + record ("d_FlushReleaseBias", 1, "3F E0 00 00 00 00 00 00")
                          + record ("d_FlushAtackAngleStart", 1, "3F B9 99 99 A0 00 00 00")
                          + record ("d_FlushAtackAngleEnd", 3, "3F F0 00 00 00 00 00 00")
                          + record ("d_FlushReleaseAngleStart", 3, "3F B9 99 99 A0 00 00 00")
                          + record ("d_FlushReleaseAngleEnd", 1, "3F F0 00 00 00 00 00 00")
                          + record ("d_FlushRate", 0, "3F D0 00 00 00 00 00 00")
                          + record ("d_FlushRateSync", 0, "3F D8 00 00 00 00 00 00")
                          + record ("d_LowMidCrossoverFreq", 2, "00 00 00 00 00 00 00 00")
                          + record ("d_MidHighCrossoverFreq", 1, "3F F0 00 00 00 00 00 00");
    // Checked before the parser runs, so a mistake in the hand-built expectation shows up
    // separately from a parser fault.
    ASSERT_EQ (expected.size(), 388u);

    Parser parser;
    for (const auto& entry : entries)
        parser.PutDouble (entry.identifier, entry.value);

    ASSERT_EQ (parser.ComputeChunkSize(), 388);
    ChunkBuffer chunk (388);
    EXPECT_EQ (parser.GetChunkData (chunk.get()), AAX_SUCCESS);
    // 388 data bytes giving 444 holds only when the header takes 56 bytes.
    EXPECT_EQ (kAAX_PlugInChunkHeaderSize + static_cast<std::size_t> (chunk.get()->fSize), 444u);
    EXPECT_EQ (chunk.dataArea(), expected);

    Parser reader;
    // Reads back the very chunk just written, so every identifier put must be found with its value
    // unchanged.
    reader.ReadChunk (chunk.get());
    for (const auto& entry : entries)
    {
        double value = -1.0;
        EXPECT_TRUE (reader.FetchDouble (entry.identifier, &value)) << entry.identifier;
        EXPECT_EQ (value, entry.value) << entry.identifier;
    }
}

TEST (AAXChunkParser, RecordsArePaddedToMultiplesOfFour)
{
    struct Case
    {
        const char* identifier;
        bool isDouble;
        double value;
        Bytes expected;
    };
    // Name plus NUL is padded to a multiple of four while the value follows unpadded: 8 bytes for
    // doubles, 4 for int32s; the 0x01020304 case shows the int32 written most significant byte
    // first.
    const Case cases[] = {
        { "", true, 1.0, hex ("64 5F 00 00 3F F0 00 00 00 00 00 00") },
        { "F", true, -2.0, hex ("64 5F 46 00 C0 00 00 00 00 00 00 00") },
        { "Fl", true, 0.0, hex ("64 5F 46 6C 00 00 00 00 00 00 00 00 00 00 00 00") },
        { "Flush", true, 0.5, hex ("64 5F 46 6C 75 73 68 00 3F E0 00 00 00 00 00 00") },
        { "Flushy", true, 0.5, hex ("64 5F 46 6C 75 73 68 79 00 00 00 00 3F E0 00 00 00 00 00 00") },
        { "Flush", false, -2, hex ("6C 5F 46 6C 75 73 68 00 FF FF FF FE") },
        { "Fl", false, 0x01020304, hex ("6C 5F 46 6C 00 00 00 00 01 02 03 04") },
        { "", false, 1, hex ("6C 5F 00 00 00 00 00 01") },
    };

    for (const auto& c : cases)
    {
        Parser parser;
        if (c.isDouble)
            parser.PutDouble (c.identifier, c.value);
        else
            parser.PutInt32 (c.identifier, static_cast<std::int32_t> (c.value));

        // The identifier is printed between quotes so the empty-identifier case is visible in a
        // failure message.
        EXPECT_EQ (written (parser), kMarker + c.expected) << '"' << c.identifier << '"';
    }
}

TEST (AAXChunkParser, StringRecords)
{
    struct Case
    {
        const char* text;
        Bytes expected;
        std::size_t recordsRead; // the padding after a string reads as an empty record
    };
    // "abc" plus its NUL fills 4 bytes exactly; "abcd" plus NUL needs 3 padding bytes, and the
    // empty string's NUL takes 3 padding bytes as well, and in both cases the reader takes that
    // padding as a further record.
    const Case cases[] = {
        { "abc", hex ("72 5F 4E 00 61 62 63 00"), 1 },
        { "abcd", hex ("72 5F 4E 00 61 62 63 64 00 00 00 00"), 2 },
        { "", hex ("72 5F 4E 00 00 00 00 00"), 2 },
    };

    for (const auto& c : cases)
    {
        Parser parser;
        parser.PutString ("N", AAX_CString (c.text));
        const auto data = written (parser);
        EXPECT_EQ (data, kMarker + c.expected) << c.text;

        auto reader = reading (data);
        EXPECT_EQ (reader.GetEntries().size(), c.recordsRead) << c.text;
        // Starts from a different value so a fetch that reported success without writing would
        // fail the text comparison.
        AAX_CString value ("old");
        EXPECT_TRUE (reader.FetchString ("N", &value)) << c.text;
        EXPECT_STREQ (value.Get(), c.text);
    }
}

TEST (AAXChunkParser, ForeignRecordsAreReadButRestoreNothing)
{
    // Records with f_ and s_ tags and one with an unknown x_ tag surround a double record, to show
    // each is parsed and placed in order even though only the double can be fetched here.
    const auto data = kMarker + record ("f_Gain", 1, "3F 00 00 00") + record ("s_Mode", 1, "00 03 00 00")
                      + record ("x_Other", 0, "") + record ("d_FlushDepth", 3, "3F E0 00 00 00 00 00 00");
    auto parser = reading (data);

    const auto& entries = parser.GetEntries();
    ASSERT_EQ (entries.size(), 4u);
    const std::int32_t types[] = { Parser::eFloatType, Parser::eInt16Type, Parser::eUnknownType, Parser::eDoubleType };
    const char* identifiers[] = { "Gain", "Mode", "Other", "FlushDepth" };
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ (entries[i].mDataType, types[i]) << i;
        EXPECT_STREQ (entries[i].mIdentifier.Get(), identifiers[i]) << i;
    }

    double d = -1.0;
    std::int32_t i = -1;
    AAX_CString s ("old");
    // A fetch whose requested type does not match the stored type fails and leaves the output
    // untouched, which the checks below confirm.
    EXPECT_FALSE (parser.FetchDouble ("Gain", &d));
    EXPECT_FALSE (parser.FetchInt32 ("Mode", &i));
    EXPECT_FALSE (parser.FetchString ("Other", &s));
    EXPECT_EQ (d, -1.0);
    EXPECT_EQ (i, -1);
    EXPECT_STREQ (s.Get(), "old");
    EXPECT_TRUE (parser.FetchDouble ("FlushDepth", &d));
    EXPECT_EQ (d, 0.5);

    // Written back, the record without a known type is left out.
    const auto rewritten = kMarker + record ("f_Gain", 1, "3F 00 00 00") + record ("s_Mode", 1, "00 03 00 00")
                           + record ("d_FlushDepth", 3, "3F E0 00 00 00 00 00 00");
    // The float and int16 records are written back as read, but the unknown-type record is
    // dropped, so the output is 12 bytes shorter than the input.
    EXPECT_EQ (written (parser), rewritten);
}

TEST (AAXChunkParser, SearchWrapsForRecordsInAnotherOrder)
{
    Parser writer;
    writer.PutDouble ("A", 1.0);
    writer.PutInt32 ("B", 2);
    writer.PutDouble ("C", 3.0);
    auto parser = reading (written (writer));

    struct Fetch
    {
        const char* identifier;
        bool asDouble;
        bool found;
        double value;
    };
    // The order jumps back and forth, repeats entries and mixes misses between hits, so a search
    // that starts where the last one stopped must wrap to find earlier records; "c" shows matching
    // is case-sensitive, and asking for B as a double fails because B holds an int32.
    const Fetch fetches[] = {
        { "C", true, true, 3.0 },  { "A", true, true, 1.0 },    { "B", false, true, 2.0 }, { "B", true, false, 0.0 },
        { "C", true, true, 3.0 },  { "C", true, true, 3.0 },    { "D", true, false, 0.0 }, { "A", true, true, 1.0 },
        { "c", true, false, 0.0 }, { nullptr, true, false, 0 }, { "B", false, true, 2.0 }, { "A", true, true, 1.0 },
        { "B", false, true, 2.0 },
    };

    for (const auto& f : fetches)
    {
        const std::string name = f.identifier != nullptr ? f.identifier : "(null)";
        if (f.asDouble)
        {
            double value = -1.0;
            EXPECT_EQ (parser.FetchDouble (f.identifier, &value), f.found) << name;
            // On a miss the output must keep its starting value of -1.
            EXPECT_EQ (value, f.found ? f.value : -1.0) << name;
        }
        else
        {
            std::int32_t value = -1;
            EXPECT_EQ (parser.FetchInt32 (f.identifier, &value), f.found) << name;
            EXPECT_EQ (value, f.found ? static_cast<std::int32_t> (f.value) : -1) << name;
        }
    }
}

TEST (AAXChunkParser, NullIdentifierIsTheEmptyOne)
{
    Parser writer;
    // A null identifier is written as the empty one, so it can be fetched back by either nullptr
    // or "".
    writer.PutInt32 (nullptr, 5);
    auto parser = reading (written (writer));

    std::int32_t value = 0;
    EXPECT_TRUE (parser.FetchInt32 (nullptr, &value));
    EXPECT_EQ (value, 5);
    EXPECT_TRUE (parser.FetchInt32 ("", &value));
}

TEST (AAXChunkParser, ValuesSurviveTheRoundTrip)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    Parser writer;
    writer.PutDouble ("Small", 1e-300);
    writer.PutDouble ("Negative", -1234.5625);
    writer.PutDouble ("NegativeZero", -0.0);
    writer.PutDouble ("NaN", nan);
    writer.PutInt32 ("Min", INT_MIN);
    writer.PutInt32 ("Max", INT_MAX);
    writer.PutString ("Name", AAX_CString ("Zelk preset \xC3\xA9"));
    auto parser = reading (written (writer));

    double d = 0.0;
    std::int32_t i = 0;
    AAX_CString s;
    EXPECT_TRUE (parser.FetchDouble ("Small", &d));
    EXPECT_EQ (d, 1e-300);
    EXPECT_TRUE (parser.FetchDouble ("Negative", &d));
    EXPECT_EQ (d, -1234.5625);
    EXPECT_TRUE (parser.FetchDouble ("NegativeZero", &d));
    // Equality cannot tell negative zero from zero, so the sign bit is checked separately.
    EXPECT_TRUE (d == 0.0 && std::signbit (d));
    EXPECT_TRUE (parser.FetchDouble ("NaN", &d));
    // NaN never equals itself, so only its NaN-ness is checked.
    EXPECT_TRUE (std::isnan (d));
    EXPECT_TRUE (parser.FetchInt32 ("Min", &i));
    EXPECT_EQ (i, INT_MIN);
    EXPECT_TRUE (parser.FetchInt32 ("Max", &i));
    EXPECT_EQ (i, INT_MAX);
    EXPECT_TRUE (parser.FetchString ("Name", &s));
    // The name contains bytes above 0x7F, which must come back unchanged.
    EXPECT_STREQ (s.Get(), "Zelk preset \xC3\xA9");
}

// The data area ends where the size field says, even when the bytes go on: the
// records before the one it cuts stay.
TEST (AAXChunkParser, SizeFieldThatCutsARecordShort)
{
    const auto full = kMarker + record ("d_FlushDepth", 3, "3F E0 00 00 00 00 00 00")
                      + record ("d_FlushGain", 0, "3F F0 00 00 00 00 00 00") + record ("r_Preset", 3, "61 62 63 00");
    // Records start at 4, 28 and 48 and end at 28, 48 and 64, so any size from 48 to 63 keeps two
    // records, 28 to 47 keeps one, and below 28 keeps none.
    ASSERT_EQ (full.size(), 64u);

    struct Case
    {
        std::int32_t size;
        std::size_t records;
    };
    const Case cases[] = {
        { 64, 3 }, { 63, 2 }, { 61, 2 }, { 60, 2 }, { 53, 2 }, { 48, 2 }, { 47, 1 }, { 40, 1 },
        { 34, 1 }, { 28, 1 }, { 27, 0 }, { 16, 0 }, { 6, 0 },  { 5, 0 },  { 4, 0 },  { 0, 0 },
    };

    for (const auto& c : cases)
    {
        // Allocated to the cut size, so nothing past it can be read unnoticed.
        const Bytes data (full.begin(), full.begin() + c.size);
        // holding() sets fSize to the cut length, so the size field and the allocation agree here.
        auto chunk = ChunkBuffer::holding (data);
        Parser parser;
        parser.ReadChunk (chunk.get());
        EXPECT_EQ (parser.GetEntries().size(), c.records) << "size " << c.size;

        double value = 0.0;
        // FlushDepth is the first record, so it is found exactly when at least one record
        // survives.
        EXPECT_EQ (parser.FetchDouble ("FlushDepth", &value), c.records >= 1) << "size " << c.size;
    }
}

TEST (AAXChunkParser, NamesOfMoreThan255BytesEndTheReading)
{
    struct Case
    {
        std::size_t identifierLength; // the name adds the two tag characters
        std::size_t records;
    };
    // The two tag characters are added on top, so 253 gives a 255-byte name that is read, and 254
    // gives 256 bytes and stops the reading before any record is kept.
    const Case cases[] = { { 253, 1 }, { 254, 0 }, { 400, 0 } };

    for (const auto& c : cases)
    {
        const std::string name = "d_" + std::string (c.identifierLength, 'n');
        // Pads name plus NUL up to a multiple of four, e.g. 255 + 1 = 256 needs none and 258 + 1 =
        // 259 needs 1.
        const auto padding = (4 - (name.size() + 1) % 4) % 4;
        const auto data = kMarker + record (name, padding, "3F F0 00 00 00 00 00 00");
        EXPECT_EQ (reading (data).GetEntries().size(), c.records) << c.identifierLength;
    }
}

TEST (AAXChunkParser, ChunksWithoutTheMarkerOrDataGiveNoRecords)
{
    const auto depth = record ("d_FlushDepth", 3, "3F E0 00 00 00 00 00 00");
    struct Case
    {
        const char* what;
        Bytes data;
        std::int32_t sizeField;
    };
    // Each case makes the reading stop before any record: only the marker, a marker with its last
    // byte changed, a negative size, a size too small for the marker, and no bytes at all.
    const Case cases[] = {
        { "marker only", kMarker, 4 },
        { "wrong marker", hex ("01 01 01 02") + depth, 28 },
        { "negative size", kMarker + depth, -28 },
        { "size of three", kMarker + depth, 3 },
        { "no data", Bytes(), 0 },
    };

    for (const auto& c : cases)
    {
        auto chunk = ChunkBuffer::holding (c.data, c.sizeField, 3);
        Parser parser;
        // An entry put before reading shows that ReadChunk discards earlier entries even when it
        // then finds nothing.
        parser.PutDouble ("Stale", 1.0);
        parser.ReadChunk (chunk.get());
        EXPECT_TRUE (parser.GetEntries().empty()) << c.what;
        // The version is taken from the chunk even when its data area is refused.
        EXPECT_EQ (parser.GetChunkVersion(), 3) << c.what;
    }
}

// Parsing keeps about 27 bytes per byte of the chunk: a chunk larger than any
// a plug-in writes is refused whole before anything is kept.
TEST (AAXChunkParser, DataAreasBeyondTheLimitGiveNoRecords)
{
    const auto depth = record ("d_FlushDepth", 3, "3F E0 00 00 00 00 00 00");
    const auto limit = static_cast<std::size_t> (Parser::kMaxChunkDataSize);
    Bytes data = kMarker;
    // Four-byte unknown-type records fill the area so that the double record at the end brings it
    // to exactly the limit, which the assertion below confirms.
    while (data.size() < limit - depth.size())
        data.insert (data.end(), { 'x', 0, 0, 0 });
    data.insert (data.end(), depth.begin(), depth.end());
    ASSERT_EQ (data.size(), limit);

    auto atTheLimit = reading (data);
    double value = 0.0;
    EXPECT_TRUE (atTheLimit.FetchDouble ("FlushDepth", &value));
    EXPECT_EQ (value, 0.5);

    // One more four-byte record goes past the limit, and then even the valid FlushDepth record is
    // not kept.
    const auto beyond = reading (data + Bytes { 'x', 0, 0, 0 });
    EXPECT_TRUE (beyond.GetEntries().empty());
}

TEST (AAXChunkParser, AnyVersionIsAcceptedAndKeptUntilReset)
{
    const auto data = kMarker + record ("l_Mode", 1, "00 00 00 07");
    // The extremes of int32 and -1 check that no version value is treated as special on reading.
    for (std::int32_t version : { -1, 0, 7, INT_MIN, INT_MAX })
    {
        auto chunk = ChunkBuffer::holding (data, static_cast<std::int32_t> (data.size()), version);
        Parser parser;
        // A parser that has read nothing reports -1 as its version.
        EXPECT_EQ (parser.GetChunkVersion(), -1);
        parser.ReadChunk (chunk.get());
        EXPECT_EQ (parser.GetChunkVersion(), version);
        std::int32_t mode = 0;
        EXPECT_TRUE (parser.FetchInt32 ("Mode", &mode));
        EXPECT_EQ (mode, 7);

        parser.Reset();
        EXPECT_EQ (parser.GetChunkVersion(), -1);
        EXPECT_TRUE (parser.GetEntries().empty());
    }
}

TEST (AAXChunkParser, NullChunksAreRefused)
{
    Parser parser;
    parser.PutDouble ("FlushDepth", 0.5);
    // Writing to a null chunk reports an error instead of succeeding.
    EXPECT_EQ (parser.GetChunkData (nullptr), AAX_ERROR_CHUNK_WRITE);

    // Reading a null chunk still clears the entry put above.
    parser.ReadChunk (nullptr);
    EXPECT_TRUE (parser.GetEntries().empty());
}
} // namespace
