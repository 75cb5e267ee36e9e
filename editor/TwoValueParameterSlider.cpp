#include "TwoValueParameterSlider.h"

namespace
{
// Puts a new attachment in place of the one the member held and sends the
// initial update, so the thumb shows the current value at once. With no such
// parameter the member is left empty (and a debug build asserts).
void attach (std::unique_ptr<juce::ParameterAttachment>& member, juce::AudioProcessorValueTreeState& state,
             const juce::String& parameterID, std::function<void (float)> onChange)
{
    auto* parameter = state.getParameter (parameterID);
    jassert (parameter != nullptr);
    if (parameter == nullptr)
    {
        member.reset();
        return;
    }

    member = std::make_unique<juce::ParameterAttachment> (*parameter, std::move (onChange), nullptr);
    member->sendInitialUpdate();
}
} // namespace

TwoValueParameterSlider::TwoValueParameterSlider (juce::AudioProcessorValueTreeState& state) : parameterState (state) {}

TwoValueParameterSlider::~TwoValueParameterSlider() = default;

void TwoValueParameterSlider::setUp (juce::Slider::SliderStyle style, juce::Range<double> range,
                                     juce::LookAndFeel& ownLookAndFeel)
{
    setSliderStyle (style);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 10, 10);
    setRange (range, 0.0);
    setLookAndFeel (&ownLookAndFeel);
    onValueChange = [this] { onThumbsChanged(); };
    setSliderSnapsToMousePosition (false);
}

// The upper thumb is placed first: a stored lower value above the upper one
// then pushes the upper thumb up to it, and both show the lower value.
void TwoValueParameterSlider::setParams (const juce::String& minParameterID, const juce::String& maxParameterID)
{
    attach (maxAttachment, parameterState, maxParameterID, [this] (float value) { onMaxParameterChanged (value); });
    attach (minAttachment, parameterState, minParameterID, [this] (float value) { onMinParameterChanged (value); });
}

// Every notification writes both values, lower first; the attachments skip a
// value the parameter already has.
void TwoValueParameterSlider::onThumbsChanged()
{
    if (minAttachment != nullptr)
        minAttachment->setValueAsCompleteGesture ((float) getMinValue());
    if (maxAttachment != nullptr)
        maxAttachment->setValueAsCompleteGesture ((float) getMaxValue());
}

// Without a notification: a host or preset change is never written back, and
// a thumb pushed along keeps its parameter's value until the next user move.
void TwoValueParameterSlider::onMaxParameterChanged (float value)
{
    setMaxValue ((double) value, juce::dontSendNotification, true);
}

void TwoValueParameterSlider::onMinParameterChanged (float value)
{
    setMinValue ((double) value, juce::dontSendNotification, true);
}
