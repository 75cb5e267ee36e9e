# The AAX module is built from JUCE's AAX wrapper with two mends. The first
# is to how it restores the framework's state chunk ('juce'). After handing the chunk to
# the plug-in, the wrapper asks the host to set every parameter to the
# plug-in's current value, whether or not the plug-in took the state. A host
# restores the controls chunk ('elck') first; its values are requests the
# host answers later, so a damaged framework chunk beside an intact controls
# chunk used to overwrite every restored value with the value before the load
# (the defaults, for a new instance). With the mend, a framework chunk the
# plug-in refuses changes nothing, and the controls chunk's values stand.
#
# The second is to the song position it reports while the transport is
# stopped. Its tick lookup compares the result of `playing && custom lookup`
# with AAX_SUCCESS, so with the transport stopped the first alternative is
# taken without any lookup and the position reads 0, wherever the song
# stands. A synchronised curve then jumps to the song's start for the few
# milliseconds it takes to come to rest at full gain: a click at every stop.
# With the mend, a stopped transport reports the host's current tick.
#
# Debian's JUCE can't be changed, so the wrapper source is copied into the
# build with the mends and Libs/AAXModule/ZelkAAXWrapper.cpp includes the
# copy in place of JUCE's. The plug-in's side is zelkRestoreState
# (Libs/AAXModule/ZelkStateRestore.cpp). Configuring stops if the wrapper no
# longer has the code a mend goes into (another JUCE version): look at its
# SetChunk and its play head again then.
if(NOT TARGET ZelkPlugin_AAX)
    return()
endif()

set(_zelk_aax_client_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
set(_zelk_unguarded [=[pluginInstance->setStateInformation ((void*) chunk->fData, chunk->fSize);]=])
set(_zelk_guarded [=[// Zelk: a state the plug-in refuses leaves it as it was; telling the
            // host its unchanged values would undo what the controls chunk restored.
            if (! zelkRestoreState (*pluginInstance, chunk->fData, chunk->fSize))
                return AAX_SUCCESS;]=])
set(_zelk_stopped_at_zero [=[return ((info.getIsPlaying() && transport.GetCustomTickPosition (&ticks, optionalTimeInSamples.orFallback (0))) == AAX_SUCCESS)]=])
set(_zelk_stopped_where_it_stands [=[// Zelk: the custom lookup while playing, else the current tick (the
                // comparison belongs to the lookup, not to the whole condition).
                return (info.getIsPlaying() && transport.GetCustomTickPosition (&ticks, optionalTimeInSamples.orFallback (0)) == AAX_SUCCESS)]=])
include(WrapperCopy)
zelk_copy_wrapper_with_mend(OUTPUT _zelk_guarded_aax_wrapper
    CLIENT "${_zelk_aax_client_dir}/juce_audio_plugin_client_AAX.cpp" WRAPPER "AAX/juce_AAX_Wrapper.cpp"
    ORIGINAL _zelk_unguarded _zelk_stopped_at_zero REPLACEMENT _zelk_guarded _zelk_stopped_where_it_stands
    INCLUDE "ZelkStateRestore.h" GUARD cmake/AaxWrapperMends.cmake)

target_sources(ZelkPlugin_AAX PRIVATE "${PROJECT_SOURCE_DIR}/Libs/AAXModule/ZelkStateRestore.cpp")
# The copy's folder, and the wrapper's own folder in JUCE for its relative
# includes; JUCE's code keeps the system-header treatment it had in place.
get_filename_component(_zelk_aax_copy_dir "${_zelk_guarded_aax_wrapper}" DIRECTORY)
target_include_directories(ZelkPlugin_AAX SYSTEM PRIVATE "${_zelk_aax_copy_dir}" "${_zelk_aax_client_dir}/AAX")
target_include_directories(ZelkPlugin_AAX PRIVATE "${PROJECT_SOURCE_DIR}/Libs/AAXModule")
