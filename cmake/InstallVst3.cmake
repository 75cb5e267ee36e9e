# Copies a built VST3 bundle to where DAWs look for the current user's
# plug-ins; run at build time so HOME is read then, not at configure time.
#   cmake -DBUNDLE=<path/to/Zelk.vst3> -P InstallVst3.cmake
get_filename_component(BUNDLE "${BUNDLE}" ABSOLUTE)
if(NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "No VST3 bundle at '${BUNDLE}'")
endif()

# Only a bundle with a module for this machine is installed here: a
# cross-built Windows bundle is copied to the Windows machine instead.
if(CMAKE_HOST_WIN32)
    set(module_folders "${BUNDLE}/Contents/*-win")
elseif(CMAKE_HOST_APPLE)
    set(module_folders "${BUNDLE}/Contents/MacOS")
else()
    set(module_folders "${BUNDLE}/Contents/*-linux")
endif()
file(GLOB module_folders LIST_DIRECTORIES true "${module_folders}")
if(NOT module_folders)
    message(FATAL_ERROR "'${BUNDLE}' holds no module for this machine; not installed")
endif()

if(CMAKE_HOST_WIN32)
    set(destination "$ENV{CommonProgramFiles}/VST3")
else()
    set(destination "$ENV{HOME}/.vst3")
endif()

get_filename_component(name "${BUNDLE}" NAME)
file(REMOVE_RECURSE "${destination}/${name}")
file(MAKE_DIRECTORY "${destination}")
file(COPY "${BUNDLE}" DESTINATION "${destination}")
message(STATUS "Installed ${name} into ${destination}")
