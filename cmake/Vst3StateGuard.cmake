# The VST3 module is built from JUCE's VST3 wrapper with one mend to how it
# reads a state from the host. The wrapper takes the size of its own private
# data from the last bytes of the state and subtracts it without a check, so
# a damaged or crafted project state that declares more private data than it
# holds sends it reading far outside the state (a crash inside the DAW when
# the project loads). Inside that data it trusts every count as well: an
# array declared two billion values long makes it append two billion values
# and run out of memory. Debian's JUCE can't be changed, so the wrapper source
# is copied into the build with both checks added (the second is the
# plug-in's own, processor/WrapperPrivateData) and compiled in place of
# JUCE's. Configuring stops if the wrapper no longer has the code the check
# goes into (another JUCE version): look at its state reading again then.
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
set(_zelk_vst3_wrapper "${_zelk_vst3_client_dir}/VST3/juce_VST3_Wrapper.cpp")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_zelk_vst3_sources}" "${_zelk_vst3_wrapper}")

file(READ "${_zelk_vst3_sources}" _zelk_client_text)
if(NOT _zelk_client_text MATCHES "\n#include \"VST3/juce_VST3_Wrapper.cpp\"[ \t\r]*\n*$")
    message(FATAL_ERROR "${_zelk_vst3_sources} does more than include the VST3 wrapper: check cmake/Vst3StateGuard.cmake")
endif()

file(READ "${_zelk_vst3_wrapper}" _zelk_wrapper_text)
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
string(FIND "${_zelk_wrapper_text}" "${_zelk_unchecked}" _zelk_found)
if(_zelk_found EQUAL -1)
    message(FATAL_ERROR "${_zelk_vst3_wrapper} no longer reads its private state data as expected: "
                        "check its setStateInformation and cmake/Vst3StateGuard.cmake")
endif()
string(REPLACE "${_zelk_unchecked}" "${_zelk_checked}" _zelk_wrapper_text "${_zelk_wrapper_text}")
string(PREPEND _zelk_wrapper_text "#include \"WrapperPrivateData.h\"\n\n")

# Written only when it changes, so that configuring again rebuilds nothing.
set(_zelk_guarded_wrapper "${CMAKE_BINARY_DIR}/vst3-wrapper/juce_VST3_Wrapper.cpp")
file(WRITE "${_zelk_guarded_wrapper}.new" "${_zelk_wrapper_text}")
configure_file("${_zelk_guarded_wrapper}.new" "${_zelk_guarded_wrapper}" COPYONLY)
file(REMOVE "${_zelk_guarded_wrapper}.new")

set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${_zelk_guarded_wrapper}")
# The wrapper's own includes are relative to its folder in JUCE.
target_include_directories(ZelkPlugin_VST3 PRIVATE "${_zelk_vst3_client_dir}/VST3")
