# GoogleTest through CTest.
enable_testing()
if(CMAKE_CROSSCOMPILING)
    # No GoogleTest built for the target: build it from Debian's sources.
    set(ZELK_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, for cross builds")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${ZELK_GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Test programs that run through an emulator (Wine) list their cases when
# CTest runs, in the test run's environment, not while building.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(ZELK_GTEST_DISCOVERY_MODE PRE_TEST)
else()
    set(ZELK_GTEST_DISCOVERY_MODE POST_BUILD)
endif()

# zelk_add_gtest(name SOURCES ... [LIBS ...] [JUCE | EDITOR] [TIMEOUT s] [ENVIRONMENT ...] [LABEL name])
# One test binary whose cases CTest lists one by one. With JUCE the binary
# links the plug-in library and the shared JUCE test main, which points HOME
# at a fresh temporary folder and starts JUCE's message manager; EDITOR adds
# a private X server and keeps the machine-wide settings out of reach, for
# tests that open the editor or real windows; without either the binary uses
# a plain GoogleTest main. Every one of these mains keeps the machine-wide
# settings out of reach. A LABEL lets a run pick or leave out the binary's
# cases (`ctest -LE realtime`); cases that take a RESOURCE_LOCK of the same
# name run one at a time, whatever the run's parallelism.
function(zelk_add_gtest name)
    cmake_parse_arguments(ARG "JUCE;EDITOR" "TIMEOUT;LABEL;RESOURCE_LOCK" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_EDITOR)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} zelk_editor_test_main GTest::gtest)
    elseif(ARG_JUCE)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} zelk_juce_test_main GTest::gtest)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} zelk_test_main GTest::gtest)
    endif()
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    zelk_enable_warnings(${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    # An empty property value would swallow the next property's name.
    set(label_property "")
    if(ARG_LABEL)
        set(label_property LABELS ${ARG_LABEL})
    endif()
    if(ARG_RESOURCE_LOCK)
        list(APPEND label_property RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
    endif()
    if(WIN32)
        # Wine takes its display from the test run.
        gtest_discover_tests(${name}
            DISCOVERY_TIMEOUT 120
            DISCOVERY_MODE ${ZELK_GTEST_DISCOVERY_MODE}
            PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${label_property} ENVIRONMENT "${ARG_ENVIRONMENT}")
        return()
    endif()
    # Without DISPLAY, JUCE falls back to ":0.0", where another test's private
    # X server may come and go; a name that can't be opened keeps every test
    # (and the plug-ins and hosts it starts) off it. Tests that need a display
    # start their own.
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 120
        DISCOVERY_MODE ${ZELK_GTEST_DISCOVERY_MODE}
        PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${label_property} ENVIRONMENT "DISPLAY=none;${ARG_ENVIRONMENT}")
endfunction()
