#pragma once

// Objects and calls as a host built by another compiler sees them: a string
// and a MIDI node made as plain C structures whose first member points at a
// hand-written table of function pointers, and calls into the module's
// objects through slot numbers counted by hand. Nothing here relies on the layout that this
// build's compiler gives a class with virtual functions, so a module whose
// tables differ from the platform's C++ ABI shows it.
//
// The tables follow the platform's C++ ABI. On Windows (Microsoft's ABI, the
// one AAX hosts are built with) a virtual destructor takes one slot, a
// deleting destructor with a flags argument (bit 0: free the memory). On
// Linux (the Itanium ABI) it takes two: the complete-object destructor, then
// the deleting destructor, and the table is preceded by the offset to the top
// of the object and the type's information. Every other operation follows in
// the order of the interface, `this` as the first argument.

#include <cstdint>
#include <string>
#include <vector>

namespace aaxtest
{
#if defined(_WIN32)
constexpr int destructorSlots = 1;
#else
constexpr int destructorSlots = 2;
#endif

struct HandWrittenString;

// AAX_IString's table, in its fixed order.
struct HandWrittenStringTable
{
#if defined(_WIN32)
    void* (*deletingDestructor) (HandWrittenString* self, unsigned int flags);
#else
    void (*completeDestructor) (HandWrittenString* self);
    void (*deletingDestructor) (HandWrittenString* self);
#endif
    std::uint32_t (*length) (const HandWrittenString* self);
    std::uint32_t (*maxLength) (const HandWrittenString* self);
    const char* (*get) (const HandWrittenString* self);
    void (*set) (HandWrittenString* self, const char* text);
    HandWrittenString* (*assignText) (HandWrittenString* self, const char* text);
    // The other string may be any object with this table's layout.
    HandWrittenString* (*assignString) (HandWrittenString* self, const HandWrittenString* other);
};

static_assert (sizeof (HandWrittenStringTable) == (destructorSlots + 6) * sizeof (void*),
               "one pointer per slot, nothing else");

// A host's string: the table, the text, and the operations the module called
// on it (with their text where they have one), in order.
struct HandWrittenString
{
    const HandWrittenStringTable* table;
    char text[256];
    char calls[16][300];
    int numCalls;
};

// A fresh string holding `initial`, with no calls yet.
void initHandWrittenString (HandWrittenString& string, const char* initial = "");
std::vector<std::string> callsOn (const HandWrittenString& string);

// What the host hands to the module where it asks for one of its interfaces.
template <class Interface, class HandWritten>
Interface* asInterface (HandWritten& object)
{
    return reinterpret_cast<Interface*> (&object);
}

struct HandWrittenMIDINode;

// AAX_IMIDINode's table, in its fixed order. The packet and the buffer are
// kept as plain addresses: the node only records what it was handed.
struct HandWrittenMIDINodeTable
{
#if defined(_WIN32)
    void* (*deletingDestructor) (HandWrittenMIDINode* self, unsigned int flags);
#else
    void (*completeDestructor) (HandWrittenMIDINode* self);
    void (*deletingDestructor) (HandWrittenMIDINode* self);
#endif
    void* (*getNodeBuffer) (HandWrittenMIDINode* self);
    std::int32_t (*postMIDIPacket) (HandWrittenMIDINode* self, const void* packet);
};

static_assert (sizeof (HandWrittenMIDINodeTable) == (destructorSlots + 2) * sizeof (void*),
               "one pointer per slot, nothing else");

// A host's MIDI node: the table, the stream it hands out (a size and a
// pointer, as AAX_CMidiStream), the packet last posted to it, and the
// operations the module called on it, in order. A call to a slot past the
// table's end is recorded as "BeyondTheTable" rather than made into whatever
// follows the table in memory.
struct HandWrittenMIDINode
{
    const HandWrittenMIDINodeTable* table;
    struct
    {
        std::uint32_t size;
        void* packets;
    } stream;
    const void* postedPacket;
    char calls[8][32];
    int numCalls;
};

// A fresh node with an empty stream and no calls yet.
void initHandWrittenMIDINode (HandWrittenMIDINode& node);
std::vector<std::string> callsOn (const HandWrittenMIDINode& node);

// Reads any object laid out like AAX_IString (the module's own strings
// included) through the hand-written table.
std::uint32_t lengthOf (const void* string);
std::uint32_t maxLengthOf (const void* string);
std::string textOf (const void* string);
// Writes into any such object through the hand-written table; the
// assignments return what the object's slot returned.
void setTextOf (void* string, const char* text);
const void* assignTextTo (void* string, const char* text);
const void* assignStringTo (void* string, const void* other);

// Deletes an object through its destructor slot as a host deletes it: on
// Windows the deleting destructor with flags 1, on Linux the deleting
// destructor.
void deleteThroughDestructorSlot (void* object);
// Destroys an object without freeing it: on Windows the deleting destructor
// with flags 0, on Linux the complete-object destructor.
void destroyThroughDestructorSlot (void* object);

// The function in a slot of an object's table. `slot` counts as the host's
// interface lists the operations, the destructor being slot 0; the later
// operations move on by the platform's number of destructor slots.
template <class Function>
Function slotOf (const void* object, int slot)
{
    using AnySlot = void (*)();
    const auto* table = *static_cast<const AnySlot* const*> (object);
    return reinterpret_cast<Function> (table[slot == 0 ? 0 : slot + destructorSlots - 1]);
}
} // namespace aaxtest
