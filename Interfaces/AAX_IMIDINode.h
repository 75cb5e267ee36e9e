#pragma once

// A MIDI node of the algorithm context: the packets that reached it in the
// current block, and a way to send packets on.

#include "AAX.h"
#include "AAX_CrossingLayout.h"

// The packets a node holds for one block.
struct AAX_CMidiStream
{
    std::uint32_t mBufferSize = 0; // number of packets in mBuffer
    AAX_CMidiPacket* mBuffer = nullptr;
};

// The host's object, which the module calls and never deletes. The slot
// order is fixed: the destructor, then the operations below in their order
// (see AAX_CrossingLayout.h).
class AAX_IMIDINode
{
    AAX_CROSSING_DESTRUCTOR_FIRST (AAX_IMIDINode)

    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    virtual AAX_Result PostMIDIPacket (AAX_CMidiPacket* packet) = 0;

    AAX_CROSSING_DESTRUCTOR_LAST (AAX_IMIDINode)
};
