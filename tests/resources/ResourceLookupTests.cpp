// The two lookup functions of the resource table: getNamedResource selects
// by the name's hash alone, getNamedResourceOriginalFilename compares names
// exactly.
#include "resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace
{
using zelk::test::resourceNameHash;
using zelk::test::resourceRows;

// Searches the table linearly, comparing identifiers exactly, and returns nullptr when no row
// matches. The pointer it returns points into the static vector that resourceRows keeps, so it
// stays valid after the call.
const zelk::test::ResourceRow* findRow (const char* identifier)
{
    for (const auto& row : resourceRows())
        if (std::string (row.identifier) == identifier)
            return &row;
    return nullptr;
}

// To trace the hash for "abc": 'a' is 97, then 97 * 31 + 98 = 3105, then 3105 * 31 + 99 = 96354.
TEST (ResourceNameHash, MatchesTheKnownValues)
{
    EXPECT_EQ (resourceNameHash ("abc"), 96354u);
    EXPECT_EQ (resourceNameHash (""), 0u);
    // A byte above 127 counts as negative: 'r' * 31 - 85 == 'l' * 31 + 'e'.
    EXPECT_EQ (resourceNameHash ("r\xAB"
                                 "ft_png"),
               resourceNameHash ("left_png"));
}

// The set drops duplicates, so its size equals the list size only when no two identifiers share a
// hash. Since getNamedResource picks an entry by hash alone, two identifiers with the same hash
// could not be told apart by that lookup.
TEST (ResourceNameHash, IsDifferentForEveryIdentifier)
{
    std::set<std::uint32_t> hashes;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        hashes.insert (resourceNameHash (BinaryData::namedResourceList[i]));
    EXPECT_EQ (hashes.size(), static_cast<size_t> (BinaryData::namedResourceListSize));
}

struct NamedResourceCase
{
    const char* description;
    const char* name;
    const char* expectedIdentifier; // nullptr: no resource
};

void PrintTo (const NamedResourceCase& c, std::ostream* os) { *os << c.description; }

class GetNamedResource : public testing::TestWithParam<NamedResourceCase>
{
};

TEST_P (GetNamedResource, ReturnsTheEntryOrNullWithSizeZero)
{
    const auto& c = GetParam();
    // Size starts nonzero so that the miss branch proves the function writes 0 into it rather than
    // leaving it untouched.
    int size = 12345;
    const char* data = BinaryData::getNamedResource (c.name, size);

    if (c.expectedIdentifier == nullptr)
    {
        EXPECT_EQ (data, nullptr);
        EXPECT_EQ (size, 0);
        return;
    }

    // ASSERT_NE stops the test here if the expected identifier is missing from the table, before
    // row is dereferenced.
    const auto* row = findRow (c.expectedIdentifier);
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (data, row->data);
    EXPECT_EQ (size, row->size);
}

// Names that differ from an identifier only in case, separator or length must miss. Only the two
// same-hash cases at the end hit while using a name that is not the identifier.
const NamedResourceCase namedResourceCases[] = {
    { "Identifier", "zelk_BG_png", "zelk_BG_png" },
    { "FontIdentifier", "basic_sans_serif_7_ttf", "basic_sans_serif_7_ttf" },
    { "NullName", nullptr, nullptr },
    { "EmptyName", "", nullptr },
    { "FileNameInsteadOfIdentifier", "zelk_BG.png", nullptr },
    { "UpperCase", "ZELK_BG_PNG", nullptr },
    { "LowerCase", "zelk_bg_png", nullptr },
    { "Abc", "abc", nullptr },
    { "TruncatedIdentifier", "zelk_BG_pn", nullptr },
    // Selection is by hash alone: a different name with an identifier's hash
    // yields that identifier's resource ('C' * 31 + '(' == 'B' * 31 + 'G').
    { "SameHashAsBackground", "zelk_C(_png", "zelk_BG_png" },
    { "SameHashWithHighByte",
      "r\xAB"
      "ft_png",
      "left_png" },
};

INSTANTIATE_TEST_SUITE_P (Resources, GetNamedResource, testing::ValuesIn (namedResourceCases),
                          [] (const testing::TestParamInfo<NamedResourceCase>& p)
                          { return std::string (p.param.description); });

TEST (ResourceLookup, BackgroundStartsWithThePngSignature)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource ("zelk_BG_png", size);
    ASSERT_EQ (data, BinaryData::zelk_BG_png);
    EXPECT_EQ (size, BinaryData::zelk_BG_pngSize);
    // Bytes 1 to 3 of every PNG file are the ASCII letters PNG. This check shows the pointer
    // reaches real picture data, not just that it matches the table constant.
    EXPECT_EQ (std::string (data + 1, 3), "PNG");
}

struct OriginalFilenameCase
{
    const char* description;
    const char* name;
    const char* expectedFileName; // nullptr: none
};

void PrintTo (const OriginalFilenameCase& c, std::ostream* os) { *os << c.description; }

class GetNamedResourceOriginalFilename : public testing::TestWithParam<OriginalFilenameCase>
{
};

TEST_P (GetNamedResourceOriginalFilename, ComparesNamesExactly)
{
    const auto& c = GetParam();
    const char* fileName = BinaryData::getNamedResourceOriginalFilename (c.name);

    if (c.expectedFileName == nullptr)
        EXPECT_EQ (fileName, nullptr);
    else
        EXPECT_STREQ (fileName, c.expectedFileName);
}

// Unlike getNamedResource, this lookup must reject a name whose hash matches an identifier.
// FirstEntry and LastEntry are the first and last rows of resourceRows.
const OriginalFilenameCase originalFilenameCases[] = {
    { "Font", "basic_sans_serif_7_ttf", "basic_sans_serif_7.ttf" },
    { "FirstEntry", "zelkVU_4216x232x60_png", "zelkVU_4216x232x60.png" },
    { "LastEntry", "knob_tone_277x277px_png", "knob_tone_277x277px.png" },
    { "OtherLetterCase", "Basic_Sans_Serif_7_TTF", nullptr },
    { "FileNameInsteadOfIdentifier", "basic_sans_serif_7.ttf", nullptr },
    { "EmptyName", "", nullptr },
    { "SameHashAsAnIdentifier", "zelk_C(_png", nullptr },
    { "NullName", nullptr, nullptr },
};

INSTANTIATE_TEST_SUITE_P (Resources, GetNamedResourceOriginalFilename, testing::ValuesIn (originalFilenameCases),
                          [] (const testing::TestParamInfo<OriginalFilenameCase>& p)
                          { return std::string (p.param.description); });
} // namespace
