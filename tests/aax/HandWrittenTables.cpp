/*
 * Builds the host-side function tables that HandWrittenTables.h describes, and fills each string
 * or MIDI node so that its first word points at one of them. Each slot function writes the
 * operation's name into the object's own calls array, and for strings its text as well, dropping
 * the entry once the array is full. Strings keep their text in a fixed 256-byte buffer. On Linux
 * each table sits inside a larger record that starts with an offset-to-top of 0 and a type_info,
 * and objects point past that header at the slots. The free functions at the end go the other way:
 * they read the table pointer from any object's first word and call through it, so they work on
 * the module's own strings too.
 */
#include "HandWrittenTables.h"

#include "AAX_IMIDINode.h"
#include "AAX_IString.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <typeinfo>

namespace aaxtest
{
namespace
{
// Calls past the sixteenth are dropped, snprintf cuts each entry to 299 characters plus its
// terminator, and a null text is recorded as "null".
void record (HandWrittenString* self, const char* operation, const char* text)
{
    if (self->numCalls >= 16)
        return;
    std::snprintf (self->calls[self->numCalls++], sizeof (self->calls[0]), "%s(%s)", operation,
                   text != nullptr ? text : "null");
}

// Text longer than 255 characters is cut to fit the buffer, and a null text stores the empty
// string.
void store (HandWrittenString* self, const char* text)
{
    std::snprintf (self->text, sizeof (self->text), "%s", text != nullptr ? text : "");
}

#if defined(_WIN32)
// Whatever the flags, this returns self without freeing anything; it records "1" for any non-zero
// flags and "0" otherwise.
void* deletingDestructor (HandWrittenString* self, unsigned int flags)
{
    // A host's string belongs to the host: the module never deletes one.
    record (self, "DeletingDestructor", flags != 0 ? "1" : "0");
    return self;
}
#else
void completeDestructor (HandWrittenString* self) { record (self, "CompleteDestructor", ""); }

void deletingDestructor (HandWrittenString* self) { record (self, "DeletingDestructor", ""); }
#endif

std::uint32_t length (const HandWrittenString* self)
{
    record (const_cast<HandWrittenString*> (self), "Length", "");
    return static_cast<std::uint32_t> (std::strlen (self->text));
}

std::uint32_t maxLength (const HandWrittenString* self)
{
    record (const_cast<HandWrittenString*> (self), "MaxLength", "");
    // Always 255, since one byte of the 256-byte buffer is kept for the terminator.
    return sizeof (self->text) - 1;
}

const char* get (const HandWrittenString* self)
{
    record (const_cast<HandWrittenString*> (self), "Get", "");
    return self->text;
}

void set (HandWrittenString* self, const char* text)
{
    record (self, "Set", text);
    store (self, text);
}

HandWrittenString* assignText (HandWrittenString* self, const char* text)
{
    record (self, "AssignText", text);
    store (self, text);
    return self;
}

HandWrittenString* assignString (HandWrittenString* self, const HandWrittenString* other)
{
    // The other string's text is read through its own table before anything is stored, so it may
    // be one of the module's strings. Assigning a string to itself keeps its text, and a host
    // string used as the source also records a Get.
    const auto text = textOf (other);
    record (self, "AssignString", text.c_str());
    store (self, text.c_str());
    return self;
}

#if defined(_WIN32)
const HandWrittenStringTable stringTable {
    deletingDestructor, length, maxLength, get, set, assignText, assignString,
};
#else
// The Itanium ABI puts the offset to the top of the object and its type's
// information in front of the slots. The type named is a class derived from
// AAX_IString, so checks of the dynamic type (the sanitizer build makes them
// on every call) take the host's string for a string.
struct HandWrittenStringType : AAX_IString
{
    using AAX_IString::operator=;
};

// Gives the Itanium layout: the header, then the slots. The objects' table pointer is aimed at the
// slots member, where the ABI expects the first virtual function.
struct ItaniumStringTable
{
    std::ptrdiff_t offsetToTop;
    const std::type_info* type;
    HandWrittenStringTable slots;
};

const ItaniumStringTable itaniumStringTable {
    0,
    &typeid (HandWrittenStringType),
    { completeDestructor, deletingDestructor, length, maxLength, get, set, assignText, assignString },
};
// Refers into itaniumStringTable, so initHandWrittenString stores the address just past the
// header.
const HandWrittenStringTable& stringTable = itaniumStringTable.slots;
#endif

void record (HandWrittenMIDINode* self, const char* operation)
{
    // Entries are cut to 31 characters, and calls after the eighth are dropped.
    if (self->numCalls < 8)
        std::snprintf (self->calls[self->numCalls++], sizeof (self->calls[0]), "%s", operation);
}

#if defined(_WIN32)
void* deletingDestructor (HandWrittenMIDINode* self, unsigned int)
{
    // A host's node belongs to the host: the module never deletes one.
    record (self, "DeletingDestructor");
    return self;
}
#else
void completeDestructor (HandWrittenMIDINode* self) { record (self, "CompleteDestructor"); }

void deletingDestructor (HandWrittenMIDINode* self) { record (self, "DeletingDestructor"); }
#endif

void* getNodeBuffer (HandWrittenMIDINode* self)
{
    record (self, "GetNodeBuffer");
    // Hands out the node's own stream, so anything the module writes there stays inside the node
    // for the test to read.
    return &self->stream;
}

std::int32_t postMIDIPacket (HandWrittenMIDINode* self, const void* packet)
{
    record (self, "PostMIDIPacket");
    // Keeps only the address; the packet's contents are not copied. It reports success with 0.
    self->postedPacket = packet;
    return 0;
}

// Fills the guard slots. A module calling one or two slots past the host's table reaches this
// function and the call is recorded, instead of running whatever lies next in memory.
void* beyondTheTable (HandWrittenMIDINode* self)
{
    record (self, "BeyondTheTable");
    return nullptr;
}

// The host's slots, then two that a host's table does not have.
struct GuardedMIDINodeTable
{
    HandWrittenMIDINodeTable slots;
    void* (*beyond[2]) (HandWrittenMIDINode* self);
};

// The guards must start right where the host's slots end, with no padding, or a call one slot past
// the end would miss them.
static_assert (offsetof (GuardedMIDINodeTable, beyond) == sizeof (HandWrittenMIDINodeTable),
               "the guard slots follow the host's");

#if defined(_WIN32)
const GuardedMIDINodeTable midiNodeTable {
    { deletingDestructor, getNodeBuffer, postMIDIPacket },
    { beyondTheTable, beyondTheTable },
};
#else
// Named as a class derived from AAX_IMIDINode, as the string's type is above.
struct HandWrittenMIDINodeType : AAX_IMIDINode
{
};

struct ItaniumMIDINodeTable
{
    std::ptrdiff_t offsetToTop;
    const std::type_info* type;
    GuardedMIDINodeTable guarded;
};

const ItaniumMIDINodeTable itaniumMIDINodeTable {
    0,
    &typeid (HandWrittenMIDINodeType),
    { { completeDestructor, deletingDestructor, getNodeBuffer, postMIDIPacket }, { beyondTheTable, beyondTheTable } },
};
const GuardedMIDINodeTable& midiNodeTable = itaniumMIDINodeTable.guarded;
#endif

// Reads the object's first word as a pointer to the table, so the object must keep its table
// pointer first.
const HandWrittenStringTable& tableOf (const void* string)
{
    return **static_cast<const HandWrittenStringTable* const*> (string);
}

// Drops const so that read-only and writing entry points share one path into the slots.
HandWrittenString* asHandWritten (const void* string)
{
    return const_cast<HandWrittenString*> (static_cast<const HandWrittenString*> (string));
}
} // namespace

void initHandWrittenString (HandWrittenString& string, const char* initial)
{
    // Zeroing clears numCalls and every recorded call before the table and the text are set.
    std::memset (&string, 0, sizeof (string));
    string.table = &stringTable;
    store (&string, initial);
}

std::vector<std::string> callsOn (const HandWrittenString& string)
{
    // Converts only the recorded rows, each a NUL-terminated char array, into strings in call
    // order.
    return { &string.calls[0], &string.calls[0] + string.numCalls };
}

void initHandWrittenMIDINode (HandWrittenMIDINode& node)
{
    std::memset (&node, 0, sizeof (node));
    // Points at the slots member, so the guard slots lie right after the host's slots, and on
    // Linux past the Itanium header.
    node.table = &midiNodeTable.slots;
}

std::vector<std::string> callsOn (const HandWrittenMIDINode& node)
{
    return { &node.calls[0], &node.calls[0] + node.numCalls };
}

std::uint32_t lengthOf (const void* string) { return tableOf (string).length (asHandWritten (string)); }

std::uint32_t maxLengthOf (const void* string) { return tableOf (string).maxLength (asHandWritten (string)); }

std::string textOf (const void* string)
{
    const char* text = tableOf (string).get (asHandWritten (string));
    // A null result from the get slot becomes "<null>", so the caller always receives a usable
    // std::string.
    return text != nullptr ? text : "<null>";
}

void setTextOf (void* string, const char* text) { tableOf (string).set (asHandWritten (string), text); }

const void* assignTextTo (void* string, const char* text)
{
    return tableOf (string).assignText (asHandWritten (string), text);
}

const void* assignStringTo (void* string, const void* other)
{
    return tableOf (string).assignString (asHandWritten (string), asHandWritten (other));
}

void deleteThroughDestructorSlot (void* object)
{
#if defined(_WIN32)
    // Flags 1 asks the deleting destructor to free the memory as well.
    tableOf (object).deletingDestructor (asHandWritten (object), 1u);
#else
    tableOf (object).deletingDestructor (asHandWritten (object));
#endif
}

void destroyThroughDestructorSlot (void* object)
{
#if defined(_WIN32)
    // Flags 0 asks the deleting destructor to destroy the object without freeing it.
    tableOf (object).deletingDestructor (asHandWritten (object), 0u);
#else
    tableOf (object).completeDestructor (asHandWritten (object));
#endif
}
} // namespace aaxtest
