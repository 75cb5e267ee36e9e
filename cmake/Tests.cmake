# GoogleTest through CTest.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# zelk_add_gtest(name SOURCES ... [LIBS ...] [JUCE] [TIMEOUT s] [ENVIRONMENT ...] [LABEL name])
# One test binary whose cases CTest lists one by one. With JUCE the binary
# links the plug-in library and the shared JUCE test main, which points HOME
# at a fresh temporary folder and starts JUCE's message manager; without it
# the binary uses GoogleTest's own main. A LABEL lets a run pick or leave out
# the binary's cases (`ctest -LE realtime`).
function(zelk_add_gtest name)
    cmake_parse_arguments(ARG "JUCE" "TIMEOUT;LABEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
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
    # An empty property value would swallow the next property's name.
    set(label_property "")
    if(ARG_LABEL)
        set(label_property LABELS ${ARG_LABEL})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 120
        PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${label_property} ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
