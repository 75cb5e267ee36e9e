#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace zelk::test
{
// A desktop window with no native window behind it: a peer that keeps its
// bounds and draws nothing. Mouse events fed to it take the framework's own
// path (peer, mouse input source, hit test, component callbacks), so a test
// can press, drag and release on a component without a display.
class HeadlessPeer : public juce::ComponentPeer
{
public:
    HeadlessPeer (juce::Component& owner, int windowStyleFlags)
        : juce::ComponentPeer (owner, windowStyleFlags), bounds (owner.getBounds())
    {
    }

    // Not a window, but not zero either: the framework shows the mouse cursor
    // through the peer's handle and asserts on a zero one. These tests run
    // without an X server, so nothing is ever shown through it.
    void* getNativeHandle() const override { return const_cast<HeadlessPeer*> (this); }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> localPos, bool) const override
    {
        return bounds.withZeroOrigin().contains (localPos);
    }
    OptionalBorderSize getFrameSizeIfPresent() const override { return OptionalBorderSize { juce::BorderSize<int>() }; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
};

// Holds one component at its own size in a headless desktop window and plays
// the mouse on it, in the component's own coordinates.
class HeadlessWindow : public juce::Component
{
public:
    explicit HeadlessWindow (juce::Component& contentToHold) : content (contentToHold)
    {
        setBounds (content.getLocalBounds().withPosition (100, 100));
        content.setTopLeftPosition (0, 0);
        addAndMakeVisible (content);
        setVisible (true);
        addToDesktop (0);
    }

    ~HeadlessWindow() override
    {
        removeFromDesktop();
        removeChildComponent (&content);
    }

    /** Moves the pointer to p with no button held. */
    void hover (juce::Point<float> p) { send (p, juce::ModifierKeys()); }
    /** Presses the left button at p. */
    void press (juce::Point<float> p, juce::ModifierKeys extra = {}) { send (p, held (extra)); }
    /** Moves the pointer to p with the left button held. */
    void drag (juce::Point<float> p, juce::ModifierKeys extra = {}) { send (p, held (extra)); }
    /** Releases the left button at p. */
    void release (juce::Point<float> p) { send (p, juce::ModifierKeys()); }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new HeadlessPeer (*this, styleFlags); }

private:
    static juce::ModifierKeys held (juce::ModifierKeys extra)
    {
        return extra.withFlags (juce::ModifierKeys::leftButtonModifier);
    }

    void send (juce::Point<float> p, juce::ModifierKeys mods)
    {
        time += 20;
        getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                     juce::MouseInputSource::defaultPressure,
                                     juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Component& content;
    std::int64_t time = juce::Time::currentTimeMillis();
};
} // namespace zelk::test
