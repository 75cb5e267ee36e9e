#pragma once

// A VST3 host of the tests' own for the built Zelk.vst3, loaded into the test
// process: it makes the plug-in's component and edit controller from the
// module's factory and connects them, sends audio blocks through the
// component with parameter changes in them (from whatever thread calls), and
// opens the editor's view in an X11 window of its own, calling the view as a
// DAW does: getSize, attached, onSize, checkSizeConstraint, canResize, the
// content scale factor, removed. The view's frame answers resizeView and
// lends the plug-in the host's run loop, which the tests turn (pump) while
// they wait. The VST3 interfaces are those of the SDK bundled with JUCE,
// whose definitions the JUCE build of the test hosts carries.
#include <juce_audio_processors/juce_audio_processors.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Last: X11's macros (None, Bool) clash with names in the headers above.
#include "XConnection.h"

namespace zelk::test::vst3
{
// The built module, loaded once for the whole test program and unloaded
// (ModuleExit, then the library closed) by the test environment it registers.
Steinberg::IPluginFactory& moduleFactory();

struct ParameterChange
{
    std::string id; // the parameter's ID, which the plug-in gives as its title
    double normalised;
};

// One instance of the plug-in as a host holds it: component and controller
// made, initialised with a host context, connected both ways, the controller
// given the component's state and a component handler, the audio processor
// set up (48 kHz, stereo, 512-sample blocks) and processing.
class PluginInstance
{
public:
    PluginInstance();
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    // One block of silence through the component, carrying the given
    // parameter changes (each the block's only point for its parameter, at
    // its first sample), on the calling thread, as an audio thread sends it.
    void process (const std::vector<ParameterChange>& changes);

    Steinberg::Vst::IEditController& controller() { return *editController; }

    // Edits the plug-in reported to the host through the component handler
    // (a user's move on the editor; a host's own change never comes back).
    int editsReported() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
    Steinberg::Vst::IEditController* editController = nullptr;
    std::map<std::string, Steinberg::Vst::ParamID> parameterIDs;
};

// A host's window holding the plug-in's editor view on an X server. It opens
// the view at the size the view asks for, and answers the view's resize
// requests as DAWs do: the window takes the size and the view gets onSize
// (unless told to keep its size, as a host that won't resize).
class ViewWindow
{
public:
    struct Options
    {
        float contentScale = 1.0f; // given to the view before it is attached; 1 gives none
        bool honourResizeRequests = true;
    };

    ViewWindow (PluginInstance& instance, const XConnection& x, Options options);
    ViewWindow (PluginInstance& instance, const XConnection& x) : ViewWindow (instance, x, Options {}) {}
    ~ViewWindow();

    ViewWindow (const ViewWindow&) = delete;
    ViewWindow& operator= (const ViewWindow&) = delete;

    // The view's answers.
    std::pair<int, int> viewSize();
    bool canResize();
    std::pair<int, int> checkSizeConstraint (int width, int height);

    // The host sizes its window and tells the view (onSize), without asking
    // checkSizeConstraint first unless the caller did.
    void hostResizes (int width, int height);

    // A new content scale factor for the view (a host moved to another screen).
    void setContentScale (float scale);

    // The sizes the view asked the host for (resizeView), oldest first.
    const std::vector<std::pair<int, int>>& resizeRequests() const;

    // The host's window size.
    std::pair<int, int> windowSize() const;

    // Turns the host's run loop (the plug-in's messages, timers and window
    // events) for `milliseconds`.
    void pump (int milliseconds);

    // The pixels of a picture that may keep moving by themselves.
    using Moving = std::function<std::vector<bool> (const WindowPicture&)>;

    // What the window shows once it has stood still, but for the pixels
    // `moving` marks: the same picture three times, 100 ms apart, within
    // `milliseconds`; empty when it never did.
    WindowPicture settledPicture (const Moving& moving = {}, int milliseconds = 5000);

    // Presses the left button at a point of the window, moves by (dx, dy)
    // with it held and releases, through the X server's test extension.
    void dragFrom (int x, int y, int dx, int dy);

    Window window() const;

private:
    struct Frame;
    std::unique_ptr<Frame> frame;
};
} // namespace zelk::test::vst3
