#pragma once

// A MIDI node of the algorithm context: the packets that reached it in the
// current block, and a way to send packets on.

#include "AAX.h"

// The packets a node holds for one block.
struct AAX_CMidiStream
{
    std::uint32_t mBufferSize = 0; // number of packets in mBuffer
    AAX_CMidiPacket* mBuffer = nullptr;
};

class AAX_IMIDINode
{
public:
    virtual ~AAX_IMIDINode() = default;

    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    virtual AAX_Result PostMIDIPacket (AAX_CMidiPacket* packet) = 0;
};
