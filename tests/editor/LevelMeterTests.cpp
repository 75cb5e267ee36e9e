// Film-strip frames and the two-bar level meter, rendered into images.
#include "FilmStrip.h"
#include "MeterComponent.h"
#include "RenderedPixels.h"
#include "helpers/RepaintCounter.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <atomic>
#include <limits>

namespace
{
juce::Image meterPicture()
{
    return juce::ImageCache::getFromMemory (BinaryData::zelkVU_4216x232x60_png, BinaryData::zelkVU_4216x232x60_pngSize);
}

using zelk::test::render;

// Frame k of the meter picture (15 x 194) squeezed into w x h: what a bar
// showing frame k must look like.
juce::Image frameOfPicture (int k, int w, int h)
{
    const auto picture = meterPicture();
    const int frameHeight = picture.getHeight() / MeterComponent::frameCount;
    auto image = zelk::test::blank (w, h);
    juce::Graphics g (image);
    g.drawImage (picture, 0, 0, w, h, 0, k * frameHeight, picture.getWidth(), frameHeight);
    return image;
}

// Pixels of area a that differ from the whole of image b by more than a
// resampling's rounding.
int differingPixels (const juce::Image& a, juce::Rectangle<int> areaOfA, const juce::Image& b)
{
    return zelk::test::differingPixels (a, areaOfA, b, b.getBounds(), 8);
}
} // namespace

TEST (FilmStrip, TheMeterPictureIs36FramesOf15By194)
{
    const auto picture = meterPicture();
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), 15);
    EXPECT_EQ (picture.getHeight() / MeterComponent::frameCount, 194);
}

TEST (FilmStrip, ValuesPickTheNearestFrame)
{
    FilmStrip strip;
    strip.setImage (meterPicture(), 36);

    struct Case
    {
        float value;
        int frame;
    };
    const Case cases[] = {
        { 0.5f, 18 }, // 17.5 rounds up
        { 0.0f, 0 },
        { -0.3f, 0 },
        { 1.0f, 35 },
        { 4.0f, 35 },
        { 0.986f, 35 },
        { 0.985f, 34 },
        { 1.0f / 35.0f, 1 },
        { 0.0142f, 0 }, // 0.497 rounds down
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::infinity(), 35 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (strip.frameFor (c.value), c.frame) << c.value;
}

TEST (FilmStrip, AnEmptyStripDrawsNothing)
{
    std::atomic<float> level { 0.7f };
    FilmStripComponent noPicture (&level, 1.0f);
    noPicture.setSize (10, 194);
    const auto image = render (noPicture);
    for (int y = 0; y < 194; y += 7)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);

    FilmStrip noFrames;
    noFrames.setImage (meterPicture(), 0);
    EXPECT_EQ (noFrames.frameFor (0.5f), -1);
}

TEST (LevelMeter, BarsSitAtZeroAndThirteenEachTenWide)
{
    std::atomic<float> left { 0.0f }, right { 0.0f };
    MeterComponent meter (left, right);
    meter.setSize (40, 194);

    EXPECT_EQ (meter.leftBar.getBounds(), juce::Rectangle<int> (0, 0, 10, 194));
    EXPECT_EQ (meter.rightBar.getBounds(), juce::Rectangle<int> (13, 0, 10, 194));
    EXPECT_TRUE (meter.leftBar.isVisible());
    EXPECT_TRUE (meter.rightBar.isVisible());
    EXPECT_EQ (meter.leftBar.getStrip().frameCount, 36);
}

TEST (LevelMeter, EachBarShowsTheFrameOfItsOwnLevel)
{
    std::atomic<float> left { 0.5f }, right { 1.0f };
    MeterComponent meter (left, right);
    meter.setSize (40, 194);
    const auto image = render (meter);

    const juce::Rectangle<int> leftArea (0, 0, 10, 194), rightArea (13, 0, 10, 194);
    EXPECT_EQ (differingPixels (image, leftArea, frameOfPicture (18, 10, 194)), 0);
    EXPECT_EQ (differingPixels (image, rightArea, frameOfPicture (35, 10, 194)), 0);

    // The neighbouring frames look different, so the match above is the frame's own.
    EXPECT_GT (differingPixels (image, leftArea, frameOfPicture (17, 10, 194)), 0);
    EXPECT_GT (differingPixels (image, leftArea, frameOfPicture (19, 10, 194)), 0);

    // Nothing is drawn between or beside the bars.
    for (int y = 0; y < 194; y += 5)
        for (const int x : { 11, 12, 24, 39 })
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;

    // The bars read their level at every paint.
    left.store (0.0f);
    const auto silent = render (meter);
    EXPECT_EQ (differingPixels (silent, leftArea, frameOfPicture (0, 10, 194)), 0);
}

TEST (FilmStrip, TheComponentDrawsAtItsOpacity)
{
    std::atomic<float> level { 0.5f };
    FilmStripComponent bar (&level, 0.5f);
    bar.setImage (meterPicture(), MeterComponent::frameCount);
    bar.setSize (10, 194);

    auto expected = zelk::test::blank (10, 194);
    {
        juce::Graphics g (expected);
        g.setOpacity (0.5f);
        g.drawImage (meterPicture(), 0, 0, 10, 194, 0, 18 * 194, 15, 194);
    }
    const auto shown = render (bar);
    EXPECT_EQ (differingPixels (shown, shown.getBounds(), expected), 0);
    // Frame 18 drawn fully opaque would not pass for it.
    EXPECT_GT (differingPixels (shown, shown.getBounds(), frameOfPicture (18, 10, 194)), 0);
}

// A bar refreshes on its own, 30 times a second, from the moment it has a
// picture; until then nothing runs. Its timer is set to that period (JUCE's
// timers count whole milliseconds); how far apart the repaints come is the
// scheduler's business, so only that they come at all is waited for, with
// seconds to spare.
TEST (FilmStrip, TheComponentRepaintsItselfThirtyTimesASecondOnceItHasAPicture)
{
    std::atomic<float> level { 0.5f };
    FilmStripComponent bar (&level, 1.0f);
    bar.setSize (10, 194);
    bar.setVisible (true);
    const zelk::test::RepaintCounter repaints (bar);

    EXPECT_EQ (bar.getTimerInterval(), 0) << "no picture, no timer";
    EXPECT_FALSE (repaints.waitFor (1, 200)) << "no picture, no repaint";

    bar.setImage (meterPicture(), MeterComponent::frameCount);
    EXPECT_EQ (bar.getTimerInterval(), 1000 / 30);
    EXPECT_TRUE (repaints.waitFor (3, 10000));
}

TEST (LevelMeter, BothBarsFollowTheirLevelsOnTheirOwn)
{
    std::atomic<float> left { 0.2f }, right { 0.9f };
    MeterComponent meter (left, right);
    meter.setSize (40, 194);
    const zelk::test::RepaintCounter leftRepaints (meter.leftBar), rightRepaints (meter.rightBar);

    EXPECT_EQ (meter.leftBar.getTimerInterval(), 1000 / 30);
    EXPECT_EQ (meter.rightBar.getTimerInterval(), 1000 / 30);

    EXPECT_TRUE (leftRepaints.waitFor (3, 5000));
    EXPECT_TRUE (rightRepaints.waitFor (3, 5000));
}
