# The AAX module is built from JUCE's AAX wrapper with one mend to how it
# restores the framework's state chunk ('juce'). After handing the chunk to
# the plug-in, the wrapper asks the host to set every parameter to the
# plug-in's current value, whether or not the plug-in took the state. A host
# restores the controls chunk ('elck') first; its values are requests the
# host answers later, so a damaged framework chunk beside an intact controls
# chunk used to overwrite every restored value with the value before the load
# (the defaults, for a new instance). With the mend, a framework chunk the
# plug-in refuses changes nothing, and the controls chunk's values stand.
#
# Debian's JUCE can't be changed, so the wrapper source is copied into the
# build with the mend and Libs/AAXModule/ZelkAAXWrapper.cpp includes the copy
# in place of JUCE's. The plug-in's side is zelkRestoreState
# (Libs/AAXModule/ZelkStateRestore.cpp). Configuring stops if the wrapper no
# longer has the code the mend goes into (another JUCE version): look at its
# SetChunk again then.
if(NOT TARGET ZelkPlugin_AAX)
    return()
endif()

set(_zelk_aax_client_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
set(_zelk_aax_wrapper "${_zelk_aax_client_dir}/AAX/juce_AAX_Wrapper.cpp")
set(_zelk_aax_client "${_zelk_aax_client_dir}/juce_audio_plugin_client_AAX.cpp")
if(NOT EXISTS "${_zelk_aax_wrapper}" OR NOT EXISTS "${_zelk_aax_client}")
    message(FATAL_ERROR "JUCE has no AAX wrapper at ${_zelk_aax_wrapper}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_zelk_aax_client}" "${_zelk_aax_wrapper}")

# The module source includes the wrapper itself, as JUCE's client file does.
file(READ "${_zelk_aax_client}" _zelk_aax_client_text)
if(NOT _zelk_aax_client_text MATCHES "\n#include \"AAX/juce_AAX_Wrapper.cpp\"[ \t\r]*\n*$")
    message(FATAL_ERROR "${_zelk_aax_client} does more than include the AAX wrapper: check cmake/AaxStateGuard.cmake")
endif()

file(READ "${_zelk_aax_wrapper}" _zelk_aax_text)
set(_zelk_unguarded [=[pluginInstance->setStateInformation ((void*) chunk->fData, chunk->fSize);]=])
set(_zelk_guarded [=[// Zelk: a state the plug-in refuses leaves it as it was; telling the
            // host its unchanged values would undo what the controls chunk restored.
            if (! zelkRestoreState (*pluginInstance, chunk->fData, chunk->fSize))
                return AAX_SUCCESS;]=])
string(FIND "${_zelk_aax_text}" "${_zelk_unguarded}" _zelk_found)
string(FIND "${_zelk_aax_text}" "${_zelk_unguarded}" _zelk_found_last REVERSE)
if(_zelk_found EQUAL -1 OR NOT _zelk_found EQUAL _zelk_found_last)
    message(FATAL_ERROR "${_zelk_aax_wrapper} no longer restores its state chunk as expected: "
                        "check its SetChunk and cmake/AaxStateGuard.cmake")
endif()
string(REPLACE "${_zelk_unguarded}" "${_zelk_guarded}" _zelk_aax_text "${_zelk_aax_text}")
string(PREPEND _zelk_aax_text "#include \"ZelkStateRestore.h\"\n\n")

# Written only when it changes, so that configuring again rebuilds nothing.
set(_zelk_guarded_aax_wrapper "${CMAKE_BINARY_DIR}/aax-wrapper/juce_AAX_Wrapper.cpp")
file(WRITE "${_zelk_guarded_aax_wrapper}.new" "${_zelk_aax_text}")
configure_file("${_zelk_guarded_aax_wrapper}.new" "${_zelk_guarded_aax_wrapper}" COPYONLY)
file(REMOVE "${_zelk_guarded_aax_wrapper}.new")

target_sources(ZelkPlugin_AAX PRIVATE "${PROJECT_SOURCE_DIR}/Libs/AAXModule/ZelkStateRestore.cpp")
# The copy's folder, and the wrapper's own folder in JUCE for its relative
# includes; JUCE's code keeps the system-header treatment it had in place.
target_include_directories(ZelkPlugin_AAX SYSTEM PRIVATE "${CMAKE_BINARY_DIR}/aax-wrapper" "${_zelk_aax_client_dir}/AAX")
target_include_directories(ZelkPlugin_AAX PRIVATE "${PROJECT_SOURCE_DIR}/Libs/AAXModule")
