#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

// Hands a value reported on any thread to the message thread. On the message
// thread it is applied at once; from any other thread only the newest value
// is kept and applied by one asynchronous update, so a burst of changes costs
// one message and the last one wins. Nothing is delivered after cancel() or
// destruction.
class SyncSwitchHandOff : private juce::AsyncUpdater
{
public:
    explicit SyncSwitchHandOff (std::function<void (float)> applyOnMessageThread);
    ~SyncSwitchHandOff() override;

    // Safe to call on any thread; never blocks on the message thread.
    void post (float value);

    // Drops a value still waiting for the message thread (message thread).
    void cancel();

private:
    void handleAsyncUpdate() override;

    std::function<void (float)> apply;
    std::atomic<float> latest { 0.0f };

    JUCE_DECLARE_NON_COPYABLE (SyncSwitchHandOff)
};
