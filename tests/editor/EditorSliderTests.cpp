// The editor's sliders as a user reads them: what each one's value bubble
// says while a thumb is held, with its suffix and decimals, and how the
// crossover slider spreads its range over its length.
#include "EditorRig.h"
#include "HeadlessWindow.h"
#include "RenderedPixels.h"

#include <cmath>
#include <ostream>

using zelk::test::EditorRig;
using zelk::test::HeadlessWindow;

namespace
{
enum class Thumb
{
    only,
    lower,
    upper
};

struct SliderRow
{
    const char* what;
    const char* name; // the knob's component name; nullptr for a two-value slider
    juce::Identifier lower; // the knob's parameter, or the two-value slider's lower one
    juce::Identifier upper; // the two-value slider's upper parameter
    Thumb thumb; // the thumb held
    float value; // what the host sets while the thumb is held, in the parameter's range
    const char* bubble; // what the value bubble says then; nullptr: no bubble
    const char* suffix;
    int decimals; // -1: left to the framework
    double skew;
};

std::ostream& operator<< (std::ostream& os, const SliderRow& row) { return os << row.what; }

namespace ids = ParameterIDs;

const SliderRow sliderRows[] = {
    { "gain", "gainSlider", ids::flushGain, {}, Thumb::only, -6.0f, "-6.0 dB", " dB", 1, 1.0 },
    { "gain above zero", "gainSlider", ids::flushGain, {}, Thumb::only, 3.3f, "3.3 dB", " dB", 1, 1.0 },
    // The knobs' bubbles speak their parameters' own text (two decimals for
    // a step of 0.01), with no suffix.
    { "depth", "depthKnob", ids::flushDepth, {}, Thumb::only, 0.37f, "0.37", "", 1, 1.0 },
    { "attack bias", "attackBiasKnob", ids::flushAtackBias, {}, Thumb::only, 0.25f, "0.25", "", 1, 1.0 },
    { "release bias", "releaseBiasKnob", ids::flushReleaseBias, {}, Thumb::only, 0.75f, "0.75", "", 1, 1.0 },
    { "free rate", "rateKnob", ids::flushRate, {}, Thumb::only, 2.5f, "2.50", "", 1, 1.0 },
    { "synced rate", "syncRateKnob", ids::flushRateSync, {}, Thumb::only, 5.0f, nullptr, "", -1, 1.0 },
    // The two-value sliders show their own values: one decimal for the
    // angles, whole hertz for the crossovers.
    { "attack angle start", nullptr, ids::flushAtackAngleStart, ids::flushAtackAngleEnd, Thumb::lower, 0.37f, "0.4", "",
      1, 1.0 },
    { "attack angle end", nullptr, ids::flushAtackAngleStart, ids::flushAtackAngleEnd, Thumb::upper, 0.84f, "0.8", "",
      1, 1.0 },
    { "release angle start", nullptr, ids::flushReleaseAngleStart, ids::flushReleaseAngleEnd, Thumb::lower, 0.12f,
      "0.1", "", 1, 1.0 },
    { "release angle end", nullptr, ids::flushReleaseAngleStart, ids::flushReleaseAngleEnd, Thumb::upper, 0.66f, "0.7",
      "", 1, 1.0 },
    { "low-mid crossover", nullptr, ids::lowMidCrossoverFreq, ids::midHighCrossoverFreq, Thumb::lower, 250.0f, "250 Hz",
      " Hz", 0, 0.4 },
    { "mid-high crossover", nullptr, ids::lowMidCrossoverFreq, ids::midHighCrossoverFreq, Thumb::upper, 4321.0f,
      "4321 Hz", " Hz", 0, 0.4 },
};

// A bubble with the text we expect, made and drawn as the framework's slider
// makes and draws its value bubble: same look-and-feel, font, colour and
// placement against the slider.
class ExpectedBubble : public juce::BubbleComponent
{
public:
    ExpectedBubble (juce::Slider& s, juce::String textToShow)
        : slider (s), text (std::move (textToShow)), font (s.getLookAndFeel().getSliderPopupFont (s))
    {
        setAlwaysOnTop (true);
        setAllowedPlacement (s.getLookAndFeel().getSliderPopupPlacement (s));
        setLookAndFeel (&s.getLookAndFeel());
    }

    ~ExpectedBubble() override { setLookAndFeel (nullptr); }

    void getContentSize (int& w, int& h) override
    {
        w = font.getStringWidth (text) + 18;
        h = (int) (font.getHeight() * 1.6f);
    }

    void paintContent (juce::Graphics& g, int w, int h) override
    {
        g.setFont (font);
        g.setColour (slider.findColour (juce::TooltipWindow::textColourId, true));
        g.drawFittedText (text, juce::Rectangle<int> (w, h), juce::Justification::centred, 1);
    }

private:
    juce::Slider& slider;
    juce::String text;
    juce::Font font;
};
} // namespace

class EditorSliders : public EditorRig, public testing::WithParamInterface<SliderRow>
{
protected:
    std::unique_ptr<HeadlessWindow> window;

    void TearDown() override
    {
        window.reset();
        EditorRig::TearDown();
    }

    bool isTwoValue (const SliderRow& row) const { return row.name == nullptr; }

    // A two-value slider has no name: it is the one whose lower thumb
    // follows the row's lower parameter.
    juce::Slider& sliderFor (const SliderRow& row)
    {
        if (! isTwoValue (row))
            return child<juce::Slider> (row.name);

        auto& lower = parameter (row.lower);
        lower.setValueNotifyingHost (0.23f);
        for (auto* slider : zelk::test::childrenOf<juce::Slider> (*editor))
            if (slider->isTwoValue()
                && std::abs (slider->getMinValue() - lower.convertFrom0to1 (lower.getValue())) < 1.0e-4)
                return *slider;
        throw std::runtime_error ("no two-value slider follows " + row.lower.toString().toStdString());
    }

    void setHostValue (const juce::Identifier& id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    // Where the mouse grabs the row's thumb, in the editor's coordinates.
    juce::Point<float> grabPoint (const SliderRow& row, juce::Slider& slider) const
    {
        auto local = slider.getLocalBounds().getCentre().toFloat();
        if (row.thumb != Thumb::only)
        {
            const auto at = (float) slider.getPositionOfValue (row.thumb == Thumb::lower ? slider.getMinValue()
                                                                                         : slider.getMaxValue());
            local = slider.isVertical() ? local.withY (at) : local.withX (at);
        }
        return editor->getLocalPoint (&slider, local);
    }
};

TEST_P (EditorSliders, EachSliderShowsItsValueWithItsSuffixAndDecimals)
{
    const auto& row = GetParam();
    // The free-rate knob is shown with the sync switch off, the synced one with it on.
    parameter (ids::flushSyncOn).setValueNotifyingHost (juce::String (row.name) == "syncRateKnob" ? 1.0f : 0.0f);
    open().setSize (641, 1345);
    window = std::make_unique<HeadlessWindow> (*editor);
    auto& slider = sliderFor (row);
    ASSERT_TRUE (slider.isShowing());

    EXPECT_EQ (slider.getTextValueSuffix(), juce::String (row.suffix));
    if (row.decimals >= 0)
    {
        EXPECT_EQ (slider.getNumDecimalPlacesToDisplay(), row.decimals);
    }

    // Thumbs well apart, so that the one held is the one meant.
    if (isTwoValue (row))
    {
        setHostValue (row.upper, (float) slider.proportionOfLengthToValue (0.9));
        setHostValue (row.lower, (float) slider.proportionOfLengthToValue (0.1));
        ASSERT_LT (slider.valueToProportionOfLength (slider.getMinValue()), 0.2);
        ASSERT_GT (slider.valueToProportionOfLength (slider.getMaxValue()), 0.8);
    }

    // Held without moving, then the host sets the value: the bubble follows.
    const auto at = grabPoint (row, slider);
    window->press (at);
    setHostValue (row.thumb == Thumb::upper ? row.upper : row.lower, row.value);

    auto* bubble = slider.getCurrentPopupDisplay();
    if (row.bubble == nullptr)
    {
        EXPECT_EQ (bubble, nullptr);
        window->release (at);
        return;
    }
    ASSERT_NE (bubble, nullptr) << "no bubble while the thumb is held";
    EXPECT_EQ (bubble->getParentComponent(), editor.get()) << "the bubble is the editor's child";
    EXPECT_TRUE (bubble->isVisible());

    ExpectedBubble expected (slider, row.bubble);
    editor->addChildComponent (expected);
    expected.setPosition (&slider);
    const auto shown = zelk::test::render (*bubble);
    const auto wanted = zelk::test::render (expected);
    editor->removeChildComponent (&expected);

    EXPECT_EQ (bubble->getBounds(), expected.getBounds()) << "a bubble sized for another text";
    if (shown.getBounds() == wanted.getBounds())
    {
        EXPECT_EQ (zelk::test::differingPixels (shown, shown.getBounds(), wanted, wanted.getBounds()), 0)
            << "the bubble does not say \"" << row.bubble << "\"";
    }
    EXPECT_GT (zelk::test::paintedPixels (shown, shown.getBounds()), 0);

    window->release (at);
}

// Where the middle of each slider's length lies: halfway through the range,
// except on the crossover slider, whose skew of 0.4 gives the lower
// frequencies more room: 20 + 19980 x 0.5^(1 / 0.4), about 3552 Hz.
TEST_P (EditorSliders, TheMiddleOfTheLengthFollowsTheSkew)
{
    const auto& row = GetParam();
    open().setSize (641, 1345);
    auto& slider = sliderFor (row);

    EXPECT_DOUBLE_EQ (slider.getSkewFactor(), row.skew);
    EXPECT_FALSE (slider.isSymmetricSkew());

    const auto range = slider.getRange();
    const double middle = range.getStart() + range.getLength() * std::pow (0.5, 1.0 / row.skew);
    EXPECT_NEAR (slider.proportionOfLengthToValue (0.5), middle, 1.0e-6 * range.getLength());
}

INSTANTIATE_TEST_SUITE_P (Table, EditorSliders, testing::ValuesIn (sliderRows),
                          [] (const testing::TestParamInfo<SliderRow>& row)
                          { return juce::String (row.param.what).replaceCharacters (" -", "__").toStdString(); });
