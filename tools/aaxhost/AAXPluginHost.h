#pragma once

// The AAX test host as a host stand-in: it loads a module, registers it,
// and creates instances of its effect that play audio, answer automation,
// keep state chunks and open their editor in a window, as an AAX host does.
// The host is single-threaded: one thread makes every call, as the tests do.
//
//     aaxhost::AAXPluginHost plugin ("Zelk.aaxdll");
//     auto instance = plugin.createInstance();
//     instance->setParameter ("FlushDepth", 1.0);
//     instance->setTransport ({ 120.0, 4, 4, 0.0, true });
//     instance->render (inputs, outputs, 512); // numChannels() pointers each
//     const auto chunks = instance->getAllChunks();

#include "AAXModule.h"
#include "AAXTestHost.h"
#include "HostFailure.h"
#include "PostedPacket.h"
#include "TransportClock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AAX_IACFEffectParameters_V4;
class AAX_IACFEffectGUI;

namespace aaxhost
{
class AlgorithmRunner;
class EffectDescriptorObject;
class NativeWindow;

// A state chunk as the host keeps it: its ID and the whole chunk, the
// 56-byte header followed by the data.
struct SavedChunk
{
    AAX_CTypeID id = 0;
    std::vector<std::uint8_t> bytes;

    // The data area's bytes (after the header).
    std::vector<std::uint8_t> data() const;
};

// One effect of the module as its description registered it.
struct RegisteredEffect
{
    std::string id;
    std::vector<std::string> names;
    EffectDescriptorObject* descriptor = nullptr;
};

struct InstanceSettings
{
    double sampleRate = 48000.0;
    // The same format in and out: mono or stereo.
    AAX_EStemFormat stemFormat = AAX_eStemFormat_Stereo;
};

class AAXPluginInstance
{
public:
    ~AAXPluginInstance();

    AAXPluginInstance (const AAXPluginInstance&) = delete;
    AAXPluginInstance& operator= (const AAXPluginInstance&) = delete;

    // The instance's effect-parameters interface, for calls the host makes
    // that this class has no method for.
    AAX_IACFEffectParameters_V4& parameters() const noexcept { return *effect; }
    int numChannels() const noexcept;

    // Parameters: IDs in the instance's order, names, values and texts.
    std::vector<std::string> parameterIDs() const;
    std::string parameterName (const std::string& id) const;
    std::string masterBypassID() const;
    double normalisedValue (const std::string& id) const;
    // The current value as the plug-in shows it.
    std::string valueText (const std::string& id) const;
    // The normalised value for a text the parameter shows; throws HostFailure
    // when the parameter does not take the text.
    double normalisedValueForText (const std::string& id, const std::string& text) const;

    // A change from the host's side (automation, a control surface): the
    // host sets the value with UpdateParameterNormalizedValue.
    void setParameter (const std::string& id, double normalisedValue);
    // A change from the plug-in's side (its editor): SetParameterNormalizedValue,
    // which reaches the host as a request and lands once the host answers.
    void requestParameter (const std::string& id, double normalisedValue);
    // The touch, set-value and release requests not yet answered, as
    // "Touch(ID)", "Set(ID, value)", "Release(ID)".
    std::vector<std::string> pendingRequests() const;
    // Answers every pending request as a host does: touches and releases
    // through UpdateParameterTouch, values through UpdateParameterNormalizedValue.
    void answerRequests();
    // Parameters that the host currently holds as touched.
    std::vector<std::string> touchedParameters() const;

    // The transport that the next render sees, at the instance's sample rate;
    // its position starts at the start position and moves on with every
    // rendered block while playing.
    void setTransport (const zelk::host::TransportSettings& settings);
    const TransportClock& transport() const noexcept;
    TransportClock& transport() noexcept;

    // The project's rate switches. JUCE's AAX wrapper reads the rate only as
    // the effect initialises, so the host uninitialises the same effect and
    // initialises it again at the new rate, its state chunks restored; the
    // plug-in behind it stays. The transport goes on at the new rate.
    void setSampleRate (double sampleRate);
    double sampleRate() const noexcept { return settings.sampleRate; }

    // Renders one block through the render callback: delivers posted
    // packets to their fields, answers pending requests, then calls the
    // callback with the inputs and outputs (numChannels() each).
    void render (const float* const* inputs, float* const* outputs, int numSamples);

    // Packets posted since the instance was created (or since clearPackets).
    const std::vector<PostedPacket>& postedPackets() const noexcept;
    void clearPackets();

    // State chunks: their IDs, a saved chunk, restoring and comparing one.
    std::vector<AAX_CTypeID> chunkIDs() const;
    SavedChunk getChunk (AAX_CTypeID id) const;
    std::vector<SavedChunk> getAllChunks() const;
    void setChunk (const SavedChunk& chunk);
    bool chunkMatchesState (const SavedChunk& chunk) const;

    // The editor: created through its creation procedure and initialised on
    // first use, attached to a native window (an X11 window here) of its own
    // size. openEditor returns false when no window can be made (no display).
    bool openEditor();
    bool isEditorOpen() const noexcept;
    AAX_IACFEffectGUI* editor() const noexcept { return gui; }
    // The editor's size as it reports it (width, height), and the size it
    // last asked its view container for.
    std::pair<int, int> editorSize() const;
    std::pair<int, int> requestedEditorSize() const;
    // The native window's handle (an X11 Window id here), 0 when closed.
    std::uintptr_t editorWindow() const noexcept;
    // Gives the effect and the editor their idle time.
    void idle();
    void closeEditor();

private:
    friend class AAXPluginHost;
    AAXPluginInstance (TestHost& host, const RegisteredEffect& effect, const InstanceSettings& settings);

    TestHost& host;
    InstanceSettings settings;
    const RegisteredEffect& registered;
    AAX_IACFEffectParameters_V4* effect = nullptr;
    AAX_IACFEffectGUI* gui = nullptr;
    TestHost::InstanceServices services;
    std::unique_ptr<AlgorithmRunner> runner;
    std::unique_ptr<NativeWindow> window;
    std::size_t packetsDelivered = 0;
};

class AAXPluginHost
{
public:
    // Loads the module, starts it and registers its plug-in. Throws
    // HostFailure when the module does not load or does not register.
    explicit AAXPluginHost (const std::string& modulePath);
    // Shuts the module down; every instance must be gone before.
    ~AAXPluginHost();

    AAXPluginHost (const AAXPluginHost&) = delete;
    AAXPluginHost& operator= (const AAXPluginHost&) = delete;

    TestHost& testHost() noexcept { return host; }
    AAXModule& module() noexcept { return loaded; }

    // The effects that the registration added, in order.
    const std::vector<RegisteredEffect>& effects() const noexcept { return registeredEffects; }

    // Creates and initialises an instance of the effect (the first one when
    // the ID is empty). Throws HostFailure when the effect is unknown or its
    // creation or initialisation fails.
    std::unique_ptr<AAXPluginInstance> createInstance (const InstanceSettings& settings = {},
                                                       const std::string& effectID = {});

    // ACFCanUnloadNow's answer: 0 once every module object is released.
    std::int32_t canUnloadNow();

private:
    AAXModule loaded;
    TestHost host;
    std::vector<RegisteredEffect> registeredEffects;
    bool started = false;
};
} // namespace aaxhost
