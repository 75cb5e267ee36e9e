// First: the view host brings X11, whose macros (None, Bool) clash with
// names in GoogleTest.
#include <gtest/gtest.h>

#include "Vst3ViewHost.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <poll.h>

// Last: X11's macros clash with names in the headers above.
#include "PointerClick.h"

namespace zelk::test::vst3
{
using namespace Steinberg;

namespace
{
// Two IDs match when all sixteen bytes agree, which is how every interface query below tells
// FUnknown from the one it serves.
bool same (const TUID a, const TUID b) { return FUnknownPrivate::iidEqual (a, b); }

// Marked noreturn so that callers can fail in the middle of a function and still return a value on
// the paths that go on.
[[noreturn]] void fail (const std::string& what) { throw std::runtime_error (what); }

// Any result but kResultOk, kResultFalse included, throws with the step's name and the number the
// plug-in returned.
void check (tresult result, const std::string& what)
{
    if (result != kResultOk)
        fail (what + " failed (" + std::to_string (result) + ")");
}

// ---- The module ---------------------------------------------------------------

class LoadedModule
{
public:
    // Loads the module on the first call and hands out the same factory afterwards, so every
    // instance in the test program shares one loaded library.
    IPluginFactory& factory()
    {
        if (pluginFactory != nullptr)
            return *pluginFactory;

        // The path is fixed when the tests are built, so a missing file means the module was not
        // built first.
        const juce::File file (ZELK_TEST_VST3_MODULE);
        if (! file.existsAsFile())
            fail ("the built module is missing: " + file.getFullPathName().toStdString());
        if (! library.open (file.getFullPathName()))
            fail ("the built module could not be loaded: " + file.getFullPathName().toStdString());

        using Entry = bool (*) (void*);
        using GetFactory = IPluginFactory*(PLUGIN_API*) ();
        // Both entry points are looked up before either is called, so a library with only one of
        // them is never entered.
        const auto entry = reinterpret_cast<Entry> (library.getFunction ("ModuleEntry"));
        const auto getFactory = reinterpret_cast<GetFactory> (library.getFunction ("GetPluginFactory"));
        // ModuleEntry receives the library's native handle and must return true; a false return
        // counts as missing entry points.
        if (entry == nullptr || getFactory == nullptr || ! entry (library.getNativeHandle()))
            fail ("the built module has no VST3 entry points");
        // Set only after ModuleEntry succeeded, so unload calls ModuleExit exactly when a matching
        // entry happened, even if the factory step below then throws.
        entered = true;

        pluginFactory = getFactory();
        if (pluginFactory == nullptr)
            fail ("the built module gave no factory");
        return *pluginFactory;
    }

    // Undoes factory in reverse order (factory released, ModuleExit, library closed) and can be
    // called again safely because each step is guarded or resets its state.
    void unload()
    {
        if (pluginFactory != nullptr)
            pluginFactory->release();
        pluginFactory = nullptr;

        if (entered)
            if (const auto exit = reinterpret_cast<bool (*)()> (library.getFunction ("ModuleExit")))
                exit();
        entered = false;
        library.close();
    }

private:
    // Declared first, so it is destroyed last, after the pointer into it is no longer used.
    juce::DynamicLibrary library;
    IPluginFactory* pluginFactory = nullptr;
    bool entered = false;
};

// A function-local static, made on first use, so it exists before any test asks for the factory
// and lives until the environment's TearDown.
LoadedModule& loadedModule()
{
    static LoadedModule module;
    return module;
}

// Every instance and view of a test is gone before the environment tears down.
class ModuleEnvironment : public testing::Environment
{
public:
    // Runs after every test has finished, when no instance or view still holds anything from the
    // module.
    void TearDown() override { loadedModule().unload(); }
};

// GoogleTest takes ownership of the environment; the variable exists only so that registration
// happens during static initialisation.
[[maybe_unused]] testing::Environment* const moduleEnvironment =
    testing::AddGlobalTestEnvironment (new ModuleEnvironment);

// Reads at most the 128 units a String128 holds and stops at the first zero; each unit is narrowed
// to one char, so ASCII titles come through unchanged.
std::string asText (const Vst::String128 text)
{
    std::string result;
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        result += (char) text[i];
    return result;
}

// The SDK's interfaces have no virtual destructors; the host's objects
// are never deleted through them.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

// ---- Objects the host hands the plug-in -----------------------------------------
// They belong to the host, which outlives every use the plug-in makes of them:
// their reference counts are kept but never free them.

// A host object that answers for FUnknown and its one interface.
template <typename Interface>
class HostObject : public Interface
{
public:
    // Answers for FUnknown and for the template's own interface with the same pointer; anything
    // else gets a null out-pointer and kNoInterface, as the SDK expects.
    tresult PLUGIN_API queryInterface (const TUID queriedIID, void** obj) override
    {
        if (same (queriedIID, FUnknown::iid) || same (queriedIID, Interface::iid))
        {
            *obj = static_cast<Interface*> (this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    // Constant counts: the test owns these objects, so nothing the plug-in does with references
    // can delete them.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

class ComponentHandler : public HostObject<Vst::IComponentHandler>
{
public:
    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    // Counted atomically because performEdit may come from the plug-in's own thread while the test
    // reads the count.
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override
    {
        ++edits;
        return kResultOk;
    }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }

    // Read through editsReported; begin and end edits are accepted but not counted, so one gesture
    // with several moves counts each move.
    std::atomic<int> edits { 0 };
};

class ParamValueQueue : public HostObject<Vst::IParamValueQueue>
{
public:
    // Holds one value for one parameter; the plug-in sees it as a queue with a single point at
    // sample 0.
    ParamValueQueue (Vst::ParamID parameter, Vst::ParamValue valueToSet) : id (parameter), value (valueToSet) {}
    virtual ~ParamValueQueue() = default;

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return 1; }
    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue) override
    {
        // Only index 0 exists, matching the point count of one; any other index is rejected
        // instead of read.
        if (index != 0)
            return kInvalidArgument;
        sampleOffset = 0;
        pointValue = value;
        return kResultOk;
    }
    // The queue is read-only from the plug-in's side, so adding points is refused.
    tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }

private:
    Vst::ParamID id;
    Vst::ParamValue value;
};

class ParameterChanges : public HostObject<Vst::IParameterChanges>
{
public:
    virtual ~ParameterChanges() = default;

    // Must only be called before the object is handed to the plug-in: growing the vector can move
    // the queues whose addresses getParameterData returns.
    void add (Vst::ParamID id, Vst::ParamValue value) { queues.emplace_back (id, value); }

    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }
    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        // Out-of-range indices, negative ones included, give null, so the plug-in can loop up to
        // the count without checks of its own.
        return index >= 0 && index < (int32) queues.size() ? &queues[(size_t) index] : nullptr;
    }
    // Output parameter changes are not collected; returning null tells the plug-in it can't add
    // any.
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override { return nullptr; }

private:
    std::vector<ParamValueQueue> queues;
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

template <typename Interface>
Interface* queried (FUnknown* object)
{
    // Returns null both for a null object and for an interface it lacks; on success the pointer
    // carries the reference queryInterface added, which the caller must release.
    void* result = nullptr;
    if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*> (result);
}
} // namespace

IPluginFactory& moduleFactory() { return loadedModule().factory(); }

// ---- The instance -------------------------------------------------------------------

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")
// The host context: its name, and no objects of its own to make (the
// plug-in's component and controller find each other through their
// connection points).
class HostApplication : public HostObject<Vst::IHostApplication>
{
public:
    // Copies the name with its terminating zero; the name is far shorter than the 128 units a
    // String128 holds.
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char* const ours = "Zelk test host";
        for (size_t i = 0; i < std::strlen (ours) + 1; ++i)
            name[i] = (Vst::TChar) ours[i];
        return kResultOk;
    }

    // Refuses every request, so the plug-in can't get host-made messages or attribute lists from
    // this context.
    tresult PLUGIN_API createInstance (TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kResultFalse;
    }
};
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

struct PluginInstance::Parts
{
    HostApplication hostContext;
    ComponentHandler handler;
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* audio = nullptr;
    Vst::IConnectionPoint* componentConnection = nullptr;
    Vst::IConnectionPoint* controllerConnection = nullptr;
};

// The order follows the VST3 host sequence: component, its controller, connection, state transfer,
// handler, then audio setup; each failing step throws before later ones run.
PluginInstance::PluginInstance() : parts (std::make_unique<Parts>())
{
    auto& factory = moduleFactory();

    TUID componentClass {};
    bool found = false;
    // Takes the first class in the factory whose category is the audio-effect one; the loop stops
    // as soon as it finds one.
    for (int32 i = 0; i < factory.countClasses() && ! found; ++i)
    {
        PClassInfo info;
        if (factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            std::memcpy (componentClass, info.cid, sizeof (TUID));
            found = true;
        }
    }
    if (! found)
        fail ("the module offers no audio effect");

    // Creating the component with IComponent's ID makes the factory hand back a pointer of that
    // type directly.
    check (factory.createInstance (componentClass, Vst::IComponent::iid, (void**) &parts->component),
           "creating the component");
    check (parts->component->initialize (&parts->hostContext), "initialising the component");

    TUID controllerClass {};
    // The component names its controller class, so the controller is made from the same factory by
    // that ID and not searched for.
    check (parts->component->getControllerClassId (controllerClass), "asking for the controller's class");
    check (factory.createInstance (controllerClass, Vst::IEditController::iid, (void**) &editController),
           "creating the edit controller");
    check (editController->initialize (&parts->hostContext), "initialising the edit controller");

    parts->componentConnection = queried<Vst::IConnectionPoint> (parts->component);
    parts->controllerConnection = queried<Vst::IConnectionPoint> (editController);
    if (parts->componentConnection == nullptr || parts->controllerConnection == nullptr)
        fail ("the component and the controller can't be connected");
    // Each side gets the other's connection point, so messages can go both ways between component
    // and controller.
    parts->componentConnection->connect (parts->controllerConnection);
    parts->controllerConnection->connect (parts->componentConnection);

    // A MemoryStream starts with one reference, which the release below drops after the controller
    // has read it.
    auto* state = new MemoryStream();
    if (parts->component->getState (state) == kResultOk)
    {
        // getState leaves the position at the end of what it wrote; without rewinding, the
        // controller would read nothing.
        state->seek (0, IBStream::kIBSeekSet, nullptr);
        editController->setComponentState (state);
    }
    state->release();
    editController->setComponentHandler (&parts->handler);

    // Maps each parameter's title to its ID, so tests name parameters by title; when two titles
    // match, the later ID wins, and parameters whose info fails are skipped.
    for (int32 i = 0; i < editController->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        if (editController->getParameterInfo (i, info) == kResultOk)
            parameterIDs[asText (info.title)] = info.id;
    }

    // The audio processor is queried on the component itself, so it is a second reference to that
    // object, released in the destructor.
    parts->audio = queried<Vst::IAudioProcessor> (parts->component);
    if (parts->audio == nullptr)
        fail ("the component processes no audio");
    auto stereo = Vst::SpeakerArr::kStereo;
    parts->audio->setBusArrangements (&stereo, 1, &stereo, 1);
    // Realtime mode, 32-bit samples, at most 512 samples a block at 48 kHz, which process below
    // keeps to.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, 48000.0 };
    check (parts->audio->setupProcessing (setup), "setting up processing");
    check (parts->component->setActive (true), "activating the component");
    parts->audio->setProcessing (true);
}

// Tears down in the reverse of construction: processing off and deactivation first, then the
// queried interfaces released, the connection undone both ways, and only then terminate and
// release.
PluginInstance::~PluginInstance()
{
    parts->audio->setProcessing (false);
    parts->component->setActive (false);
    parts->audio->release();

    parts->componentConnection->disconnect (parts->controllerConnection);
    parts->controllerConnection->disconnect (parts->componentConnection);
    parts->componentConnection->release();
    parts->controllerConnection->release();

    // The handler is taken away before terminate so the controller can't report an edit to the
    // host during shutdown.
    editController->setComponentHandler (nullptr);
    editController->terminate();
    editController->release();
    parts->component->terminate();
    parts->component->release();
}

void PluginInstance::process (const std::vector<ParameterChange>& changes)
{
    constexpr int32 blockSize = 512;
    // One zeroed buffer holds four channels of 512 samples: the first two are the stereo input,
    // the last two the stereo output, so inputs stay silent whatever the plug-in writes.
    std::vector<float> silence (blockSize * 4, 0.0f);
    float* inputs[] = { silence.data(), silence.data() + blockSize };
    float* outputs[] = { silence.data() + 2 * blockSize, silence.data() + 3 * blockSize };

    Vst::AudioBusBuffers input {}, output {};
    input.numChannels = output.numChannels = 2;
    input.channelBuffers32 = inputs;
    output.channelBuffers32 = outputs;

    // Lives on the stack only for this call; the plug-in reads it during process and gets no
    // pointer beyond that.
    ParameterChanges parameterChanges;
    for (const auto& change : changes)
    {
        // An unknown title throws before anything reaches the plug-in, so a misspelt parameter
        // can't pass silently.
        const auto found = parameterIDs.find (change.id);
        if (found == parameterIDs.end())
            fail ("the plug-in has no parameter " + change.id);
        parameterChanges.add (found->second, change.normalised);
    }

    Vst::ProcessContext context {};
    context.sampleRate = 48000.0;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    // Only the tempo and time-signature flags are set, so the plug-in must treat every other field
    // of the context as absent.
    context.state = Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = blockSize;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &input;
    data.outputs = &output;
    data.inputParameterChanges = &parameterChanges;
    data.processContext = &context;
    check (parts->audio->process (data), "processing a block");
}

// Reads the handler's atomic count, so it can be asked while the plug-in may still be reporting
// from another thread.
int PluginInstance::editsReported() const { return parts->handler.edits.load(); }

// ---- The window -------------------------------------------------------------------

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")
struct ViewWindow::Frame : public IPlugFrame, public Linux::IRunLoop
{
    // Keeps a reference to the connection, which must outlive the frame; the window and view are
    // filled in later by ViewWindow's constructor.
    Frame (const XConnection& connection, bool honour) : x (connection), honourResizeRequests (honour) {}
    virtual ~Frame() = default;

    tresult PLUGIN_API resizeView (IPlugView* resized, ViewRect* newSize) override
    {
        // Only the view this frame was given may ask; a request from another view or with no size
        // is refused before it is recorded.
        if (resized != view || newSize == nullptr)
            return kInvalidArgument;

        // Every valid request is recorded, including those refused below, so tests can see what
        // the view asked for either way.
        requests.emplace_back (newSize->getWidth(), newSize->getHeight());
        if (! honourResizeRequests)
            return kResultFalse;

        // As DAWs do: the window takes the size (once there is one), then
        // the view is told.
        if (window != 0)
            resizeWindow (newSize->getWidth(), newSize->getHeight());
        // The view gets its new size through onSize even while the window is still 0, so a request
        // made before attaching is answered too.
        ViewRect size (0, 0, newSize->getWidth(), newSize->getHeight());
        view->onSize (&size);
        return kResultTrue;
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        // The same handler may be registered with several descriptors; each pair gets its own
        // entry.
        handlers.emplace_back (handler, fd);
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        // Removes every entry of the handler, whatever descriptors it was registered with.
        handlers.erase (std::remove_if (handlers.begin(), handlers.end(),
                                        [handler] (const auto& entry) { return entry.first == handler; }),
                        handlers.end());
        return kResultTrue;
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        // The first call comes one interval after registering, not at once.
        timers.push_back ({ handler, milliseconds, Clock::now() + std::chrono::milliseconds (milliseconds) });
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        // Removes every timer of the handler, so a handler registered twice is silenced
        // completely.
        timers.erase (std::remove_if (timers.begin(), timers.end(),
                                      [handler] (const auto& timer) { return timer.handler == handler; }),
                      timers.end());
        return kResultTrue;
    }

    tresult PLUGIN_API queryInterface (const TUID queriedIID, void** obj) override
    {
        // The frame reaches FUnknown through two bases; answering with the IPlugFrame side keeps
        // the pointer the same for every FUnknown query.
        if (same (queriedIID, FUnknown::iid) || same (queriedIID, IPlugFrame::iid))
        {
            *obj = static_cast<IPlugFrame*> (this);
            return kResultOk;
        }
        if (same (queriedIID, Linux::IRunLoop::iid))
        {
            *obj = static_cast<Linux::IRunLoop*> (this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    void resizeWindow (int width, int height)
    {
        // XSync waits until the server has handled the resize, so a size read right afterwards
        // sees the new one.
        XResizeWindow (x.native(), window, (unsigned int) width, (unsigned int) height);
        XSync (x.native(), False);
    }

    // The run loop: whatever the plug-in waits for, on this (its message) thread.
    void pump (int milliseconds)
    {
        // The do loop runs at least once, so pumping for 0 ms still polls descriptors and checks
        // timers once.
        const auto end = Clock::now() + std::chrono::milliseconds (milliseconds);
        do
        {
            // Rebuilt on every pass because callbacks can register or unregister descriptors
            // between passes.
            std::vector<pollfd> fds;
            for (const auto& entry : handlers)
                fds.push_back ({ entry.second, POLLIN, 0 });
            ::poll (fds.data(), (nfds_t) fds.size(), 2);

            for (const auto& ready : fds)
            {
                // Hang-ups and errors also wake the handler, so it can see its descriptor close
                // instead of being skipped forever.
                if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                    continue;
                // A callback may change the handlers: only those still registered are called.
                const auto handlersNow = handlers;
                for (const auto& entry : handlersNow)
                    if (entry.second == ready.fd
                        && std::find (handlers.begin(), handlers.end(), entry) != handlers.end())
                        entry.first->onFDIsSet (entry.second);
            }

            // Iterates over a copy, looking each timer up again in the live list, so timers
            // removed by an earlier callback in this pass are not called.
            const auto timersNow = timers;
            for (const auto& timer : timersNow)
            {
                const auto registered = std::find_if (timers.begin(), timers.end(),
                                                      [&timer] (const auto& t) { return t.handler == timer.handler; });
                if (registered != timers.end() && Clock::now() >= registered->due)
                {
                    // The next due time is set before the callback runs, because onTimer may
                    // change the list and leave the iterator stale.
                    registered->due = Clock::now() + std::chrono::milliseconds (registered->interval);
                    timer.handler->onTimer();
                }
            }
        } while (Clock::now() < end);
    }

    using Clock = std::chrono::steady_clock;
    struct Timer
    {
        Linux::ITimerHandler* handler;
        Linux::TimerInterval interval;
        Clock::time_point due;
    };

    const XConnection& x;
    bool honourResizeRequests;
    // Zero until ViewWindow's constructor creates the X window; resizeView checks it before
    // resizing.
    Window window = 0;
    IPlugView* view = nullptr;
    // Null when the view has no content scaling; otherwise it holds a reference released in
    // ViewWindow's destructor.
    IPlugViewContentScaleSupport* scaling = nullptr;
    std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
    std::vector<Timer> timers;
    std::vector<std::pair<int, int>> requests;
};
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

ViewWindow::ViewWindow (PluginInstance& instance, const XConnection& x, Options options)
    : frame (std::make_unique<Frame> (x, options.honourResizeRequests))
{
    // Checked before any plug-in call, so with no X server the view is never created.
    if (! x.isOpen())
        fail ("no X connection for the host's window");

    auto* view = instance.controller().createView (Vst::ViewType::kEditor);
    if (view == nullptr)
        fail ("the plug-in made no editor view");
    // Set before setFrame, so a resizeView the view sends while taking its frame already matches.
    frame->view = view;
    if (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
        fail ("the view can't be embedded in an X11 window");
    check (view->setFrame (frame.get()), "giving the view its frame");

    frame->scaling = queried<IPlugViewContentScaleSupport> (view);
    // A scale of 1 is not sent, so a view by default sees no content-scale call at all.
    if (frame->scaling != nullptr && options.contentScale != 1.0f)
        frame->scaling->setContentScaleFactor (options.contentScale);

    ViewRect size;
    check (view->getSize (&size), "asking the view's size");
    auto* display = x.native();
    // Made at the size the view reports, on the default screen's root, black both as border and
    // background.
    frame->window = XCreateSimpleWindow (
        display, DefaultRootWindow (display), 0, 0, (unsigned int) size.getWidth(), (unsigned int) size.getHeight(), 0,
        BlackPixel (display, DefaultScreen (display)), BlackPixel (display, DefaultScreen (display)));
    // Mapped and synced before attached, so the window exists on the server when the view embeds
    // itself in it.
    XMapWindow (display, frame->window);
    XSync (display, False);

    check (view->attached (reinterpret_cast<void*> (frame->window), kPlatformTypeX11EmbedWindowID),
           "attaching the view");
    // Gives the plug-in 300 ms of run-loop turns to set itself up and draw before the test looks
    // at it.
    frame->pump (300);
}

ViewWindow::~ViewWindow()
{
    // removed comes first, while the view still has its frame and window, then the frame is
    // withdrawn and the view released.
    frame->view->removed();
    if (frame->scaling != nullptr)
        frame->scaling->release();
    frame->view->setFrame (nullptr);
    frame->view->release();
    frame->pump (50);

    // The X window is destroyed only after the view has been removed and released, so the view
    // never outlives the window it was attached to.
    XDestroyWindow (frame->x.native(), frame->window);
    XSync (frame->x.native(), False);
}

std::pair<int, int> ViewWindow::viewSize()
{
    ViewRect size;
    check (frame->view->getSize (&size), "asking the view's size");
    return { size.getWidth(), size.getHeight() };
}

bool ViewWindow::canResize() { return frame->view->canResize() == kResultTrue; }

std::pair<int, int> ViewWindow::checkSizeConstraint (int width, int height)
{
    // The view may change the rectangle it is given; the returned pair is that adjusted size.
    ViewRect size (0, 0, width, height);
    check (frame->view->checkSizeConstraint (&size), "asking the view's size constraint");
    return { size.getWidth(), size.getHeight() };
}

void ViewWindow::hostResizes (int width, int height)
{
    // The same order as an honoured resizeView: the window first, then onSize, whose failure
    // throws.
    frame->resizeWindow (width, height);
    ViewRect size (0, 0, width, height);
    check (frame->view->onSize (&size), "resizing the view");
}

void ViewWindow::setContentScale (float scale)
{
    // Throws when the view took no scale support, instead of the change doing nothing.
    if (frame->scaling == nullptr)
        fail ("the view takes no content scale factor");
    frame->scaling->setContentScaleFactor (scale);
}

const std::vector<std::pair<int, int>>& ViewWindow::resizeRequests() const { return frame->requests; }

std::pair<int, int> ViewWindow::windowSize() const { return frame->x.size (frame->window); }

void ViewWindow::pump (int milliseconds) { frame->pump (milliseconds); }

// Each pass pumps 100 ms and compares with the previous picture; two equal comparisons in a row,
// that is three equal pictures, settle it. Example: A, B, B, B gives counts 0, 1, 2 and returns
// the last B.
WindowPicture ViewWindow::settledPicture (const Moving& moving, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    auto last = frame->x.picture (frame->window);
    int unchanged = 0;
    while (std::chrono::steady_clock::now() < end)
    {
        pump (100);
        auto now = frame->x.picture (frame->window);
        // With no moving marker, an all-false mask compares every pixel.
        const auto ignored = moving != nullptr ? moving (now) : std::vector<bool> (now.pixels.size(), false);
        // An empty picture never counts as the same, so a window that can't be read never settles
        // and yields an empty picture at the end.
        const bool same = ! now.pixels.empty() && now.width == last.width && now.height == last.height
                          && now.differingPixels (last, ignored) == 0;
        unchanged = same ? unchanged + 1 : 0;
        last = std::move (now);
        if (unchanged >= 2)
            return last;
    }
    return {};
}

void ViewWindow::dragFrom (int x, int y, int dx, int dy)
{
    // The drag's waits turn this window's run loop, so the plug-in handles its events during the
    // pauses of the gesture.
    if (! dragInWindow (frame->x, frame->window, x, y, dx, dy,
                        [this] (std::chrono::milliseconds time) { pump ((int) time.count()); }))
        fail ("the window's point could not be found on the screen");
}

Window ViewWindow::window() const { return frame->window; }
} // namespace zelk::test::vst3
