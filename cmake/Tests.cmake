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

# zelk_add_gtest(name SOURCES ... [LIBS ...] [JUCE] [TIMEOUT s] [ENVIRONMENT ...] [LABELS ...])
# One test binary whose cases CTest lists one by one. With JUCE the binary
# links the plug-in library and the shared JUCE test main, which points HOME
# at a fresh temporary folder and starts JUCE's message manager; without it
# the binary uses GoogleTest's own main.
function(zelk_add_gtest name)
    cmake_parse_arguments(ARG "JUCE" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_JUCE)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} zelk_juce_test_main GTest::gtest)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    zelk_enable_warnings(${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(properties TIMEOUT ${ARG_TIMEOUT})
    if(ARG_ENVIRONMENT)
        string(REPLACE ";" "\\;" environment "${ARG_ENVIRONMENT}")
        list(APPEND properties ENVIRONMENT "${environment}")
    endif()
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    if(ARG_JUCE AND WIN32)
        # The JUCE test main points the user's documents folder at its
        # temporary home; on Windows that folder is one registry value for
        # every process, so these tests take turns.
        list(APPEND properties RESOURCE_LOCK windows_documents_folder)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 120
        DISCOVERY_MODE ${ZELK_GTEST_DISCOVERY_MODE}
        PROPERTIES ${properties})
endfunction()
