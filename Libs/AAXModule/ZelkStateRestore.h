#pragma once

namespace juce
{
class AudioProcessor;
}

// The AAX module's restore of the framework's state chunk: hands the chunk's
// data to the plug-in and tells whether it took it. False when the plug-in
// refused the data and is unchanged; the wrapper then leaves the host's
// parameters alone too.
bool zelkRestoreState (juce::AudioProcessor& processor, const void* data, int sizeInBytes);
