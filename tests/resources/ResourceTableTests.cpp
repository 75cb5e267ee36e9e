// Every entry of the embedded resource table against the file it was made
// from: name, position, bytes, and the header of the picture or font.
#include "resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using zelk::test::readBigEndian16;
using zelk::test::readBigEndian32;
using zelk::test::ResourceKind;
using zelk::test::ResourceRow;
using zelk::test::resourceRows;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, and the
// byte test stops on that.
std::string readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

// Each instance takes one index from the Range below and checks the resourceRows() entry at that
// index against the generated lists, so the rows must be in the same order as those lists.
class ResourceEntry : public testing::TestWithParam<int>
{
protected:
    const ResourceRow& row() const { return resourceRows()[static_cast<size_t> (GetParam())]; }
};

TEST_P (ResourceEntry, SitsAtItsPlaceInBothLists)
{
    const auto index = GetParam();
    ASSERT_LT (index, BinaryData::namedResourceListSize);
    EXPECT_STREQ (BinaryData::namedResourceList[index], row().identifier);
    EXPECT_STREQ (BinaryData::originalFilenames[index], row().fileName);
}

TEST_P (ResourceEntry, HoldsTheFileBytesFollowedByTwoZeros)
{
    const auto file = readFile (std::string (ZELK_RESOURCES_DIR) + "/" + row().fileName);
    ASSERT_FALSE (file.empty()) << row().fileName;
    // The sizes must agree before the memcmp, because memcmp reads file.size() bytes from
    // row().data.
    ASSERT_EQ (row().size, static_cast<int> (file.size()));
    EXPECT_EQ (0, std::memcmp (row().data, file.data(), file.size()));
    // The embedded data holds two zero bytes after the file's own bytes. For a 100-byte file,
    // data[100] and data[101] must both be 0.
    EXPECT_EQ (0, row().data[row().size]);
    EXPECT_EQ (0, row().data[row().size + 1]);
}

TEST_P (ResourceEntry, IsFoundByItsIdentifier)
{
    // -1 is never a real size, so a lookup that leaves size untouched fails the next check.
    int size = -1;
    EXPECT_EQ (BinaryData::getNamedResource (row().identifier, size), row().data);
    EXPECT_EQ (size, row().size);
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (row().identifier), row().fileName);
}

TEST_P (ResourceEntry, HasTheExpectedHeader)
{
    const char* data = row().data;

    // Fonts are checked in this branch and then return; every other kind is checked as a PNG
    // below.
    if (row().kind == ResourceKind::openTypeFont)
    {
        // OpenType with CFF outlines starts with 'OTTO'; find OS/2 in the table directory.
        ASSERT_EQ (0, std::memcmp (data, "OTTO", 4));
        const int numTables = readBigEndian16 (data + 4);
        bool hasCff = false;
        int weightClass = -1;

        for (int i = 0; i < numTables; ++i)
        {
            // Table records follow the 12-byte header and take 16 bytes each, with the table's
            // offset at byte 8 of the record. For i = 2 the record starts at 12 + 32 = 44.
            const char* record = data + 12 + 16 * i;
            if (std::memcmp (record, "CFF ", 4) == 0)
                hasCff = true;
            if (std::memcmp (record, "OS/2", 4) == 0)
            {
                const auto offset = readBigEndian32 (record + 8);
                // Keeps the two-byte weight class at offset + 4 inside the data before it is read.
                ASSERT_LT (offset + 6, static_cast<std::uint32_t> (row().size));
                weightClass = readBigEndian16 (data + offset + 4);
            }
        }

        EXPECT_TRUE (hasCff);
        EXPECT_EQ (weightClass, 100);
        return;
    }

    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The signature (8), chunk length (4), chunk type (4), 13 IHDR bytes and CRC (4) add up to 33
    // bytes.
    ASSERT_GT (row().size, 33);
    ASSERT_EQ (0, std::memcmp (data, signature, sizeof (signature)));
    EXPECT_EQ (readBigEndian32 (data + 8), 13u);
    ASSERT_EQ (0, std::memcmp (data + 12, "IHDR", 4));
    EXPECT_EQ (readBigEndian32 (data + 16), static_cast<std::uint32_t> (row().width));
    EXPECT_EQ (readBigEndian32 (data + 20), static_cast<std::uint32_t> (row().height));
    EXPECT_EQ (data[24], 8) << "bit depth";
    // In PNG, colour type 2 is RGB without alpha and 6 is RGB with alpha.
    EXPECT_EQ (data[25], row().kind == ResourceKind::pngOpaque ? 2 : 6) << "colour type";
}

// Makes one instance per row, named by the row's identifier, so a failure names the resource.
INSTANTIATE_TEST_SUITE_P (Resources, ResourceEntry, testing::Range (0, static_cast<int> (resourceRows().size())),
                          [] (const testing::TestParamInfo<int>& p)
                          { return std::string (resourceRows()[static_cast<size_t> (p.param)].identifier); });

TEST (ResourceTable, ListsExactlyTheThirtySixResources)
{
    // Both counts are pinned, so adding or removing a resource means updating the row table and
    // this number.
    EXPECT_EQ (BinaryData::namedResourceListSize, 36);
    EXPECT_EQ (resourceRows().size(), 36u);
}

TEST (ResourceTable, EachIdentifierIsItsFileNameWithTheLastDotReplaced)
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        std::string expected = BinaryData::originalFilenames[i];
        // Only the last dot changes, so a.b.png becomes a.b_png. A file name without a dot fails
        // the assertion.
        const auto dot = expected.rfind ('.');
        ASSERT_NE (dot, std::string::npos) << expected;
        expected[dot] = '_';
        EXPECT_EQ (expected, BinaryData::namedResourceList[i]);
    }
}
} // namespace
