// The packet dispatcher posting to the test host's controller, its packet
// handlers, and the recursive mutex that guards it.

#include "AAXTestHost.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameter.h"
#include "AAX_CParameterRegistry.h"
#include "AAX_CRecursiveMutex.h"
#include "AAX_VController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using aaxhost::TestHost;
using Bytes = std::vector<unsigned char>;

// One recorded call to PostPacket, the field and a copy of its bytes; equality and the stream
// operator below let gtest compare whole vectors of posts and print them when a comparison fails.
struct Post
{
    AAX_CFieldIndex field;
    Bytes payload;

    bool operator== (const Post& other) const { return field == other.field && payload == other.payload; }
};

// Prints each byte as a number rather than as a character, so a failed comparison shows the
// payload's raw bytes.
std::ostream& operator<< (std::ostream& out, const Post& post)
{
    out << "field " << post.field << ":";
    for (auto byte : post.payload)
        out << ' ' << static_cast<int> (byte);
    return out;
}

// Copies the value's object representation in the machine's own byte order, which is how expected
// payloads are built: bytesOf (0.5f) gives four bytes and bytesOf (2.5) gives eight.
template <typename T>
Bytes bytesOf (T value)
{
    Bytes bytes (sizeof (T));
    std::memcpy (bytes.data(), &value, sizeof (T));
    return bytes;
}

// The host's controller, keeping a copy of every payload it is posted; a field
// can be made to fail.
class RecordingController : public AAX_VController
{
public:
    using AAX_VController::AAX_VController;

    AAX_Result PostPacket (AAX_CFieldIndex field, const void* payload, std::uint32_t size) override
    {
        const auto* bytes = static_cast<const unsigned char*> (payload);
        // The copy is taken whatever the result, so a post is recorded even when a configured
        // failure rejects it; the failure test relies on counting both posts.
        posts.push_back ({ field, Bytes (bytes, bytes + size) });
        // Passing the call on lets the test host log it, which host.callsTo then checks.
        const auto result = AAX_VController::PostPacket (field, payload, size);
        const auto failure = failures.find (field);
        // A result set in failures for this field replaces the host's answer; fields not listed
        // keep the host's result.
        return failure != failures.end() ? failure->second : result;
    }

    // std::exchange hands back everything posted so far and leaves the list empty, so each take
    // sees only the posts since the previous one.
    std::vector<Post> takePosts() { return std::exchange (posts, {}); }

    // Field-to-result map read on every post; tests assign it directly before a pass.
    std::map<AAX_CFieldIndex, AAX_Result> failures;

private:
    std::vector<Post> posts;
};

// The effect side that the dispatcher asks for parameters.
struct Owner
{
    AAX_CParameterRegistry registry;

    // Answers through the out-pointer; an identifier the registry does not hold gives a null
    // parameter and AAX_ERROR_INVALID_PARAMETER_ID.
    AAX_Result GetParameter (AAX_CParamID identifier, AAX_IParameter** parameter)
    {
        *parameter = registry.GetParameterByID (identifier);
        return *parameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
    }

    AAX_IParameter* add (const char* identifier, float value)
    {
        // Created with new because the registry is handed the pointer; the returned pointer lets a
        // test change the value while the registry lives.
        auto* parameter = new AAX_CParameter<float> (identifier, AAX_CString (identifier), value,
                                                     AAX_CLinearTaperDelegate<float, 0>(),
                                                     AAX_CNumberDisplayDelegate<float, 3>(), true);
        registry.AddParameter (parameter);
        return parameter;
    }
};

struct AAXPacketDispatcher : ::testing::Test
{
    TestHost host;
    // Declared after host because it is built from host.unknown(), and members are constructed in
    // declaration order.
    RecordingController controller { host.unknown() };
    Owner owner;
    // Declared last so it is destroyed first, while the controller and owner it was given still
    // exist.
    AAX_CPacketDispatcher dispatcher;

    // Every test on this fixture starts from an initialized dispatcher; tests that need another
    // controller or no mutex build a local dispatcher instead.
    void SetUp() override { dispatcher.Initialize (&controller, &owner); }
};

TEST_F (AAXPacketDispatcher, NewPacketIsPostedOnceAfterSetUp)
{
    owner.add ("MasterBypassID", 0.0f);
    EXPECT_TRUE (dispatcher.HasMutex());
    // A fresh packet starts dirty, so the next pass posts the parameter's current value even
    // though nothing was marked.
    EXPECT_EQ (dispatcher.RegisterPacket ("MasterBypassID", 3), AAX_SUCCESS);

    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    // Field 3 with the four bytes of 0.0f, posted exactly once.
    EXPECT_EQ (controller.takePosts(), (std::vector<Post> { { 3, bytesOf (0.0f) } }));
    EXPECT_EQ (host.callsTo ("PostPacket").size(), 1u) << "the post reached the host";

    // The pass clears what it posted, so a second pass with nothing marked posts nothing.
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_TRUE (controller.takePosts().empty());
}

TEST_F (AAXPacketDispatcher, BypassOnPostsTheFloatOne)
{
    auto* bypass = owner.add ("MasterBypassID", 0.0f);
    dispatcher.RegisterPacket ("MasterBypassID", 3);
    dispatcher.PostDirtyPackets();
    controller.takePosts();

    // No automation delegate is attached, so the value changes at once and the pass after the mark
    // reads 1.0f.
    bypass->SetValueWithFloat (1.0f);
    EXPECT_EQ (dispatcher.MarkDirty ("MasterBypassID"), AAX_SUCCESS);
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);

    const auto posts = controller.takePosts();
    ASSERT_EQ (posts.size(), 1u);
    EXPECT_EQ (posts[0].field, 3);
    EXPECT_EQ (posts[0].payload, bytesOf (1.0f));
    // A float parameter's payload is sizeof (float), four bytes.
    EXPECT_EQ (posts[0].payload.size(), 4u);
}

TEST_F (AAXPacketDispatcher, IdentifiersThatShareAFieldShareOnePacket)
{
    owner.add ("A", 0.25f);
    owner.add ("B", 0.75f);
    // Two identifiers on field 1 share that field's single packet; registering B before A shows
    // that handler order does not follow registration order.
    dispatcher.RegisterPacket ("B", 1);
    dispatcher.RegisterPacket ("A", 1);
    // Registration only records the packet; nothing is posted until a pass.
    EXPECT_EQ (controller.takePosts().size(), 0u);

    dispatcher.PostDirtyPackets();
    // One post for the shared field, not one per identifier.
    EXPECT_EQ (controller.takePosts().size(), 1u);

    for (const char* changed : { "A", "B" })
    {
        // Marking either identifier dirties the shared packet, and B's value 0.75 never appears in
        // it.
        dispatcher.MarkDirty (changed);
        dispatcher.PostDirtyPackets();
        // Handlers run in identifier order and the first posts the packet.
        EXPECT_EQ (controller.takePosts(), (std::vector<Post> { { 1, bytesOf (0.25f) } })) << changed;
    }
}

TEST_F (AAXPacketDispatcher, MarkingAnIdentifierWithoutPacketsChangesNothing)
{
    owner.add ("A", 0.25f);
    dispatcher.RegisterPacket ("A", 1);
    dispatcher.PostDirtyPackets();
    controller.takePosts();

    // Neither an unknown identifier nor a null one is an error, and neither dirties any packet.
    EXPECT_EQ (dispatcher.MarkDirty ("Unknown"), AAX_SUCCESS);
    EXPECT_EQ (dispatcher.MarkDirty (nullptr), AAX_SUCCESS);
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_TRUE (controller.takePosts().empty());
}

TEST_F (AAXPacketDispatcher, OneIdentifierCanFeedSeveralPackets)
{
    owner.add ("A", 0.5f);
    // The same identifier on fields 1 and 2 gets a packet for each field.
    dispatcher.RegisterPacket ("A", 1);
    dispatcher.RegisterPacket ("A", 2);
    dispatcher.PostDirtyPackets();
    controller.takePosts();

    dispatcher.MarkDirty ("A");
    dispatcher.PostDirtyPackets();
    // One mark re-posts both packets, field 1 before field 2, each carrying 0.5f.
    EXPECT_EQ (controller.takePosts(), (std::vector<Post> { { 1, bytesOf (0.5f) }, { 2, bytesOf (0.5f) } }));
}

// A worker whose handlers count their calls and give a chosen result.
struct Worker
{
    // Counts handler calls so a test can tell whether a later pass ran the handler again.
    int calls = 0;
    // Returned from both handlers; set to an error to make a handler fail.
    AAX_Result result = AAX_SUCCESS;

    AAX_Result withIdentifier (AAX_CParamID, AAX_CPacket& packet)
    {
        ++calls;
        // Four bytes of payload, so a call through this handler leaves the packet four bytes long.
        packet.Set (std::int32_t { 7 });
        return result;
    }

    AAX_Result packetOnly (AAX_CPacket& packet)
    {
        ++calls;
        // A double, eight bytes; the handler test reads it back.
        packet.Set (double { 2.5 });
        return result;
    }
};

TEST_F (AAXPacketDispatcher, FailedHandlersLeaveThePacketUnpostedAndClean)
{
    // Two ways a handler can fail: the default handler for an identifier the owner lacks, and a
    // custom handler that returns an error.
    struct Case
    {
        const char* what;
        bool customHandler;
    };
    for (const Case c : { Case { "parameter gone", false }, Case { "handler fails", true } })
    {
        // A dispatcher per case keeps one case's packets out of the other; both share the
        // fixture's controller and owner.
        AAX_CPacketDispatcher local;
        local.Initialize (&controller, &owner);
        Worker worker;
        // Only the custom case calls the worker, so only that case sees this error.
        worker.result = AAX_ERROR_INVALID_FIELD_INDEX;

        if (c.customHandler)
            local.AddPacket ("A", 5, AAX_CPacketHandler<Worker> (&worker, &Worker::withIdentifier));
        else
            local.RegisterPacket ("Gone", 5);

        EXPECT_EQ (local.PostDirtyPackets(), AAX_SUCCESS) << c.what << ": a handler's failure is not reported";
        EXPECT_TRUE (controller.takePosts().empty()) << c.what;

        EXPECT_EQ (local.PostDirtyPackets(), AAX_SUCCESS) << c.what;
        // A second pass does not call the handler again: one call in the custom case, none in the
        // other, where the worker is never used.
        EXPECT_EQ (worker.calls, c.customHandler ? 1 : 0) << c.what << ": the packet is clean after the failure";
    }

    // Writing a parameter the owner lacks straight into a packet fails with AAX_ERROR_NULL_OBJECT
    // and writes no bytes.
    AAX_CPacket packet (5);
    EXPECT_EQ (dispatcher.WriteParameterValue ("Gone", packet), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (packet.GetSize(), 0u);
}

TEST_F (AAXPacketDispatcher, OnlyTheLastPostDecidesTheResult)
{
    owner.add ("A", 0.1f);
    owner.add ("B", 0.2f);
    dispatcher.RegisterPacket ("A", 1);
    dispatcher.RegisterPacket ("B", 2);

    // Field 1 is posted first and fails; field 2 is posted after it and succeeds, so the pass
    // reports success.
    controller.failures = { { 1, AAX_ERROR_POST_PACKET_FAILED } };
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    // The failed post is still counted, since the controller records before it answers.
    EXPECT_EQ (controller.takePosts().size(), 2u);

    // Now field 2, the last post, fails, and its error becomes the pass's result.
    controller.failures = { { 2, AAX_ERROR_POST_PACKET_FAILED } };
    dispatcher.MarkDirty ("A");
    dispatcher.MarkDirty ("B");
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_ERROR_POST_PACKET_FAILED);
}

TEST_F (AAXPacketDispatcher, WithoutAControllerNothingIsPosted)
{
    owner.add ("A", 0.1f);
    AAX_CPacketDispatcher local;
    // The cast gives nullptr the controller pointer type for Initialize.
    local.Initialize (static_cast<AAX_IController*> (nullptr), &owner);
    local.RegisterPacket ("A", 1);
    // A dirty packet with no controller to post to yields AAX_ERROR_NULL_OBJECT.
    EXPECT_EQ (local.PostDirtyPackets(), AAX_ERROR_NULL_OBJECT);
}

TEST_F (AAXPacketDispatcher, HandlersCallBackIntoTheDispatcherOnTheirThread)
{
    struct Reentrant
    {
        // Points back at the fixture's dispatcher so the handler can call into it while a pass is
        // running.
        AAX_CPacketDispatcher* dispatcher;
        int calls = 0;

        AAX_Result handle (AAX_CParamID identifier, AAX_CPacket& packet)
        {
            ++calls;
            // Both take the dispatcher's lock, which this thread already holds.
            dispatcher->MarkDirty (identifier);
            // Only the first call adds the late packet, so exactly one extra packet exists.
            if (calls == 1)
                dispatcher->AddPacket ("Late", 9, AAX_CPacketHandler<Reentrant> (this, &Reentrant::handle));
            // The call count becomes the payload: 1 for field 4 and 2 for the late field 9, so the
            // expected posts show the order of the calls.
            packet.Set (calls);
            return AAX_SUCCESS;
        }
    } reentrant { &dispatcher };

    // The custom handler never consults the owner, so A need not be a registered parameter.
    dispatcher.AddPacket ("A", 4, AAX_CPacketHandler<Reentrant> (&reentrant, &Reentrant::handle));
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_EQ (reentrant.calls, 2) << "the packet added during the pass is posted in it too";
    EXPECT_EQ (controller.takePosts(), (std::vector<Post> { { 4, bytesOf (1) }, { 9, bytesOf (2) } }));

    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_TRUE (controller.takePosts().empty()) << "marked during its own handling, then posted: clean";
}

TEST_F (AAXPacketDispatcher, WorksUnlockedWithoutAMutex)
{
    // A null mutex leaves the dispatcher without locking, as HasMutex then reports.
    AAX_CPacketDispatcher unlocked (nullptr);
    unlocked.Initialize (&controller, &owner);
    EXPECT_FALSE (unlocked.HasMutex());

    owner.add ("MasterBypassID", 1.0f);
    EXPECT_EQ (unlocked.RegisterPacket ("MasterBypassID", 3), AAX_SUCCESS);
    EXPECT_EQ (unlocked.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_EQ (unlocked.MarkDirty ("MasterBypassID"), AAX_SUCCESS);
    EXPECT_EQ (unlocked.PostDirtyPackets(), AAX_SUCCESS);
    // Two posts of field 3: the first from the fresh packet, the second from the mark.
    EXPECT_EQ (controller.takePosts(), (std::vector<Post> { { 3, bytesOf (1.0f) }, { 3, bytesOf (1.0f) } }));
}

TEST (AAXPacketHandler, CallsTheProcedureItHolds)
{
    Worker worker;
    // A new packet for field 2 starts dirty and empty.
    AAX_CPacket packet (2);
    EXPECT_TRUE (packet.IsDirty());
    EXPECT_EQ (packet.GetSize(), 0u);

    const AAX_CPacketHandler<Worker> withIdentifier (&worker, &Worker::withIdentifier);
    EXPECT_EQ (withIdentifier.Call ("X", packet), AAX_SUCCESS);
    // The int32 written by withIdentifier makes four bytes.
    EXPECT_EQ (packet.GetSize(), 4u);

    // Clone returns a heap copy that the unique_ptr owns and deletes; the temporary it was made
    // from ends with this statement.
    const std::unique_ptr<AAX_IPacketHandler> copy (AAX_CPacketHandler<Worker> (&worker, &Worker::packetOnly).Clone());
    // The packet-only procedure ignores the identifier it is given.
    EXPECT_EQ (copy->Call ("X", packet), AAX_SUCCESS);
    // Eight, not twelve: Set replaces the earlier four bytes instead of appending to them.
    EXPECT_EQ (packet.GetSize(), 8u);
    double value = 0.0;
    // memcpy reads the bytes back without treating the buffer as a double.
    std::memcpy (&value, packet.GetPtr(), sizeof (value));
    EXPECT_EQ (value, 2.5);
    EXPECT_EQ (worker.calls, 2);

    // The cast selects the packet-only constructor for nullptr; a handler with no procedure, like
    // one with no object below, returns AAX_ERROR_NULL_OBJECT without calling anything, so the
    // count stays 2.
    const AAX_CPacketHandler<Worker> none (&worker, static_cast<AAX_CPacketHandler<Worker>::PacketProc> (nullptr));
    EXPECT_EQ (none.Call ("X", packet), AAX_ERROR_NULL_OBJECT);
    const AAX_CPacketHandler<Worker> noWorker (nullptr, &Worker::packetOnly);
    EXPECT_EQ (noWorker.Call ("X", packet), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (worker.calls, 2);
}

//==============================================================================
// Waits on another thread that must not get in; a pause long enough for it to
// try. A mutex that fails to exclude is caught at least most of the time; a
// correct one never fails.
void giveOtherThreadTime() { std::this_thread::sleep_for (std::chrono::milliseconds (50)); }

TEST (AAXRecursiveMutex, NestedEnterByTheOwnerNeitherWaitsNorReleases)
{
    // Create hands back an owning pointer; the test stops at once if none was made.
    const auto mutex = AAX_CRecursiveMutex::Create();
    ASSERT_NE (mutex, nullptr);

    std::atomic<bool> otherEntered { false };
    std::thread other;
    {
        const AAX_CRecursiveMutex::ScopedLock outer (mutex.get());
        {
            const AAX_CRecursiveMutex::ScopedLock inner (mutex.get());
            // A nested Enter by the owner returns false and needs no matching Leave: once the
            // outer lock ends, the other thread gets in without one.
            EXPECT_FALSE (mutex->Enter()) << "the owner enters again without waiting";

            // Started while both locks are held, this thread blocks in its ScopedLock until the
            // outer lock ends.
            other = std::thread (
                [&]
                {
                    const AAX_CRecursiveMutex::ScopedLock lock (mutex.get());
                    otherEntered = true;
                });
        }
        // The inner lock has ended but the outer one is still held.
        giveOtherThreadTime();
        EXPECT_FALSE (otherEntered) << "the inner lock's end did not release the outer one";
    }
    // The outer lock has ended, so the thread can finish.
    other.join();
    EXPECT_TRUE (otherEntered);
}

TEST (AAXRecursiveMutex, OnlyTheOwnerReleases)
{
    const auto mutex = AAX_CRecursiveMutex::Create();
    ASSERT_NE (mutex, nullptr);
    // The first Enter on a free mutex returns true.
    ASSERT_TRUE (mutex->Enter());

    // Leave from a thread that does not own the mutex leaves it owned.
    std::thread ([&] { mutex->Leave(); }).join();
    EXPECT_FALSE (mutex->Enter()) << "still owned after another thread's Leave";

    std::atomic<bool> otherEntered { false };
    std::thread other (
        [&]
        {
            // Enter returns true for a thread that newly takes the mutex; this one blocks until
            // the main thread leaves.
            EXPECT_TRUE (mutex->Enter());
            otherEntered = true;
            mutex->Leave();
        });
    giveOtherThreadTime();
    EXPECT_FALSE (otherEntered);

    // The owner's Leave frees the waiting thread.
    mutex->Leave();
    other.join();
    EXPECT_TRUE (otherEntered);
    EXPECT_TRUE (mutex->Enter()) << "free again";
    mutex->Leave();
}

TEST (AAXRecursiveMutex, ThreadIdentifiersAreDistinctAndNeverZero)
{
    // Eight worker ids plus the main thread's make nine values that must all differ.
    constexpr int numThreads = 8;
    std::vector<std::uint32_t> ids (numThreads);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, and join orders those writes before the reads below.
    for (int i = 0; i < numThreads; ++i)
        threads.emplace_back ([&ids, i]
                              { ids[static_cast<std::size_t> (i)] = AAX_CRecursiveMutex::CurrentThreadId(); });
    for (auto& thread : threads)
        thread.join();

    ids.push_back (AAX_CRecursiveMutex::CurrentThreadId());
    EXPECT_EQ (AAX_CRecursiveMutex::CurrentThreadId(), ids.back()) << "stable within a thread";
    // A set drops duplicates, so equal sizes mean all nine ids differ.
    EXPECT_EQ (std::set<std::uint32_t> (ids.begin(), ids.end()).size(), ids.size());
    // No thread gets zero as its id.
    EXPECT_EQ (std::count (ids.begin(), ids.end(), 0u), 0);
}

TEST (AAXRecursiveMutex, DispatcherOperationsExcludeOneAnother)
{
    // Handlers bump a plain counter under the dispatcher's lock; markers on other
    // threads race them. Lost updates would show a missing count.
    struct Counter
    {
        int value = 0;
        AAX_Result bump (AAX_CPacket& packet)
        {
            // A plain int: without the dispatcher's lock, two threads' increments could be lost.
            ++value;
            packet.Set (value);
            return AAX_SUCCESS;
        }
    } counter;

    TestHost host;
    RecordingController controller (host.unknown());
    Owner owner;
    AAX_CPacketDispatcher dispatcher;
    dispatcher.Initialize (&controller, &owner);

    constexpr int numThreads = 4;
    constexpr int rounds = 500;
    // Four packets, fields 0 to 3 under identifiers "0" to "3", all bumping the same counter.
    for (int t = 0; t < numThreads; ++t)
        dispatcher.AddPacket (std::to_string (t).c_str(), t, AAX_CPacketHandler<Counter> (&counter, &Counter::bump));
    // New packets start dirty, so this pass runs each handler once and the counter reaches 4
    // before any thread starts.
    dispatcher.PostDirtyPackets();

    std::vector<std::thread> threads;
    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back (
            [&, t]
            {
                const auto identifier = std::to_string (t);
                for (int i = 0; i < rounds; ++i)
                {
                    // Each thread marks only its own identifier, but any thread's pass may post
                    // any dirty packet.
                    dispatcher.MarkDirty (identifier.c_str());
                    // The packets' handlers and the controller run under the lock.
                    dispatcher.PostDirtyPackets();
                }
            });
    for (auto& thread : threads)
        thread.join();

    // At least the first pass's four calls; marks that land before one pass are merged, so the
    // total can fall below 4 + 4 × 500 = 2004.
    EXPECT_GE (counter.value, numThreads);
    // Each handler call is followed by its post, so the counts differ only if an increment was
    // lost or a call went unposted.
    EXPECT_EQ (static_cast<std::size_t> (counter.value), controller.takePosts().size())
        << "every handler call was posted once";
}
} // namespace
