#include "TwoValueParameterSlider.h"

namespace
{
// Puts a new attachment on `parameter` in place of the one the member held
// and sends the initial update, so the thumbs show the current values at
// once. With no such parameter the member is left empty (and a debug build
// asserts).
void attach (std::unique_ptr<juce::ParameterAttachment>& member, juce::RangedAudioParameter* parameter,
             std::function<void (float)> onChange)
{
    jassert (parameter != nullptr);
    if (parameter == nullptr)
    {
        member.reset();
        return;
    }

    member = std::make_unique<juce::ParameterAttachment> (*parameter, std::move (onChange), nullptr);
    member->sendInitialUpdate();
}

double currentValueOf (const juce::RangedAudioParameter& parameter)
{
    return (double) parameter.convertFrom0to1 (parameter.getValue());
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

// Both parameters are looked up first: each thumb is placed from both values.
void TwoValueParameterSlider::setParams (const juce::String& minParameterID, const juce::String& maxParameterID)
{
    minParameter = parameterState.getParameter (minParameterID);
    maxParameter = parameterState.getParameter (maxParameterID);

    attach (maxAttachment, maxParameter, [this] (float value) { onMaxParameterChanged (value); });
    attach (minAttachment, minParameter, [this] (float value) { onMinParameterChanged (value); });
}

// Every notification writes both values, lower first; the attachments skip a
// value the parameter already has. Both are taken before either is written:
// writing the lower one shows the parameters again, while the upper one
// still holds its old value.
void TwoValueParameterSlider::onThumbsChanged()
{
    const auto lower = (float) getMinValue();
    const auto upper = (float) getMaxValue();

    if (minAttachment != nullptr)
        minAttachment->setValueAsCompleteGesture (lower);
    if (maxAttachment != nullptr)
        maxAttachment->setValueAsCompleteGesture (upper);
}

// A host, automation or a preset may set the two parameters in any order
// and a lower value above the upper one. Showing both values as they stand
// gives the same thumbs as binding them afresh: without a notification, so
// nothing is written back and a thumb pushed along keeps its parameter's
// value until the next user move.
void TwoValueParameterSlider::onMaxParameterChanged (float) { showParameterValues(); }

void TwoValueParameterSlider::onMinParameterChanged (float) { showParameterValues(); }

void TwoValueParameterSlider::showParameterValues()
{
    if (minParameter == nullptr || maxParameter == nullptr)
        return;

    setMaxValue (currentValueOf (*maxParameter), juce::dontSendNotification, true);
    setMinValue (currentValueOf (*minParameter), juce::dontSendNotification, true);
}
