# The AAX module, Zelk.aaxdll: JUCE's AAX wrapper over our AAX interface
# library and the plug-in's code. JUCE's CMake offers AAX only on Windows and
# macOS, so the module is a target of our own, built the way JUCE builds its
# plug-in wrapper targets (see ZelkPlugin.cmake for the settings it takes).
if(NOT TARGET AAXLibrary OR NOT TARGET ZelkPlugin)
    return()
endif()

add_library(ZelkPlugin_AAX MODULE "${PROJECT_SOURCE_DIR}/Libs/AAXModule/ZelkAAXWrapper.cpp")

# The shared code's own include folders, as JUCE's wrapper targets see them.
target_include_directories(ZelkPlugin_AAX PRIVATE $<TARGET_PROPERTY:ZelkPlugin,INCLUDE_DIRECTORIES>)
target_link_libraries(ZelkPlugin_AAX PRIVATE ZelkPlugin AAXLibrary juce::juce_recommended_config_flags)

# The modules compiled into ZelkPlugin, which the wrapper's headers test for,
# and the format flags that JUCE sets per wrapper target (the AAX flag itself
# is set in the source, see there).
target_compile_definitions(ZelkPlugin_AAX PRIVATE
    JucePlugin_Build_AU=0
    JucePlugin_Build_AUv3=0
    JucePlugin_Build_LV2=0
    JucePlugin_Build_Standalone=0
    JucePlugin_Build_VST=0
    JucePlugin_Build_VST3=0
    JUCE_MODULE_AVAILABLE_juce_audio_basics=1
    JUCE_MODULE_AVAILABLE_juce_audio_formats=1
    JUCE_MODULE_AVAILABLE_juce_audio_plugin_client=1
    JUCE_MODULE_AVAILABLE_juce_audio_processors=1
    JUCE_MODULE_AVAILABLE_juce_core=1
    JUCE_MODULE_AVAILABLE_juce_data_structures=1
    JUCE_MODULE_AVAILABLE_juce_dsp=1
    JUCE_MODULE_AVAILABLE_juce_events=1
    JUCE_MODULE_AVAILABLE_juce_graphics=1
    JUCE_MODULE_AVAILABLE_juce_gui_basics=1
    JUCE_MODULE_AVAILABLE_juce_gui_extra=1)

set(ZELK_AAX_MODULE_DIR "${CMAKE_BINARY_DIR}/ZelkPlugin_artefacts/$<CONFIG>/AAX")
set_target_properties(ZelkPlugin_AAX PROPERTIES
    OUTPUT_NAME "Zelk"
    PREFIX ""
    SUFFIX ".aaxdll"
    LIBRARY_OUTPUT_DIRECTORY "${ZELK_AAX_MODULE_DIR}"
    RUNTIME_OUTPUT_DIRECTORY "${ZELK_AAX_MODULE_DIR}"
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

zelk_enable_warnings(ZelkPlugin_AAX)

# The wrapper's restore of its state chunk, mended.
include(AaxWrapperMends)

# JUCE's wrapper hashes parameter IDs in a signed int that overflows by
# design (getAAXParamHash); everything else in it stays checked.
if(ZELK_SANITIZE)
    target_compile_options(ZelkPlugin_AAX PRIVATE -fno-sanitize=signed-integer-overflow)
endif()

# On Windows the wrapper names a folder for MSVC's automatic linking of the
# AAX library; this build links our library itself.
if(WIN32)
    target_compile_definitions(ZelkPlugin_AAX PRIVATE JucePlugin_AAXLibs_path="${CMAKE_BINARY_DIR}")
endif()

# Only the seven ACF entry points leave the module.
if(UNIX AND NOT APPLE)
    target_link_options(ZelkPlugin_AAX PRIVATE "-Wl,--no-undefined"
                        "-Wl,--version-script=${AAX_LIBRARY_EXPORTS_MAP}")
endif()
