// The library's string as a host built by another compiler uses it: every
// operation reached through a hand-written table of the platform's C++ ABI
// (see HandWrittenTables.h), the destructor slot included.

#include "AAX_CString.h"
#include "HandWrittenTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace
{
using aaxtest::HandWrittenString;

struct SlotCase
{
    const char* operation;
    // Runs the operation on the string through the table and gives what the
    // host then reads back through the table.
    std::function<std::string (void* string)> run;
    const char* expected;
};

TEST (AAXStringTable, EveryOperationIsInItsSlot)
{
    const std::vector<SlotCase> cases {
        { "Length", [] (void* s) { return std::to_string (aaxtest::lengthOf (s)); }, "7" },
        { "MaxLength", [] (void* s) { return std::to_string (aaxtest::maxLengthOf (s)); }, "4294967294" },
        { "Get", [] (void* s) { return aaxtest::textOf (s); }, "library" },
        { "Set",
          [] (void* s)
          {
              aaxtest::setTextOf (s, "set text");
              return aaxtest::textOf (s);
          },
          "set text" },
        { "assignment from a text",
          [] (void* s) { return aaxtest::assignTextTo (s, "assigned") == s ? aaxtest::textOf (s) : "other object"; },
          "assigned" },
        { "assignment from another string",
          [] (void* s)
          {
              HandWrittenString host;
              aaxtest::initHandWrittenString (host, "host text");
              const void* result = aaxtest::assignStringTo (s, &host);
              // The library reads the other string through its Get slot.
              if (aaxtest::callsOn (host) != std::vector<std::string> { "Get()" })
                  return std::string ("other string used wrongly");
              return result == s ? aaxtest::textOf (s) : "other object";
          },
          "host text" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.operation);
        AAX_CString string ("library");
        EXPECT_EQ (c.run (&string), c.expected);
    }
}

// A string that counts its destructions and the frees of its memory.
struct CountedString : AAX_CString
{
    explicit CountedString (const char* text) : AAX_CString (text) {}
    using AAX_CString::operator=;
    ~CountedString() override { ++destroyed; }

    static void operator delete (void* memory)
    {
        ++freed;
        ::operator delete (memory);
    }

    static inline int destroyed = 0;
    static inline int freed = 0;
};

TEST (AAXStringTable, TheDestructorSlotDestroysTheStringAndFreesItWhenAsked)
{
    struct Case
    {
        const char* how;
        bool freeMemory;
        int freed;
    };
    for (const auto& c : { Case { "deleted, as a host deletes a string", true, 1 },
                           Case { "destroyed in place, its memory left alone", false, 0 } })
    {
        SCOPED_TRACE (c.how);
        CountedString::destroyed = CountedString::freed = 0;
        alignas (CountedString) unsigned char memory[sizeof (CountedString)];
        const char* text = "a text too long for the string's own small buffer";
        AAX_IString* string = c.freeMemory ? new CountedString (text) : new (memory) CountedString (text);

        if (c.freeMemory)
            aaxtest::deleteThroughDestructorSlot (string);
        else
            aaxtest::destroyThroughDestructorSlot (string);

        EXPECT_EQ (CountedString::destroyed, 1);
        EXPECT_EQ (CountedString::freed, c.freed);
    }
}
} // namespace
