/*
 * Applies each posted value on the message thread, either at once or through the async updater,
 * with the newest value held in an atomic between post() and handleAsyncUpdate().
 */
#include "SyncSwitchHandOff.h"

SyncSwitchHandOff::SyncSwitchHandOff (std::function<void (float)> applyOnMessageThread)
    : apply (std::move (applyOnMessageThread))
{
}

SyncSwitchHandOff::~SyncSwitchHandOff() { cancelPendingUpdate(); }

void SyncSwitchHandOff::post (float value)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // A value still queued from another thread is older than this one.
        cancelPendingUpdate();
        latest.store (value);
        apply (value);
        return;
    }

    // Stored before the trigger so that the update, whenever it runs, reads this value or a newer
    // one.
    latest.store (value);
    triggerAsyncUpdate();
}

void SyncSwitchHandOff::cancel() { cancelPendingUpdate(); }

void SyncSwitchHandOff::handleAsyncUpdate() { apply (latest.load()); }
