// The two-value sliders: their layout and drawing rectangles, checked against
// worked examples and against the pictures painted where they belong, and
// their binding to a real processor's parameters, driven by host changes and
// by mouse drags through a headless window, with every parameter change and
// gesture the host would see logged.
#include "DoubleParameterSlider.h"
#include "DoubleParameterSliderv.h"
#include "PluginProcessor.h"

#include "RenderedPixels.h"
#include "helpers/HeadlessWindow.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using zelk::test::differingPixels;
using zelk::test::render;
using Horizontal = DoubleParameterSlider::DoubleParameterLookAndFeel;
using Vertical = DoubleParameterSliderv::DoubleParameterLookAndFeelv;

void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected, const char* what)
{
    constexpr float tolerance = 1.0e-3f;
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance) << what;
}

// ---- Layout -----------------------------------------------------------------

// A slider of the given orientation over the range the editor gives it.
std::unique_ptr<juce::Slider> makeSlider (TovricAudioProcessor& processor, bool vertical)
{
    if (vertical)
        return std::make_unique<DoubleParameterSliderv> (processor.getApvts(), juce::Range<double> (20.0, 20000.0));
    return std::make_unique<DoubleParameterSlider> (processor.getApvts(), juce::Range<double> (0.0, 1.0));
}

struct LayoutCase
{
    bool vertical;
    int width;
    int height;
    juce::Rectangle<int> sliderBounds;
};

std::ostream& operator<< (std::ostream& os, const LayoutCase& c)
{
    return os << (c.vertical ? "vertical " : "horizontal ") << c.width << " x " << c.height;
}

const LayoutCase layoutCases[] = {
    // The editor's sizes.
    { false, 250, 94, { 47, 0, 147, 94 } },
    { true, 94, 355, { 0, 0, 94, 261 } },
    // 0.6 x 95 = 57 on the right, 0.5 x 95 = 47.5 -> 47 on the left.
    { false, 250, 95, { 47, 0, 146, 95 } },
    { false, 100, 20, { 10, 0, 78, 20 } },
    // Too narrow: the right inset takes everything, the left inset what is left.
    { false, 60, 50, { 25, 0, 5, 50 } },
    { false, 10, 40, { 0, 0, 0, 40 } },
    // Shorter than wide: no room left for values.
    { true, 50, 40, { 0, 0, 50, 0 } },
    { true, 30, 100, { 0, 0, 30, 70 } },
};

class TwoValueLayout : public testing::TestWithParam<LayoutCase>
{
protected:
    TovricAudioProcessor processor;
};

TEST_P (TwoValueLayout, SliderBoundsAndNoTextBox)
{
    const auto& c = GetParam();
    const auto slider = makeSlider (processor, c.vertical);
    slider->setBounds (0, 0, c.width, c.height);

    const auto layout = slider->getLookAndFeel().getSliderLayout (*slider);
    EXPECT_EQ (layout.sliderBounds, c.sliderBounds);
    EXPECT_TRUE (layout.textBoxBounds.isEmpty());
}

INSTANTIATE_TEST_SUITE_P (Sizes, TwoValueLayout, testing::ValuesIn (layoutCases));

// ---- Drawing rectangles -----------------------------------------------------

TEST (TwoValueRectangles, HorizontalWorkedExampleAt250By94)
{
    // Slider bounds (47, 0, 147, 94), lower thumb at 47, upper at 194.
    expectRect (Horizontal::trackArea (47, 0, 147, 94, 47.0f, 194.0f), { 13.16f, -20.0f, 214.68f, 94.0f }, "track");
    expectRect (Horizontal::lowerThumbArea (47, 0, 147, 94, 47.0f), { 0.0f, 1.0f, 94.0f, 94.0f }, "lower thumb");
    expectRect (Horizontal::upperThumbArea (47, 0, 147, 94, 194.0f), { 156.4f, 1.0f, 94.0f, 94.0f }, "upper thumb");
}

TEST (TwoValueRectangles, VerticalWorkedExampleAt94By355)
{
    // Slider bounds (0, 0, 94, 261), lower thumb at 261, upper at 0.
    expectRect (Vertical::trackArea (0, 0, 94, 261, 261.0f, 0.0f), { 38.955224f, 37.0f, 11.0f, 261.0f }, "track");
    expectRect (Vertical::lowerThumbArea (0, 0, 94, 261, 261.0f), { 0.0f, 261.0f, 94.0f, 94.0f }, "lower thumb");
    expectRect (Vertical::upperThumbArea (0, 0, 94, 261, 0.0f), { 0.0f, 0.0f, 94.0f, 94.0f }, "upper thumb");
}

TEST (TwoValueRectangles, HorizontalEqualValues)
{
    // Both at 120.5: a 0.72 x height track centred there, the upper thumb
    // 0.1 x height to the right of the lower one.
    const auto track = Horizontal::trackArea (47, 0, 147, 94, 120.5f, 120.5f);
    EXPECT_NEAR (track.getWidth(), 67.68f, 1.0e-3f);
    EXPECT_NEAR (track.getCentreX(), 120.5f, 1.0e-3f);
    const auto lower = Horizontal::lowerThumbArea (47, 0, 147, 94, 120.5f);
    const auto upper = Horizontal::upperThumbArea (47, 0, 147, 94, 120.5f);
    EXPECT_NEAR (upper.getX() - lower.getX(), 9.4f, 1.0e-3f);
}

TEST (TwoValueRectangles, VerticalEqualValues)
{
    EXPECT_EQ (Vertical::trackArea (0, 0, 94, 261, 130.0f, 130.0f).getHeight(), 0.0f);
    EXPECT_EQ (Vertical::lowerThumbArea (0, 0, 94, 261, 130.0f), Vertical::upperThumbArea (0, 0, 94, 261, 130.0f));
}

// ---- Pixels -----------------------------------------------------------------

// What a two-value slider must look like: the track picture stretched over
// its rectangle, then the thumb picture over the lower and the upper thumb's.
juce::Image expectedSlider (int width, int height, const juce::Image& track, juce::Rectangle<float> trackArea,
                            juce::Rectangle<float> lowerThumb, juce::Rectangle<float> upperThumb)
{
    const auto thumb = zelk::test::picture (BinaryData::slider_tab_png, BinaryData::slider_tab_pngSize);
    auto image = zelk::test::blank (width, height);
    juce::Graphics g (image);
    g.drawImage (track, trackArea, juce::RectanglePlacement::stretchToFit);
    g.drawImage (thumb, lowerThumb, juce::RectanglePlacement::stretchToFit);
    g.drawImage (thumb, upperThumb, juce::RectanglePlacement::stretchToFit);
    return image;
}

// A slider of either orientation at the editor's size, its thumbs set
// without any parameter, and the rectangles its pictures must fill.
struct PixelCase
{
    const char* label;
    bool vertical;
    double lower, upper;
    juce::Rectangle<float> track, lowerThumb, upperThumb;
};

void PrintTo (const PixelCase& c, std::ostream* os)
{
    *os << (c.vertical ? "vertical " : "horizontal ") << c.lower << ".." << c.upper;
}

const PixelCase pixelCases[] = {
    { "HorizontalAtTheRangeEnds",
      false,
      0.0,
      1.0,
      { 13.16f, -20.0f, 214.68f, 94.0f },
      { 0.0f, 1.0f, 94.0f, 94.0f },
      { 156.4f, 1.0f, 94.0f, 94.0f } },
    // Both at 47 + 0.5 x 147 = 120.5: the upper thumb is drawn over the lower.
    { "HorizontalWithEqualValuesDrawsTheUpperThumbOverTheLower",
      false,
      0.5,
      0.5,
      { 86.66f, -20.0f, 67.68f, 94.0f },
      { 73.5f, 1.0f, 94.0f, 94.0f },
      { 82.9f, 1.0f, 94.0f, 94.0f } },
    { "VerticalAtTheRangeEnds",
      true,
      20.0,
      20000.0,
      { 38.955224f, 37.0f, 11.0f, 261.0f },
      { 0.0f, 261.0f, 94.0f, 94.0f },
      { 0.0f, 0.0f, 94.0f, 94.0f } },
};

class TwoValuePixels : public testing::TestWithParam<PixelCase>
{
protected:
    TovricAudioProcessor processor;
};

TEST_P (TwoValuePixels, PicturesFillTheirRectangles)
{
    const auto& c = GetParam();
    const auto slider = makeSlider (processor, c.vertical);
    slider->setBounds (0, 0, c.vertical ? 94 : 250, c.vertical ? 355 : 94);
    slider->setMinAndMaxValues (c.lower, c.upper, juce::dontSendNotification);

    const auto track = c.vertical
                           ? zelk::test::picture (BinaryData::band_slider_bar_png, BinaryData::band_slider_bar_pngSize)
                           : zelk::test::picture (BinaryData::bias_slider_bar_png, BinaryData::bias_slider_bar_pngSize);
    const auto expected =
        expectedSlider (slider->getWidth(), slider->getHeight(), track, c.track, c.lowerThumb, c.upperThumb);
    EXPECT_EQ (differingPixels (render (*slider), expected.getBounds(), expected, expected.getBounds()), 0);
}

INSTANTIATE_TEST_SUITE_P (Cases, TwoValuePixels, testing::ValuesIn (pixelCases),
                          [] (const auto& row) { return std::string (row.param.label); });

TEST (TwoValueEqualPixels, VerticalWithEqualValuesShowsOneThumbAndNoTrack)
{
    TovricAudioProcessor processor;
    DoubleParameterSliderv slider (processor.getApvts(), { 20.0, 20000.0 });
    slider.setBounds (0, 0, 94, 355);
    slider.setMinAndMaxValues (10010.0, 10010.0, juce::dontSendNotification);

    // 10010 is half way: 261 - 0.5 x 261 = 130.5. The track has no height;
    // the thumb is drawn twice at the same place, the upper over the lower.
    const auto thumb = zelk::test::picture (BinaryData::slider_tab_png, BinaryData::slider_tab_pngSize);
    auto expected = zelk::test::blank (94, 355);
    {
        juce::Graphics g (expected);
        for (int i = 0; i < 2; ++i)
            g.drawImage (thumb, { 0.0f, 130.5f, 94.0f, 94.0f }, juce::RectanglePlacement::stretchToFit);
    }
    EXPECT_EQ (differingPixels (render (slider), expected.getBounds(), expected, expected.getBounds()), 0);
}

// ---- Parameters -------------------------------------------------------------

// Every parameter change and gesture the processor reports to its host, in order.
class HostLog : public juce::AudioProcessorListener
{
public:
    enum class Kind
    {
        begin,
        change,
        end
    };

    struct Entry
    {
        Kind kind;
        int index;

        bool operator== (const Entry& other) const { return kind == other.kind && index == other.index; }
    };

    explicit HostLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    std::vector<Entry> take()
    {
        const std::scoped_lock lock (mutex);
        return std::exchange (entries, {});
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        add (Kind::change, index);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        add (Kind::begin, index);
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add (Kind::end, index); }

private:
    void add (Kind kind, int index)
    {
        const std::scoped_lock lock (mutex);
        entries.push_back ({ kind, index });
    }

    juce::AudioProcessor& processor;
    std::mutex mutex;
    std::vector<Entry> entries;
};

std::ostream& operator<< (std::ostream& os, const HostLog::Entry& e)
{
    const char* names[] = { "begin", "change", "end" };
    return os << names[(int) e.kind] << " " << e.index;
}

// One complete gesture on one parameter, as the host sees it.
std::vector<HostLog::Entry> gesture (int index)
{
    return { { HostLog::Kind::begin, index }, { HostLog::Kind::change, index }, { HostLog::Kind::end, index } };
}

std::vector<HostLog::Entry> operator+ (std::vector<HostLog::Entry> a, const std::vector<HostLog::Entry>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// Lets the slider's asynchronous notifications and the attachments' updates run.
void deliverMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

// A two-value slider bound to two parameters of a real processor, in a
// headless window, with the host's view of the parameters logged.
template <typename Slider>
class BoundSlider
{
public:
    BoundSlider (const char* lowerID, const char* upperID, juce::Range<double> range, float lowerValue,
                 float upperValue, int width, int height)
        : lower (*processor.getApvts().getParameter (lowerID)), upper (*processor.getApvts().getParameter (upperID))
    {
        hostSets (lower, lowerValue);
        hostSets (upper, upperValue);
        log.take();

        slider = std::make_unique<Slider> (processor.getApvts(), range);
        slider->setBounds (0, 0, width, height);
        window = std::make_unique<zelk::test::HeadlessWindow> (*slider);
        slider->setParams (lowerID, upperID);
    }

    ~BoundSlider()
    {
        window.reset();
        slider.reset();
    }

    /** A host (or preset) change on the message thread. */
    static void hostSets (juce::RangedAudioParameter& parameter, float value)
    {
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    static float valueOf (const juce::RangedAudioParameter& parameter)
    {
        return parameter.convertFrom0to1 (parameter.getValue());
    }

    /** Presses at the given value's position (nudged by `offset` pixels),
        drags to another value's position and releases, letting the slider's
        notifications run after each step. */
    void userDrags (double from, double to, float offset = 0.0f)
    {
        const auto at = [this] (double value, float nudge)
        {
            const auto p = slider->getPositionOfValue (value) + nudge;
            const auto across =
                slider->isVertical() ? (float) slider->getWidth() / 2.0f : (float) slider->getHeight() / 2.0f;
            return slider->isVertical() ? juce::Point<float> (across, p) : juce::Point<float> (p, across);
        };
        window->press (at (from, offset));
        deliverMessages();
        window->drag (at (to, 0.0f));
        deliverMessages();
        window->release (at (to, 0.0f));
        deliverMessages();
    }

    TovricAudioProcessor processor;
    HostLog log { processor };
    juce::RangedAudioParameter& lower;
    juce::RangedAudioParameter& upper;
    std::unique_ptr<Slider> slider;
    std::unique_ptr<zelk::test::HeadlessWindow> window;
};

using AngleSlider = BoundSlider<DoubleParameterSlider>;
using CrossoverSlider = BoundSlider<DoubleParameterSliderv>;

AngleSlider attackSlider (float lowerValue, float upperValue)
{
    return AngleSlider ("FlushAtackAngleStart", "FlushAtackAngleEnd", { 0.0, 1.0 }, lowerValue, upperValue, 250, 94);
}

constexpr double eps = 1.0e-6;

TEST (TwoValueParameters, ShowTheStoredValuesAndWriteNothingWhenBound)
{
    auto s = attackSlider (0.3f, 0.6f);
    EXPECT_NEAR (s.slider->getMinValue(), 0.3, eps);
    EXPECT_NEAR (s.slider->getMaxValue(), 0.6, eps);
    deliverMessages();
    EXPECT_TRUE (s.log.take().empty());
}

TEST (TwoValueParameters, AStoredLowerAboveTheUpperShowsBothAtTheLower)
{
    auto s = attackSlider (0.7f, 0.4f);
    EXPECT_NEAR (s.slider->getMinValue(), 0.7, eps);
    EXPECT_NEAR (s.slider->getMaxValue(), 0.7, eps);
    deliverMessages();
    EXPECT_TRUE (s.log.take().empty());
    EXPECT_NEAR (AngleSlider::valueOf (s.upper), 0.4f, eps);
}

TEST (TwoValueParameters, HostSetsTheLowerAboveTheUpper)
{
    auto s = attackSlider (0.2f, 0.5f);
    AngleSlider::hostSets (s.lower, 0.8f);
    s.log.take();
    deliverMessages();

    EXPECT_NEAR (s.slider->getMinValue(), 0.8, eps);
    EXPECT_NEAR (s.slider->getMaxValue(), 0.8, eps);
    EXPECT_NEAR (AngleSlider::valueOf (s.upper), 0.5f, eps) << "the pushed thumb's parameter keeps its value";
    EXPECT_TRUE (s.log.take().empty()) << "nothing written back";

    // The next user move writes the pushed upper value as well. A press just
    // left of the pair takes the lower thumb and already moves it to the
    // pointer (0.79): the lower value, then the pushed upper value, are
    // written. The drag down to 0.7 then writes the lower value alone.
    s.userDrags (0.8, 0.7, -1.0f);
    EXPECT_NEAR (AngleSlider::valueOf (s.lower), 0.7f, eps);
    EXPECT_NEAR (AngleSlider::valueOf (s.upper), 0.8f, eps);
    const auto lowerIndex = s.lower.getParameterIndex();
    EXPECT_EQ (s.log.take(), gesture (lowerIndex) + gesture (s.upper.getParameterIndex()) + gesture (lowerIndex));
}

// As a freshly bound slider shows the pair: both thumbs at the lower value.
TEST (TwoValueParameters, HostSetsTheUpperBelowTheLower)
{
    auto s = attackSlider (0.3f, 0.6f);
    AngleSlider::hostSets (s.upper, 0.1f);
    s.log.take();
    deliverMessages();

    EXPECT_NEAR (s.slider->getMinValue(), 0.3, eps);
    EXPECT_NEAR (s.slider->getMaxValue(), 0.3, eps);
    EXPECT_NEAR (AngleSlider::valueOf (s.lower), 0.3f, eps);
    EXPECT_NEAR (AngleSlider::valueOf (s.upper), 0.1f, eps) << "the pushed thumb's parameter keeps its value";
    EXPECT_TRUE (s.log.take().empty());
}

TEST (TwoValueParameters, AUserMoveOfOneThumbIsOneGestureOnItsParameter)
{
    struct Case
    {
        const char* thumb;
        double from;
        double to;
        float lower;
        float upper;
        bool movesLower;
    };
    const Case cases[] = {
        { "lower", 0.2, 0.35, 0.35f, 0.8f, true },
        { "upper", 0.8, 0.65, 0.2f, 0.65f, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.thumb);
        auto s = attackSlider (0.2f, 0.8f);
        s.userDrags (c.from, c.to);
        EXPECT_NEAR (AngleSlider::valueOf (s.lower), c.lower, eps);
        EXPECT_NEAR (AngleSlider::valueOf (s.upper), c.upper, eps);
        EXPECT_EQ (s.log.take(), gesture ((c.movesLower ? s.lower : s.upper).getParameterIndex()));
    }
}

TEST (TwoValueParameters, DraggingTheLowerThumbPastTheUpperPushesItAndWritesBothLowerFirst)
{
    auto s = attackSlider (0.2f, 0.5f);
    s.userDrags (0.2, 0.8);

    EXPECT_NEAR (s.slider->getMinValue(), 0.8, eps);
    EXPECT_NEAR (s.slider->getMaxValue(), 0.8, eps);
    EXPECT_NEAR (AngleSlider::valueOf (s.lower), 0.8f, eps);
    EXPECT_NEAR (AngleSlider::valueOf (s.upper), 0.8f, eps);
    EXPECT_EQ (s.log.take(), gesture (s.lower.getParameterIndex()) + gesture (s.upper.getParameterIndex()));
}

TEST (TwoValueParameters, HostAutomationOnAnotherThreadMovesTheThumbsAndWritesNothing)
{
    auto s = attackSlider (0.2f, 0.5f);
    std::thread audio (
        [&s]
        {
            for (int i = 1; i <= 50; ++i)
                AngleSlider::hostSets (s.upper, 0.5f + 0.005f * (float) i);
            AngleSlider::hostSets (s.lower, 0.4f);
        });
    audio.join();
    s.log.take();

    deliverMessages();
    EXPECT_NEAR (s.slider->getMinValue(), 0.4, eps);
    EXPECT_NEAR (s.slider->getMaxValue(), 0.75, eps);
    EXPECT_TRUE (s.log.take().empty());
}

TEST (TwoValueParameters, ASliderDestroyedWithAnUpdatePendingGetsNoCallback)
{
    auto s = attackSlider (0.2f, 0.5f);
    std::thread audio ([&s] { AngleSlider::hostSets (s.upper, 0.9f); });
    audio.join();
    s.window.reset();
    s.slider.reset();
    deliverMessages();
    EXPECT_NEAR (AngleSlider::valueOf (s.upper), 0.9f, eps);
}

// ---- Following the host ----------------------------------------------------

// One value a host sets: the lower or the upper thumb's parameter, normalised.
struct HostSet
{
    bool upper;
    float value;
};

// What a host does while the slider is open: rounds of changes, each made on
// the audio thread (automation arriving with the audio) or the message thread
// (the host's own controls, a preset), after each of which the message thread
// runs as it would between the host's screen updates.
struct FollowCase
{
    const char* what;
    bool audioThread;
    std::vector<std::vector<HostSet>> rounds;
};

std::ostream& operator<< (std::ostream& os, const FollowCase& c) { return os << c.what; }

const FollowCase followCases[] = {
    { "start set above the end, then the end lowered, as automation",
      true,
      { { { false, 0.7f } }, { { true, 0.05f } } } },
    { "start set above the end, then the end lowered, by the host",
      false,
      { { { false, 0.7f } }, { { true, 0.05f } } } },
    { "end lowered below the start, then the start raised", true, { { { true, 0.3f } }, { { false, 0.8f } } } },
    { "both in one round, start first", true, { { { false, 0.9f }, { true, 0.1f } } } },
    { "both in one round, end first", true, { { { true, 0.1f }, { false, 0.9f } } } },
    { "start above the end, then back below it",
      true,
      { { { false, 0.9f } }, { { true, 0.2f } }, { { false, 0.1f } } } },
    { "end to the bottom of the range after the start", true, { { { false, 0.6f } }, { { true, 0.0f } } } },
    { "an ordinary pair, end first", true, { { { true, 0.6f } }, { { false, 0.4f } } } },
};

// Binds a second slider to the same two parameters, as a freshly opened
// editor does.
template <typename Slider>
std::unique_ptr<Slider> freshSlider (BoundSlider<Slider>& open, const char* lowerID, const char* upperID,
                                     juce::Range<double> range)
{
    auto fresh = std::make_unique<Slider> (open.processor.getApvts(), range);
    fresh->setBounds (open.slider->getBounds());
    fresh->setParams (lowerID, upperID);
    return fresh;
}

template <typename Slider>
void expectSameAsFresh (BoundSlider<Slider>& open, const char* lowerID, const char* upperID, juce::Range<double> range,
                        const FollowCase& c)
{
    // What the host itself reports: one change per value it set, and nothing
    // the slider writes back.
    std::vector<HostLog::Entry> hostChanges;
    for (const auto& round : c.rounds)
    {
        for (const auto& set : round)
            hostChanges.push_back (
                { HostLog::Kind::change, (set.upper ? open.upper : open.lower).getParameterIndex() });

        const auto setAll = [&open, &round]
        {
            for (const auto& set : round)
                (set.upper ? open.upper : open.lower).setValueNotifyingHost (set.value);
        };
        if (c.audioThread)
            std::thread (setAll).join();
        else
            setAll();
        deliverMessages();
    }

    const auto fresh = freshSlider (open, lowerID, upperID, range);
    EXPECT_NEAR (open.slider->getMinValue(), fresh->getMinValue(), eps);
    EXPECT_NEAR (open.slider->getMaxValue(), fresh->getMaxValue(), eps);
    const auto shown = render (*open.slider), wanted = render (*fresh);
    EXPECT_EQ (differingPixels (shown, shown.getBounds(), wanted, wanted.getBounds()), 0);
    EXPECT_EQ (open.log.take(), hostChanges) << "nothing written back";
}

class TwoValueFollowing : public testing::TestWithParam<FollowCase>
{
};

TEST_P (TwoValueFollowing, AnOpenAngleSliderShowsWhatAFreshOneShows)
{
    auto s = attackSlider (0.2f, 0.5f);
    expectSameAsFresh (s, "FlushAtackAngleStart", "FlushAtackAngleEnd", { 0.0, 1.0 }, GetParam());
}

TEST_P (TwoValueFollowing, AnOpenCrossoverSliderShowsWhatAFreshOneShows)
{
    CrossoverSlider s ("LowMidCrossoverFreq", "MidHighCrossoverFreq", { 20.0, 20000.0 }, 200.0f, 5000.0f, 94, 355);
    expectSameAsFresh (s, "LowMidCrossoverFreq", "MidHighCrossoverFreq", { 20.0, 20000.0 }, GetParam());
}

INSTANTIATE_TEST_SUITE_P (Orders, TwoValueFollowing, testing::ValuesIn (followCases),
                          [] (const testing::TestParamInfo<FollowCase>& row)
                          {
                              return juce::String (row.param.what)
                                  .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ")
                                  .replaceCharacter (' ', '_')
                                  .toStdString();
                          });

TEST (TwoValueParameters, TheCrossoverSliderDragsItsUpperThumbDownInHertz)
{
    CrossoverSlider s ("LowMidCrossoverFreq", "MidHighCrossoverFreq", { 20.0, 20000.0 }, 200.0f, 5000.0f, 94, 355);
    EXPECT_NEAR (s.slider->getMinValue(), 200.0, eps);
    EXPECT_NEAR (s.slider->getMaxValue(), 5000.0, eps);

    s.userDrags (5000.0, 100.0);
    EXPECT_NEAR (CrossoverSlider::valueOf (s.lower), 100.0f, 0.5f) << "pushed down with the upper thumb";
    EXPECT_NEAR (CrossoverSlider::valueOf (s.upper), 100.0f, 0.5f);
    EXPECT_EQ (s.log.take(), gesture (s.lower.getParameterIndex()) + gesture (s.upper.getParameterIndex()));
}
} // namespace
