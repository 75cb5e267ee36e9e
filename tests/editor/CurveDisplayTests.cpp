// The curve display against known rings: averaging, the skipped tick while
// the audio thread holds the ring, the read position's wrap and the picture.
#include "CurveDisplayBuffer.h"
#include "PluginEditor.h"
#include "RenderedPixels.h"
#include "helpers/RepaintCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using DynamicDisplay = TovricAudioProcessorEditor::DynamicDisplay;
constexpr int ringSize = CurveDisplayBuffer::ringSize;

using zelk::test::render;

int opaqueRowsInColumn (const juce::Image& image, int x, int fromY, int toY)
{
    int rows = 0;
    for (int y = fromY; y < toY; ++y)
        rows += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    return rows;
}
} // namespace

TEST (CurveDisplay, TheStartRingAveragesJustBelowFullGain)
{
    CurveDisplayBuffer buffer (44100);
    DynamicDisplay display (buffer);
    display.setSize (470, 100);

    ASSERT_TRUE (display.tick());

    // b = 204 values per column, divided by q = 96000 / 470 = 204.255...
    const float expected = 204.0f / (96000.0f / 470.0f);
    ASSERT_EQ (display.getPoints().size(), 470u);
    EXPECT_NEAR (expected, 0.99875f, 1.0e-5f);
    for (const float point : display.getPoints())
        ASSERT_FLOAT_EQ (point, expected);
}

TEST (CurveDisplay, ColumnsWalkBackwardsFromTheReadPositionAndWrap)
{
    CurveDisplayBuffer buffer (44100);
    // 96 columns of exactly 1000 values: each block of 1000 ring values holds
    // its own block number / 100.
    for (int i = 0; i < ringSize; ++i)
        buffer.ring[(size_t) i] = (float) (i / 1000) / 100.0f;
    buffer.readPosition = 999;

    DynamicDisplay display (buffer);
    display.setSize (96, 50);
    ASSERT_TRUE (display.tick());

    const auto& points = display.getPoints();
    ASSERT_EQ (points.size(), 96u);
    EXPECT_NEAR (points[0], 0.0f, 1.0e-5f); // 999 down to 0: block 0
    EXPECT_NEAR (points[1], 0.95f, 1.0e-5f); // wrapped: 95999 down to 95000
    EXPECT_NEAR (points[2], 0.94f, 1.0e-5f);
    EXPECT_NEAR (points[95], 0.01f, 1.0e-5f); // 1999 down to 1000, the oldest column
    EXPECT_EQ (buffer.readPosition, 1999);
}

TEST (CurveDisplay, WidthsThatDoNotDivideTheRingDivideByTheRealQuotient)
{
    struct Case
    {
        int width;
        int valuesPerColumn;
    };

    for (const auto c : { Case { 7, 13714 }, Case { 470, 204 }, Case { 1000, 96 }, Case { 96000, 1 } })
    {
        CurveDisplayBuffer buffer (44100);
        std::fill (buffer.ring.begin(), buffer.ring.end(), 0.5f);
        DynamicDisplay display (buffer);
        display.setSize (c.width, 10);
        ASSERT_TRUE (display.tick());

        const float q = 96000.0f / (float) c.width;
        ASSERT_EQ ((int) q, c.valuesPerColumn) << c.width;
        EXPECT_NEAR (display.getPoints().front(), 0.5f * (float) c.valuesPerColumn / q, 1.0e-4f) << c.width;
        EXPECT_NEAR (display.getPoints().back(), 0.5f * (float) c.valuesPerColumn / q, 1.0e-4f) << c.width;
    }
}

TEST (CurveDisplay, ATickWhileTheAudioThreadHoldsTheRingChangesNothing)
{
    CurveDisplayBuffer buffer (44100);
    DynamicDisplay display (buffer);
    display.setSize (470, 100);

    ASSERT_TRUE (buffer.tryAcquire()); // the writer is inside push()
    const int before = buffer.readPosition;

    EXPECT_FALSE (display.tick());
    EXPECT_EQ (buffer.readPosition, before);
    EXPECT_TRUE (buffer.busy.load()) << "the display must not release a flag it did not take";
    for (const float point : display.getPoints())
        ASSERT_EQ (point, 0.0f);

    buffer.release();
    EXPECT_TRUE (display.tick());
    EXPECT_EQ (buffer.readPosition, before + 1000);
    EXPECT_FALSE (buffer.busy.load());
    EXPECT_GT (display.getPoints()[0], 0.99f);
}

TEST (CurveDisplay, TheReadPositionWrapsFrom95500To500)
{
    CurveDisplayBuffer buffer (44100);
    buffer.readPosition = 95500;
    DynamicDisplay display (buffer);
    display.setSize (470, 100);

    ASSERT_TRUE (display.tick());
    EXPECT_EQ (buffer.readPosition, 500);
}

TEST (CurveDisplay, AResizeZeroesThePointsAndTheLineLiesAtTheBottom)
{
    CurveDisplayBuffer buffer (44100);
    DynamicDisplay display (buffer);
    display.setSize (470, 100);
    ASSERT_TRUE (display.tick());

    display.setSize (470, 100 + 1);
    display.setSize (470, 100);
    for (const float point : display.getPoints())
        ASSERT_EQ (point, 0.0f);

    // Value 0 lies at 0.99 x H = 99: a 4-pixel pink line at the bottom.
    const auto image = render (display);
    const auto bottom = image.getPixelAt (235, 98);
    EXPECT_GT (bottom.getAlpha(), 200);
    EXPECT_GT (bottom.getRed(), 200);
    EXPECT_LT (bottom.getGreen(), 40);
    EXPECT_GT (bottom.getBlue(), 100);
    EXPECT_EQ (opaqueRowsInColumn (image, 235, 0, 90), 0);
}

TEST (CurveDisplay, TheStartRingDrawsADarkLineAlongTheTop)
{
    CurveDisplayBuffer buffer (44100);
    DynamicDisplay display (buffer);
    display.setSize (470, 100);
    ASSERT_TRUE (display.tick());

    const auto image = render (display);
    for (const int x : { 5, 235, 460 })
    {
        // The line is centred 0.12 pixels below the top and 4 thick: only the
        // top rows are covered, and the gradient is black up there.
        EXPECT_GE (opaqueRowsInColumn (image, x, 0, 4), 1) << x;
        EXPECT_EQ (opaqueRowsInColumn (image, x, 4, 100), 0) << x;
        const auto top = image.getPixelAt (x, 0);
        EXPECT_LT (top.getRed(), 40) << x;
        EXPECT_LT (top.getBlue(), 40) << x;
    }
}

TEST (CurveDisplay, TheNewestValuesAreDrawnAtTheRightEdge)
{
    CurveDisplayBuffer buffer (44100);
    // The 10000 values ending at the read position (ten columns) are 0;
    // everything older is 1.
    buffer.readPosition = 9999;
    std::fill (buffer.ring.begin(), buffer.ring.begin() + 10000, 0.0f);
    DynamicDisplay display (buffer);
    display.setSize (96, 100);
    ASSERT_TRUE (display.tick());

    const auto image = render (display);
    EXPECT_GE (opaqueRowsInColumn (image, 91, 92, 100), 1) << "newest columns at the bottom, on the right";
    EXPECT_EQ (opaqueRowsInColumn (image, 91, 0, 90), 0);
    EXPECT_GE (opaqueRowsInColumn (image, 40, 0, 4), 1) << "older columns at the top";
    EXPECT_EQ (opaqueRowsInColumn (image, 40, 10, 100), 0);
}

TEST (CurveDisplay, PaintingBeforeTheFirstLayoutDrawsNothing)
{
    CurveDisplayBuffer buffer (44100);
    DynamicDisplay display (buffer);
    ASSERT_TRUE (display.getPoints().empty());
    EXPECT_TRUE (display.tick());

    juce::Image image (juce::Image::ARGB, 50, 50, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        display.paint (g);
    }
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (CurveDisplay, EveryTickRepaintsTheDisplayTheSkippedOneToo)
{
    CurveDisplayBuffer buffer (44100);
    DynamicDisplay display (buffer);
    display.setSize (470, 100);
    display.setVisible (true);
    const zelk::test::RepaintCounter repaints (display);

    ASSERT_TRUE (buffer.tryAcquire());
    EXPECT_FALSE (display.tick());
    EXPECT_EQ (repaints.repaints(), 1);
    buffer.release();
    EXPECT_TRUE (display.tick());
    EXPECT_EQ (repaints.repaints(), 2);
}

// The display polls the ring by itself, 24 times a second: its timer is set
// to that period (JUCE's timers count whole milliseconds), and its ticks,
// unprompted, each read the ring, move the read position on by 1000 and
// repaint. How far apart they come is the scheduler's business, so only
// that they come at all is waited for, with seconds to spare.
TEST (CurveDisplay, ItsTimerReadsTheRingTwentyFourTimesASecond)
{
    CurveDisplayBuffer buffer (44100);
    DynamicDisplay display (buffer);
    display.setSize (470, 100);
    display.setVisible (true);
    const zelk::test::RepaintCounter repaints (display);

    EXPECT_EQ (display.getTimerInterval(), 1000 / 24);

    ASSERT_TRUE (repaints.waitFor (3, 10000));
    EXPECT_EQ (buffer.readPosition, repaints.repaints() * 1000);
    EXPECT_FLOAT_EQ (display.getPoints()[0], 204.0f / (96000.0f / 470.0f));
}

// The audio thread pushes a counter in audio-sized blocks while the message
// thread runs display ticks. The display must never lose or reorder a value:
// afterwards the ring holds the newest 96000 values of the counter, in order.
// Both sides run far faster than in use (the writer at about five times a
// 48 kHz stream, the display at over 1000 ticks a second instead of 24), so
// they meet all the time; the writer still finds the ring free between ticks,
// long before its 48000-value pending ring could fill (the buffer drops the
// oldest parked values then, by design).
TEST (CurveDisplay, PushesAndTicksOnTwoThreadsLoseNothing)
{
    CurveDisplayBuffer buffer (44100);
    DynamicDisplay display (buffer);
    display.setSize (470, 100);

    constexpr int counterWrap = 1 << 24; // floats hold every integer below this
    std::atomic<bool> stop { false };
    std::atomic<long long> pushed { 0 };
    std::atomic<int> parkedPushes { 0 };

    // The writer keeps its pace by the clock rather than by sleeping, so its
    // blocks don't fall into step with the display's timer wake-ups.
    std::thread audio (
        [&]
        {
            long long n = 0;
            auto next = std::chrono::steady_clock::now();
            while (! stop.load())
            {
                for (int i = 0; i < 256; ++i, ++n)
                {
                    // A display that holds the ring for longer than the pending
                    // ring lasts loses the parked values by design. A scheduler
                    // that stalls the reading thread while it holds the ring
                    // (Wine under load) must not turn that into a failure here,
                    // so this writer waits before the pending ring would wrap.
                    while (buffer.hasPending && buffer.pendingCount == CurveDisplayBuffer::pendingSize - 1
                           && ! stop.load())
                        std::this_thread::yield();
                    if (stop.load())
                        break;

                    buffer.push ((float) (n % counterWrap));
                    // The writer's own record: the display held the ring, the value was parked.
                    if (buffer.hasPending)
                        parkedPushes.fetch_add (1, std::memory_order_relaxed);
                }
                pushed.store (n);

                next += std::chrono::microseconds (1000 + (n / 256) % 97);
                while (std::chrono::steady_clock::now() < next && ! stop.load())
                    std::this_thread::yield();
            }
        });

    // Three seconds at least; longer (up to thirty) until the threads have
    // met, as a slow or coarse scheduler (Wine's) may keep them apart at first.
    int ticks = 0, skipped = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto enough = start + std::chrono::seconds (3);
    const auto limit = start + std::chrono::seconds (30);
    for (auto now = start; now < enough || (parkedPushes.load() == 0 && now < limit);
         now = std::chrono::steady_clock::now())
    {
        skipped += display.tick() ? 0 : 1;
        ++ticks;
        std::this_thread::sleep_for (std::chrono::microseconds (700)); // out of step with the writer
    }

    stop.store (true);
    audio.join();

    // A last push with nobody reading moves any parked values into the ring.
    long long total = pushed.load();
    buffer.push ((float) (total % counterWrap));
    ++total;

    ASSERT_GT (total, (long long) ringSize) << "the writer must have gone round the ring";
    EXPECT_FALSE (buffer.hasPending);
    EXPECT_EQ (buffer.writeIndex, (int) (total % ringSize)) << "values were lost or duplicated";
    for (int j = 0; j < ringSize; ++j)
    {
        const int index = (buffer.writeIndex - 1 - j + ringSize) % ringSize;
        const auto expected = (float) ((total - 1 - j) % counterWrap);
        ASSERT_EQ (buffer.ring[(size_t) index], expected) << "value " << j << " before the newest";
    }

    EXPECT_GT (ticks, 0);
    EXPECT_GT (parkedPushes.load(), 0) << "the two threads never met: the test proves nothing (" << ticks << " ticks, "
                                       << skipped << " skipped, " << total << " values)";
    RecordProperty ("parkedPushes", parkedPushes.load());
    RecordProperty ("ticks", ticks);
    RecordProperty ("skippedTicks", skipped);
}
