# Copies a built VST3 bundle to where DAWs look for the current user's
# plug-ins; run at build time so HOME is read then, not at configure time.
#   cmake -DBUNDLE=<path/to/Zelk.vst3> -P InstallVst3.cmake
get_filename_component(BUNDLE "${BUNDLE}" ABSOLUTE)
if(NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "No VST3 bundle at '${BUNDLE}'")
endif()

if(WIN32)
    set(destination "$ENV{CommonProgramFiles}/VST3")
else()
    set(destination "$ENV{HOME}/.vst3")
endif()

get_filename_component(name "${BUNDLE}" NAME)
file(REMOVE_RECURSE "${destination}/${name}")
file(MAKE_DIRECTORY "${destination}")
file(COPY "${BUNDLE}" DESTINATION "${destination}")
message(STATUS "Installed ${name} into ${destination}")
