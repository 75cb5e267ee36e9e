// A host's MIDI node as the module's code reaches it: a node made by hand
// with a table laid out by the platform's C++ ABI (see HandWrittenTables.h),
// called through the library's AAX_IMIDINode as JUCE's AAX wrapper calls the
// nodes of its algorithm context.

#include "AAX_IMIDINode.h"
#include "HandWrittenTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using aaxtest::HandWrittenMIDINode;

struct SlotCase
{
    const char* operation;
    // Calls the operation through the interface and says what came back.
    std::function<std::string (AAX_IMIDINode& node, HandWrittenMIDINode& host)> run;
    const char* expected;
};

TEST (AAXMIDINodeTable, EveryOperationReachesItsSlot)
{
    const std::vector<SlotCase> cases {
        { "GetNodeBuffer",
          [] (AAX_IMIDINode& node, HandWrittenMIDINode& host)
          {
              AAX_CMidiPacket packet;
              host.stream.size = 1;
              host.stream.packets = &packet;
              const AAX_CMidiStream* stream = node.GetNodeBuffer();
              if (static_cast<const void*> (stream) != &host.stream)
                  return std::string ("another buffer");
              return std::to_string (stream->mBufferSize) + (stream->mBuffer == &packet ? " packet" : " other packet");
          },
          "1 packet" },
        { "PostMIDIPacket",
          [] (AAX_IMIDINode& node, HandWrittenMIDINode& host)
          {
              AAX_CMidiPacket packet;
              const AAX_Result result = node.PostMIDIPacket (&packet);
              if (host.postedPacket != &packet)
                  return std::string ("another packet");
              return std::to_string (result);
          },
          "0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.operation);
        HandWrittenMIDINode host;
        aaxtest::initHandWrittenMIDINode (host);

        EXPECT_EQ (c.run (*aaxtest::asInterface<AAX_IMIDINode> (host), host), c.expected);
        EXPECT_EQ (aaxtest::callsOn (host), std::vector<std::string> { c.operation });
    }
}
} // namespace
