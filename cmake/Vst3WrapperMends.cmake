# The VST3 module is built from JUCE's VST3 wrapper with two mends. The first
# is to how it reads a state from the host. The wrapper takes the size of its own private
# data from the last bytes of the state and subtracts it without a check, so
# a damaged or crafted project state that declares more private data than it
# holds sends it reading far outside the state (a crash inside the DAW when
# the project loads). Inside that data it trusts every count as well: an
# array declared two billion values long makes it append two billion values
# and run out of memory.
#
# The second is to how it processes a block longer than the host prepared it
# for: VST3 forbids such blocks, but the wrapper copies them into buffers
# sized for the prepared length and writes past them, taking the host down.
# Such a block now runs in pieces of the prepared length, the song position
# moving on with each (processor/Vst3BlockPieces.h).
#
# Debian's JUCE can't be changed, so the wrapper source is copied into the
# build with both mends (the state check's inner part is the plug-in's own,
# processor/WrapperPrivateData) and compiled in place of JUCE's. Configuring
# stops if the wrapper no longer has the code a mend goes into (another JUCE
# version): look at its state reading and its process call again then.
if(NOT TARGET juce_audio_plugin_client_VST3 OR NOT TARGET ZelkPlugin_VST3)
    return()
endif()

get_target_property(_zelk_vst3_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FILTER _zelk_vst3_sources INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
list(LENGTH _zelk_vst3_sources _zelk_vst3_source_count)
if(NOT _zelk_vst3_source_count EQUAL 1)
    message(FATAL_ERROR "JUCE's VST3 plug-in client has no juce_audio_plugin_client_VST3.cpp to replace")
endif()
get_filename_component(_zelk_vst3_client_dir "${_zelk_vst3_sources}" DIRECTORY)

set(_zelk_unchecked [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);
]=])
set(_zelk_checked [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                // Zelk: the private data (a few dozen bytes when this wrapper writes it)
                // and both of its size fields must fit in the state; a state that says
                // otherwise is damaged and ignored as a whole, before anything reads it.
                if (privateDataSize > 1024
                    || privateDataSize + jucePrivDataIdentifierSize + 2 * sizeof (uint64) > size)
                    return;

                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                // Zelk: nor may anything inside it ask for more than it holds
                // (a count of values, a block's size); JUCE's reader trusts both.
                if (privateDataSize > 0 && ! WrapperPrivateData::isReadable (buffer + size, (size_t) privateDataSize))
                    return;
]=])
set(_zelk_whole_block [=[
        if (data.numSamples != 0 || data.numInputs != 0 || data.numOutputs != 0)
        {
            if      (processSetup.symbolicSampleSize == Vst::kSample32) processAudio<float>  (data);
            else if (processSetup.symbolicSampleSize == Vst::kSample64) processAudio<double> (data);
            else jassertfalse;
        }
]=])
set(_zelk_pieces [=[
        if (data.numSamples != 0 || data.numInputs != 0 || data.numOutputs != 0)
        {
            // Zelk: a block longer than the host prepared for runs in pieces of
            // the prepared length, since the buffers are sized for that.
            const auto doublePrecision = processSetup.symbolicSampleSize == Vst::kSample64;
            Vst3BlockPieces::forEachPiece (
                data, (int) processSetup.maxSamplesPerBlock, doublePrecision,
                [this] (Vst::ProcessData& piece)
                {
                    if      (processSetup.symbolicSampleSize == Vst::kSample32) processAudio<float>  (piece);
                    else if (processSetup.symbolicSampleSize == Vst::kSample64) processAudio<double> (piece);
                    else jassertfalse;
                },
                [this] (int samples)
                {
                    processContext.continousTimeSamples += samples;

                    if ((processContext.state & Vst::ProcessContext::kPlaying) == 0)
                        return;

                    processContext.projectTimeSamples += samples;
                    if ((processContext.state & Vst::ProcessContext::kTempoValid) != 0 && processContext.sampleRate > 0.0)
                        processContext.projectTimeMusic += samples * processContext.tempo / (60.0 * processContext.sampleRate);
                });
        }
]=])
include(WrapperCopy)
zelk_copy_wrapper_with_mend(OUTPUT _zelk_guarded_wrapper
    CLIENT "${_zelk_vst3_sources}" WRAPPER "VST3/juce_VST3_Wrapper.cpp"
    ORIGINAL _zelk_unchecked _zelk_whole_block REPLACEMENT _zelk_checked _zelk_pieces
    INCLUDE "WrapperPrivateData.h" "Vst3BlockPieces.h" GUARD cmake/Vst3WrapperMends.cmake)

set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${_zelk_guarded_wrapper}")
# The wrapper's own includes are relative to its folder in JUCE.
target_include_directories(ZelkPlugin_VST3 PRIVATE "${_zelk_vst3_client_dir}/VST3")
