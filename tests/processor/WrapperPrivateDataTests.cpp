// The check of the VST3 wrapper's private data against what JUCE writes and
// reads: everything ValueTree::writeToStream produces passes, and anything on
// which ValueTree::readFromStream would read past the data, allocate by an
// untrusted count or assert fails.
#include "WrapperPrivateData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Serializes a tree exactly as the JUCE framework does, which is the form isReadable must accept.
juce::MemoryBlock written (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

bool isReadable (const juce::MemoryBlock& block)
{
    return WrapperPrivateData::isReadable (block.getData(), block.getSize());
}

TEST (WrapperPrivateData, WhatJuceWritesIsReadable)
{
    // A tree of the type and property named here must pass.
    juce::ValueTree bypass ("JUCEPrivateData");
    bypass.setProperty ("Bypass", false, nullptr);
    EXPECT_TRUE (isReadable (written (bypass)));

    // One property of each var kind writeToStream handles, plus nested children, so the check
    // walks every value form set here.
    juce::ValueTree everyKind ("Root");
    everyKind.setProperty ("void", juce::var(), nullptr);
    everyKind.setProperty ("undefined", juce::var::undefined(), nullptr);
    everyKind.setProperty ("int", -7, nullptr);
    everyKind.setProperty ("int64", -((juce::int64) 1 << 40), nullptr);
    everyKind.setProperty ("double", -0.5, nullptr);
    everyKind.setProperty ("empty", juce::String(), nullptr);
    everyKind.setProperty ("text", juce::String::fromUTF8 ("Z\xc3\xa9lk \xf0\x9f\x8e\xb5"), nullptr);
    everyKind.setProperty ("binary", juce::MemoryBlock ("\0\1\2\3", 4), nullptr);
    // The array holds a number, an empty nested array and a string, so nesting inside a value is
    // exercised too.
    everyKind.setProperty ("array", juce::Array<juce::var> { 1, juce::Array<juce::var> {}, "x" }, nullptr);
    auto child = juce::ValueTree ("Child", { { "a", 1 } });
    child.appendChild (juce::ValueTree ("Grandchild"), nullptr);
    everyKind.appendChild (child, nullptr);
    everyKind.appendChild (juce::ValueTree ("Second"), nullptr);
    EXPECT_TRUE (isReadable (written (everyKind)));

    // Trees nested as deep as the check allows.
    juce::ValueTree nested ("Level");
    auto innermost = nested;
    // The loop adds maxDepth levels below the root, which is the deepest nesting the check
    // accepts. NestingBeyondTheLimitIsRefused adds one level more.
    for (int level = 1; level <= WrapperPrivateData::maxDepth; ++level)
    {
        juce::ValueTree next ("Level");
        innermost.appendChild (next, nullptr);
        innermost = next;
    }
    EXPECT_TRUE (isReadable (written (nested)));
}

struct Refused
{
    const char* label;
    std::vector<int> bytes;
};

void PrintTo (const Refused& c, std::ostream* os) { *os << c.label; }

class WrapperPrivateDataRefuses : public testing::TestWithParam<Refused>
{
};

// Each int in the row contributes one byte to the block, so the rows can be written as small
// numbers and characters.
TEST_P (WrapperPrivateDataRefuses, TheBlock)
{
    juce::MemoryBlock block;
    for (const auto b : GetParam().bytes)
        block.append (&b, 1);
    // Every row must fail, whichever part of the layout it breaks.
    EXPECT_FALSE (isReadable (block));
}

// "T" with no properties and no children is the smallest tree: 54 00 00 00.
INSTANTIATE_TEST_SUITE_P (
    Cases, WrapperPrivateDataRefuses,
    testing::Values (Refused { "Empty", {} }, Refused { "TypeWithoutItsZero", { 'T' } },
                     Refused { "EmptyType", { 0, 0, 0 } }, Refused { "TypeNotUtf8", { 0xc3, 0x28, 0, 0, 0 } },
                     Refused { "BytesAfterTheTree", { 'T', 0, 0, 0, 0 } }, Refused { "NoChildCount", { 'T', 0, 0 } },
                     Refused { "CountOfFiveBytes", { 'T', 0, 5, 1, 0, 0, 0, 0, 0 } },
                     Refused { "CountCutShort", { 'T', 0, 0, 2, 1 } },
                     Refused { "NegativePropertyCount", { 'T', 0, 0x81, 1, 0 } },
                     Refused { "CountPastTheLargestInt", { 'T', 0, 0, 0x84, 0, 0, 0, 0x80 } },
                     Refused { "MorePropertiesThanBytes", { 'T', 0, 1, 9, 'p', 0, 0, 0 } },
                     Refused { "EmptyPropertyName", { 'T', 0, 1, 1, 0, 0, 0 } },
                     Refused { "ValueCutShort", { 'T', 0, 1, 1, 'p', 0, 1, 5, 1, 0, 0 } },
                     Refused { "NegativeValueSize", { 'T', 0, 1, 1, 'p', 0, 0x81, 1, 0 } },
                     Refused { "BinaryLargerThanTheRest", { 'T', 0, 1, 1, 'p', 0, 1, 9, 8, 1, 2, 0 } },
                     Refused { "StringWithoutItsZero", { 'T', 0, 1, 1, 'p', 0, 1, 3, 5, 'a', 'b', 0 } },
                     Refused { "StringWithAZeroInside", { 'T', 0, 1, 1, 'p', 0, 1, 4, 5, 'a', 0, 0, 0 } },
                     Refused { "StringNotUtf8", { 'T', 0, 1, 1, 'p', 0, 1, 3, 5, 0xf0, 0, 0 } },
                     Refused { "ArrayLongerThanTheRest", { 'T', 0, 1, 1, 'p', 0, 1, 3, 7, 1, 9, 0 } },
                     Refused { "MoreChildrenThanBytes", { 'T', 0, 0, 1, 9, 'C', 0, 0, 0 } },
                     Refused { "ChildWithEmptyType", { 'T', 0, 0, 1, 1, 0, 0, 0 } }),
    [] (const testing::TestParamInfo<Refused>& row) { return std::string (row.param.label); });

TEST (WrapperPrivateData, NestingBeyondTheLimitIsRefused)
{
    juce::ValueTree root ("Level");
    auto innermost = root;
    // One level more than the deepest accepted tree.
    for (int level = 1; level <= WrapperPrivateData::maxDepth + 1; ++level)
    {
        juce::ValueTree next ("Level");
        innermost.appendChild (next, nullptr);
        innermost = next;
    }
    EXPECT_FALSE (isReadable (written (root)));

    juce::var array;
    // maxDepth + 1 wrappings put the array nesting past the limit. Depth inside a property value
    // therefore counts against the same limit as child trees.
    for (int level = 0; level <= WrapperPrivateData::maxDepth; ++level)
        array = juce::Array<juce::var> { array };
    EXPECT_FALSE (isReadable (written (juce::ValueTree ("T", { { "a", array } }))));
}

// A null pointer is refused even with a nonzero size.
TEST (WrapperPrivateData, NullDataIsRefused) { EXPECT_FALSE (WrapperPrivateData::isReadable (nullptr, 4)); }
} // namespace
