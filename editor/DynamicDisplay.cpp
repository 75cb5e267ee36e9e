#include "CurveDisplayBuffer.h"
#include "PluginEditor.h"

using DynamicDisplay = TovricAudioProcessorEditor::DynamicDisplay;

DynamicDisplay::DynamicDisplay (CurveDisplayBuffer& bufferToShow) : buffer (bufferToShow)
{
    setInterceptsMouseClicks (false, false);
    startTimerHz (24);
}

DynamicDisplay::~DynamicDisplay() { stopTimer(); }

void DynamicDisplay::timerCallback() { tick(); }

bool DynamicDisplay::tick()
{
    // Never wait for the audio thread: if it holds the ring, keep the old
    // points and try again at the next tick.
    const bool acquired = buffer.tryAcquire();
    if (acquired)
    {
        readRing();
        buffer.advanceReadPosition();
        buffer.release();
    }

    repaint();
    return acquired;
}

void DynamicDisplay::readRing() noexcept
{
    if (N < 1)
        return;

    // Each column averages b ring values, walking backwards from the read
    // position. The sum is divided by the real q rather than by b, so the
    // whole ring maps onto the width even when N doesn't divide it.
    constexpr int ringSize = CurveDisplayBuffer::ringSize;
    const float q = (float) ringSize / (float) N;
    const int b = (int) q;
    const float* ring = buffer.ring.data();
    const int start = buffer.readPosition;

    for (int i = 0; i < N; ++i)
    {
        float sum = 0.0f;
        const int columnEnd = start - i * b;

        for (int k = 0; k < b; ++k)
        {
            int index = columnEnd - k;
            if (index < 0)
                index += ringSize;
            sum += ring[index];
        }

        points[(size_t) i] = b > 0 ? sum / q : 0.0f;
    }
}

void DynamicDisplay::resized()
{
    H = getHeight();
    N = getWidth();
    points.assign ((size_t) juce::jmax (0, N), 0.0f);
    // A sub-path start plus N - 1 line segments, each a marker and two
    // coordinates: reserved here so painting doesn't grow the path.
    path.preallocateSpace (3 * N + 3);
}

void DynamicDisplay::paint (juce::Graphics& g)
{
    // Until the first layout there are no points to draw.
    if (N < 1 || points.size() != (size_t) N)
        return;

    const int w = getWidth();
    const int h = getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colour (255, 1, 141), (float) (w / 2), (float) h,
                                             juce::Colours::black, (float) (w / 2), 0.0f, false));

    path.clear();
    const float scale = (float) H * 0.99f;
    for (int x = 0; x < N; ++x)
    {
        const float y = (1.0f - points[(size_t) (N - 1 - x)]) * scale;
        if (x == 0)
            path.startNewSubPath ((float) x, y);
        else
            path.lineTo ((float) x, y);
    }

    g.strokePath (path, juce::PathStrokeType (4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
