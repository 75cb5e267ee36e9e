// The film-strip knobs as the editor sets them up (a rotary slider bound to
// the real parameter), painted into images and compared with the frames of
// the embedded strips.
#include "CustomLookAndFeels.h"
#include "Parameters.h"
#include "PluginProcessor.h"

#include "RenderedPixels.h"
#include "helpers/HeadlessWindow.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace
{
using zelk::test::differingPixels;
using zelk::test::render;

// How the pictures are cut into frames.
struct Strip
{
    const char* data;
    int size;
    int frameWidth;
    int frameHeight;
    int frames;
    bool leftToRight;

    juce::Rectangle<int> frame (int k) const
    {
        return leftToRight ? juce::Rectangle<int> (k * frameWidth, 0, frameWidth, frameHeight)
                           : juce::Rectangle<int> (0, k * frameHeight, frameWidth, frameHeight);
    }
};

const Strip rateStrip {
    BinaryData::knob_depth_277x277px_png, BinaryData::knob_depth_277x277px_pngSize, 209, 209, 9, false
};
const Strip gainStrip { BinaryData::new_101x272x60_png, BinaryData::new_101x272x60_pngSize, 68, 232, 62, true };
const Strip knobStrip {
    BinaryData::zelkFKnob178x178x129_png, BinaryData::zelkFKnob178x178x129_pngSize, 178, 178, 129, false
};

enum class Look
{
    A,
    B,
    C
};

std::unique_ptr<juce::LookAndFeel> makeLook (Look look)
{
    switch (look)
    {
        case Look::A:
            return std::make_unique<CustomLookAndFeelA>();
        case Look::B:
            return std::make_unique<CustomLookAndFeelB>();
        case Look::C:
            break;
    }
    return std::make_unique<CustomLookAndFeelC>();
}

const Strip& stripOf (Look look) { return look == Look::A ? rateStrip : (look == Look::B ? gainStrip : knobStrip); }

// A parameter value (in its own units) and the frame it must show.
struct KnobCase
{
    Look look;
    const char* parameterID;
    float value;
    int frame;
};

std::ostream& operator<< (std::ostream& os, const KnobCase& c)
{
    return os << c.parameterID << " = " << c.value << " -> frame " << c.frame;
}

const KnobCase knobCases[] = {
    // Free rate 0.01 ... 20 Hz: the minimum, one step above, the default, the maximum.
    { Look::A, "FlushRate", 0.01f, 0 },
    { Look::A, "FlushRate", 0.02f, 1 },
    { Look::A, "FlushRate", 5.0f, 2 },
    { Look::A, "FlushRate", 20.0f, 8 },
    // Synced rate: note value k shows frame k.
    { Look::A, "FlushRateSync", 0.0f, 0 },
    { Look::A, "FlushRateSync", 1.0f, 1 },
    { Look::A, "FlushRateSync", 2.0f, 2 },
    { Look::A, "FlushRateSync", 3.0f, 3 },
    { Look::A, "FlushRateSync", 4.0f, 4 },
    { Look::A, "FlushRateSync", 5.0f, 5 },
    { Look::A, "FlushRateSync", 6.0f, 6 },
    { Look::A, "FlushRateSync", 7.0f, 7 },
    { Look::A, "FlushRateSync", 8.0f, 8 },
    // Output gain -12 ... 12 dB.
    { Look::B, "FlushGain", -12.0f, 0 },
    { Look::B, "FlushGain", -11.9f, 1 },
    { Look::B, "FlushGain", 0.0f, 31 },
    { Look::B, "FlushGain", 12.0f, 61 },
    // Depth and the two biases, 0 ... 1.
    { Look::C, "FlushDepth", 0.0f, 0 },
    { Look::C, "FlushDepth", 0.01f, 2 },
    { Look::C, "FlushDepth", 0.5f, 64 },
    { Look::C, "FlushDepth", 1.0f, 128 },
    { Look::C, "FlushAtackBias", 0.01f, 2 },
    { Look::C, "FlushReleaseBias", 1.0f, 128 },
};

// A knob as the editor makes it: rotary vertical drag, no text box, the
// look-and-feel, and an attachment to the processor's parameter.
class Knob
{
public:
    Knob (Look look, const char* parameterID) : lookAndFeel (makeLook (look))
    {
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setLookAndFeel (lookAndFeel.get());
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.getApvts(),
                                                                                             parameterID, slider);
        parameter = processor.getApvts().getParameter (parameterID);
    }

    ~Knob()
    {
        attachment.reset();
        slider.setLookAndFeel (nullptr);
    }

    void set (float value) { parameter->setValueNotifyingHost (parameter->convertTo0to1 (value)); }

    TovricAudioProcessor processor;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    juce::Slider slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    juce::RangedAudioParameter* parameter = nullptr;
};

class KnobFrames : public testing::TestWithParam<KnobCase>
{
};

TEST_P (KnobFrames, ShowTheFrameOfTheValueRoundedUp)
{
    const auto& c = GetParam();
    const auto& strip = stripOf (c.look);
    const auto picture = zelk::test::picture (strip.data, strip.size);
    ASSERT_TRUE (picture.isValid());

    Knob knob (c.look, c.parameterID);
    knob.set (c.value);
    knob.slider.setBounds (0, 0, strip.frameWidth, strip.frameHeight);
    const auto shown = render (knob.slider);
    const auto area = shown.getBounds();

    EXPECT_EQ (differingPixels (shown, area, picture, strip.frame (c.frame)), 0);
    // The neighbouring frames differ, so the match above is that frame's alone.
    if (c.frame > 0)
    {
        EXPECT_GT (differingPixels (shown, area, picture, strip.frame (c.frame - 1)), 0);
    }
    if (c.frame + 1 < strip.frames)
    {
        EXPECT_GT (differingPixels (shown, area, picture, strip.frame (c.frame + 1)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P (EditorParameters, KnobFrames, testing::ValuesIn (knobCases));

// The frame fills the slider, each axis scaled on its own; the depth strip's
// extra right-hand column never shows.
struct StretchCase
{
    Look look;
    const char* parameterID;
    float value;
    int frame;
    int width;
    int height;
};

std::ostream& operator<< (std::ostream& os, const StretchCase& c)
{
    return os << c.parameterID << " at " << c.width << " x " << c.height;
}

class KnobStretch : public testing::TestWithParam<StretchCase>
{
};

TEST_P (KnobStretch, FillsTheSliderWithTheFrame)
{
    const auto& c = GetParam();
    const auto& strip = stripOf (c.look);
    const auto frame = zelk::test::picture (strip.data, strip.size).getClippedImage (strip.frame (c.frame));

    auto expected = zelk::test::blank (c.width, c.height);
    {
        juce::Graphics g (expected);
        g.drawImage (frame, expected.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    Knob knob (c.look, c.parameterID);
    knob.set (c.value);
    knob.slider.setBounds (0, 0, c.width, c.height);
    EXPECT_EQ (differingPixels (render (knob.slider), expected.getBounds(), expected, expected.getBounds(), 2), 0);
}

INSTANTIATE_TEST_SUITE_P (Sizes, KnobStretch,
                          testing::Values (StretchCase { Look::A, "FlushRate", 20.0f, 8, 120, 80 },
                                           StretchCase { Look::B, "FlushGain", 0.0f, 31, 40, 260 },
                                           StretchCase { Look::C, "FlushDepth", 0.5f, 64, 179, 178 },
                                           StretchCase { Look::C, "FlushDepth", 1.0f, 128, 120, 120 }));

TEST (KnobLookAndFeels, DecodeTheirStripsWhenConstructed)
{
    const CustomLookAndFeelA a;
    const CustomLookAndFeelB b;
    const CustomLookAndFeelC c;
    EXPECT_EQ (a.stripImage.getBounds(), juce::Rectangle<int> (0, 0, 209, 1881));
    EXPECT_EQ (b.stripImage.getBounds(), juce::Rectangle<int> (0, 0, 4216, 232));
    EXPECT_EQ (c.stripImage.getBounds(), juce::Rectangle<int> (0, 0, 179, 22962));
}

TEST (KnobLookAndFeels, DrawOnlyTheFrame)
{
    // A knob dragged to a new value redraws only its frame: nothing of the
    // framework's own knob (track, thumb, outline) appears around it.
    Knob knob (Look::C, "FlushDepth");
    knob.set (0.25f);
    knob.slider.setBounds (0, 0, 178, 178);
    const auto picture = zelk::test::picture (knobStrip.data, knobStrip.size);
    const auto shown = render (knob.slider);
    EXPECT_EQ (differingPixels (shown, shown.getBounds(), picture, knobStrip.frame (32)), 0);
}

// A knob look whose strip could not be decoded: bytes that are no picture.
class UndecodableStrip : public FilmStripKnobLookAndFeel
{
public:
    UndecodableStrip() : FilmStripKnobLookAndFeel (notAPicture, (int) sizeof (notAPicture), { 178, 178, 129, false }) {}

    static constexpr char notAPicture[] = "not a picture";
};

TEST (KnobLookAndFeels, AKnobWhoseStripFailedToDecodeIsBlankButStillDrags)
{
    UndecodableStrip look;
    ASSERT_FALSE (look.stripImage.isValid());

    juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel (&look);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5);
    knob.setBounds (0, 0, 178, 178);
    EXPECT_EQ (zelk::test::paintedPixels (render (knob), knob.getLocalBounds()), 0)
        << "no fallback to the framework's own knob";

    {
        zelk::test::HeadlessWindow window (knob);
        window.press ({ 89.0f, 89.0f });
        window.drag ({ 89.0f, 40.0f });
        window.release ({ 89.0f, 40.0f });
    }
    EXPECT_GT (knob.getValue(), 0.5) << "dragged up";
    knob.setLookAndFeel (nullptr);
}
} // namespace
