/*
 * Hands a state chunk over: TovricAudioProcessor tells whether it took it, and any other processor
 * is counted as accepting.
 */
#include "ZelkStateRestore.h"

#include "PluginProcessor.h"

bool zelkRestoreState (juce::AudioProcessor& processor, const void* data, int sizeInBytes)
{
    if (auto* zelk = dynamic_cast<TovricAudioProcessor*> (&processor))
        return zelk->restoreState (data, sizeInBytes);

    processor.setStateInformation (data, sizeInBytes);
    return true;
}
