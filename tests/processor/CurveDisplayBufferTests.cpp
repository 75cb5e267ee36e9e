/*
 * Checks the display buffer's ring of gain values. A fresh buffer has 96000 ring slots at 1.0, a
 * 48000-slot pending ring and a readStep of 1000. While no reader holds the lock, pushes go
 * straight into the ring and wrap. Pushes made while tryAcquire holds the lock are parked in the
 * pending ring instead, and the first push after release moves them into the ring, in order, ahead
 * of its own value.
 */
#include "CurveDisplayBuffer.h"

#include <gtest/gtest.h>

namespace
{
// Pushes consecutive values starting at `from`, so the value in a slot tells which push wrote it.
void pushRange (CurveDisplayBuffer& buffer, int from, int count)
{
    for (int i = 0; i < count; ++i)
        buffer.push ((float) (from + i));
}
} // namespace

TEST (CurveDisplayBuffer, StartsFlatAtFullGain)
{
    const CurveDisplayBuffer buffer (44100);
    ASSERT_EQ (buffer.ring.size(), 96000u);
    ASSERT_EQ (buffer.pendingRing.size(), 48000u);
    EXPECT_EQ (buffer.ring.front(), 1.0f);
    EXPECT_EQ (buffer.ring.back(), 1.0f);
    EXPECT_EQ (buffer.readStep, 1000);
    EXPECT_FALSE (buffer.busy.load());
}

TEST (CurveDisplayBuffer, WithoutAReaderWritesTheRingCyclically)
{
    CurveDisplayBuffer buffer (44100);
    // 96010 pushes: the first 96000 fill each slot once, and the last 10 overwrite slots 0 to 9
    // with 96000 to 96009, which leaves writeIndex at 10.
    pushRange (buffer, 0, 96000 + 10);

    EXPECT_EQ (buffer.writeIndex, 10);
    EXPECT_EQ (buffer.ring[0], 96000.0f);
    EXPECT_EQ (buffer.ring[9], 96009.0f);
    EXPECT_EQ (buffer.ring[10], 10.0f);
    EXPECT_EQ (buffer.ring[95999], 95999.0f);
    EXPECT_FALSE (buffer.hasPending);
    EXPECT_EQ (buffer.pendingCount, 0);
    EXPECT_FALSE (buffer.busy.load());
}

// The first parked value moved into the ring is 1000000 + firstMovedValue, and the values after it
// follow consecutively.
struct HeldCase
{
    const char* name;
    int writtenBefore;
    int pushedWhileHeld;
    int expectedMoved; // values that reach the ring once the reader lets go
    int firstMovedValue;
};

void PrintTo (const HeldCase& c, std::ostream* os)
{
    *os << c.writtenBefore << " written, " << c.pushedWhileHeld << " pushed while held, " << c.expectedMoved
        << " moved";
}

class CurveDisplayBufferHeld : public testing::TestWithParam<HeldCase>
{
};

TEST_P (CurveDisplayBufferHeld, ParkedValuesReachTheRingInOrder)
{
    const auto& c = GetParam();
    CurveDisplayBuffer buffer (44100);
    pushRange (buffer, 0, c.writtenBefore);

    ASSERT_TRUE (buffer.tryAcquire());
    EXPECT_FALSE (buffer.tryAcquire()) << "the lock is exclusive";
    // Parked values are offset by 1000000 so they cannot be mistaken for values written before the
    // lock.
    pushRange (buffer, 1000000, c.pushedWhileHeld);
    EXPECT_EQ (buffer.writeIndex, c.writtenBefore % 96000) << "the ring is left alone while held";
    EXPECT_TRUE (buffer.hasPending);
    buffer.release();

    // This push comes after release, so the parked values land in the ring first and this value
    // lands right behind them.
    buffer.push (-1.0f);

    // For across_the_ring_end, the moved values start at slot 95900 and wrap: 300 values fill
    // slots 95900 to 95999 and 0 to 199, so -1 lands in slot 200 and writeIndex becomes 201.
    int index = c.writtenBefore % 96000;
    for (int i = 0; i < c.expectedMoved; ++i)
    {
        ASSERT_EQ (buffer.ring[(size_t) index], (float) (1000000 + c.firstMovedValue + i)) << "value " << i;
        index = (index + 1) % 96000;
    }
    EXPECT_EQ (buffer.ring[(size_t) index], -1.0f);
    EXPECT_EQ (buffer.writeIndex, (index + 1) % 96000);
    EXPECT_FALSE (buffer.hasPending);
    EXPECT_EQ (buffer.pendingCount, 0);
    EXPECT_FALSE (buffer.busy.load());
}

// In pending_wraps, 48025 parked values overrun the 48000 pending slots, so only the 25 pushed
// after the wrap (1048000 to 1048024) reach the ring.
INSTANTIATE_TEST_SUITE_P (Cases, CurveDisplayBufferHeld,
                          testing::Values (HeldCase { "one_block", 100, 512, 512, 0 },
                                           HeldCase { "across_the_ring_end", 95900, 300, 300, 0 },
                                           HeldCase { "pending_full_to_the_last_slot", 0, 47999, 47999, 0 },
                                           // After 48000 parked values the pending ring has wrapped to 0:
                                           // only what came after the wrap is moved.
                                           HeldCase { "pending_wraps", 0, 48000 + 25, 25, 48000 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

struct ReadCase
{
    int from;
    int expected;
};

void PrintTo (const ReadCase& c, std::ostream* os) { *os << "from " << c.from << " to " << c.expected; }

class CurveDisplayBufferRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P (CurveDisplayBufferRead, ReadPositionAdvancesByTheStepAndWraps)
{
    CurveDisplayBuffer buffer (44100);
    // The read position is set directly, so each case starts where it needs to for the wrap check.
    buffer.readPosition = GetParam().from;
    ASSERT_TRUE (buffer.tryAcquire());
    buffer.advanceReadPosition();
    buffer.release();
    EXPECT_EQ (buffer.readPosition, GetParam().expected);
}

// The wrap is taken modulo 96000, not reset to zero: 95000 + 1000 lands on 0, and 95500 + 1000
// lands on 500.
INSTANTIATE_TEST_SUITE_P (Positions, CurveDisplayBufferRead,
                          testing::Values (ReadCase { 0, 1000 }, ReadCase { 94999, 95999 }, ReadCase { 95000, 0 },
                                           ReadCase { 95500, 500 }));
