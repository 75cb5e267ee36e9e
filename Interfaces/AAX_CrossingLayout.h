#pragma once

// How the tables of virtual functions of objects that cross between an AAX
// host and this module are laid out, and why.
//
// A host calls the module's objects, and the module the host's, through
// their tables of virtual functions, so both sides must give an operation the
// same slot. AAX hosts on Windows are built with Microsoft's compiler; this
// module is built there with MinGW, which follows GCC's C++ ABI. The two
// agree on everything these interfaces use except four things:
//
// - A virtual destructor takes one slot under Microsoft's ABI: a deleting
//   destructor with a flags argument (bit 0: free the memory after
//   destroying). GCC gives it two, the complete-object destructor and the
//   deleting destructor, and every later operation moves on by one. The
//   interfaces below that have a virtual destructor get, in GCC builds for
//   Windows, a single first slot that behaves as Microsoft's deleting
//   destructor, and their real virtual destructor after their last
//   operation, where its two slots are beyond what a host calls. Other
//   builds keep the ordinary virtual destructor in front.
// - Microsoft's compiler groups overloads of one name and lays them out in
//   reverse order of declaration; GCC keeps the declaration order. Overloads
//   in these interfaces are declared in their slot order, so GCC's layout is
//   the host's; a Microsoft build of these headers would need them reversed.
// - Structures returned by value travel differently. No operation of a
//   crossing interface returns one: results are scalars, pointers or
//   references.
// - The C++ libraries differ. AAX_CString keeps its text in a std::string,
//   which this module's library lays out differently from a Microsoft-built
//   host's. A host therefore uses the module's strings (the names that
//   AAX_IParameter's Name and ShortenedName return, and the AAX_CString
//   arguments of its operations) only through AAX_IString's operations,
//   never through AAX_CString's own members.
//
// What crosses, and how each is laid out:
// - IACFUnknown and every interface derived from it (the AAX_IACF*
//   interfaces, the host's factory and definitions): no virtual destructor
//   and no overloads; objects die through Release. The effect classes
//   implement them as their first base, so the host sees exactly their
//   operations; what the classes add comes after.
// - AAX_IString: crosses both ways (the host's strings handed to the module
//   to fill or read, the module's strings read by the host). Destructor slot
//   as above.
// - AAX_IParameter, reached by the host through GetParameter, and
//   AAX_IParameterValue, the copy that the parameter's CloneValue hands to
//   its caller: destructor slot as above.
// - AAX_IMIDINode: the host's MIDI nodes, which the module's processing
//   calls and never deletes. Destructor slot as above.
// - Not crossing, and laid out by the compiler as it likes: CACFUnknown (the
//   host only ever holds the IACFUnknown of its inner unknown, whose first
//   three slots are the host's), the taper and display delegates (a
//   parameter takes only the module's own, checked by dynamic_cast), the
//   AAX_I* interfaces of the wrappers around host services and description
//   objects and of the packet handlers (the module's own classes, never
//   handed to a host) and the exception classes (the entry points stop every
//   exception).
//
// x64 Windows has one calling convention, so the slot taking `this` and the
// flags is an ordinary member function.

#if defined(_WIN32) && ! defined(_MSC_VER)
#define AAX_SINGLE_DESTRUCTOR_SLOT 1
#else
#define AAX_SINGLE_DESTRUCTOR_SLOT 0
#endif

#if AAX_SINGLE_DESTRUCTOR_SLOT

// The first declaration of a crossing interface: Microsoft's deleting
// destructor. Only a host calls it; it reaches the whole object through the
// virtual destructor that AAX_CROSSING_DESTRUCTOR_LAST declares. A host never
// deletes an array of module objects, so the flag for arrays never comes.
#define AAX_CROSSING_DESTRUCTOR_FIRST(Interface)                                                                       \
protected:                                                                                                             \
    virtual void* AAX_DeletingDestructor (unsigned int flags)                                                          \
    {                                                                                                                  \
        void* const self = this;                                                                                       \
        if ((flags & 1u) != 0)                                                                                         \
            delete this;                                                                                               \
        else                                                                                                           \
            this->~Interface();                                                                                        \
        return self;                                                                                                   \
    }                                                                                                                  \
                                                                                                                       \
public:

// After the interface's last operation: the destructor that deletes through
// the interface and that the first slot calls.
#define AAX_CROSSING_DESTRUCTOR_LAST(Interface)                                                                        \
public:                                                                                                                \
    virtual ~Interface() = default;

#else

#define AAX_CROSSING_DESTRUCTOR_FIRST(Interface)                                                                       \
public:                                                                                                                \
    virtual ~Interface() = default;

#define AAX_CROSSING_DESTRUCTOR_LAST(Interface)

#endif
