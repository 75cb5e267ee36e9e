# Use ccache for every compile when it is installed; repeated CI runs and
# rebuilds of JUCE's modules get much faster.
find_program(ZELK_CCACHE ccache)
if(ZELK_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER "${ZELK_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${ZELK_CCACHE}")
endif()
