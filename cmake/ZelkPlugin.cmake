# The plug-in. juce_add_plugin makes ZelkPlugin, the static library with all
# of the plug-in's own code and JUCE's modules, and one thin target per module
# format around it. Tests, benchmarks and tools link ZelkPlugin.
set(ZELK_FORMATS VST3)

juce_add_plugin(ZelkPlugin
    PRODUCT_NAME "Zelk"
    COMPANY_NAME "Norvask"
    VERSION 1.1
    BUNDLE_ID com.Norvask.Zelk
    PLUGIN_MANUFACTURER_CODE NVK9
    PLUGIN_CODE Zelk
    DESCRIPTION "Three-band pump effect"
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx
    AAX_IDENTIFIER com.Norvask.Zelk
    AAX_CATEGORY ePlugInCategory_Dynamics
    COPY_PLUGIN_AFTER_BUILD FALSE
    FORMATS ${ZELK_FORMATS})

add_subdirectory(processor)
if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/editor/CMakeLists.txt")
    add_subdirectory(editor)
endif()

target_include_directories(ZelkPlugin PUBLIC
    "${CMAKE_CURRENT_SOURCE_DIR}/processor"
    "${CMAKE_CURRENT_SOURCE_DIR}/editor")

target_link_libraries(ZelkPlugin
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_dsp
        juce::juce_gui_basics
        juce::juce_recommended_config_flags
    PUBLIC
        zelk_juce_options
        zelk_system_codecs)

if(TARGET ZelkBinaryData)
    target_link_libraries(ZelkPlugin PUBLIC ZelkBinaryData)
endif()

# JUCE's modules are compiled into ZelkPlugin; consumers (tests, benchmarks)
# need their headers and the module-availability macros too.
target_include_directories(ZelkPlugin INTERFACE "${JUCE_MODULES_DIR}")
target_compile_definitions(ZelkPlugin INTERFACE JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)

# The VST3 module's wrapper, with its reading of host states checked.
include(Vst3WrapperMends)

# Installing for a Linux DAW: `cmake --build build --target install_vst3`
# copies the bundle into ~/.vst3. A cross build's modules belong on another
# machine, so there is nothing to install here.
if(TARGET ZelkPlugin_VST3 AND NOT CMAKE_CROSSCOMPILING)
    # The bundle is two folders above the module file (Contents/<arch>-linux).
    add_custom_target(install_vst3
        COMMAND ${CMAKE_COMMAND} "-DBUNDLE=$<TARGET_FILE_DIR:ZelkPlugin_VST3>/../.."
                -P "${CMAKE_CURRENT_LIST_DIR}/InstallVst3.cmake"
        DEPENDS ZelkPlugin_VST3
        VERBATIM)
endif()
