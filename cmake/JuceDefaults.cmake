# JUCE 7.0.5 from Debian's juce-modules-source. Debian's JUCE leaves out the
# bundled zlib, libpng, libjpeg, FLAC and Ogg Vorbis, so consumers of the
# graphics and audio-format modules link the system libraries.
find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

if(WIN32)
    # The Windows build links everything statically. Debian has no MinGW
    # FLAC or Ogg Vorbis, so the Windows modules read WAV and AIFF only; a
    # static libpng needs zlib after it.
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
    set(_zelk_codec_packages libpng libjpeg zlib)
else()
    set(_zelk_codec_packages zlib libpng libjpeg flac ogg vorbis vorbisenc vorbisfile)
endif()

pkg_check_modules(ZELK_SYSTEM_CODECS REQUIRED IMPORTED_TARGET ${_zelk_codec_packages})

add_library(zelk_system_codecs INTERFACE)
target_link_libraries(zelk_system_codecs INTERFACE PkgConfig::ZELK_SYSTEM_CODECS)

if(WIN32)
    # Ahead of libjpeg-turbo's own jpeglib.h: see the header for why.
    target_include_directories(zelk_system_codecs BEFORE INTERFACE "${CMAKE_CURRENT_LIST_DIR}/windows/include")
    target_compile_definitions(zelk_system_codecs INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
endif()

# Options every JUCE target of ours shares: no network, no web view, no
# splash, no ALSA/JACK device code pulled in by accident.
add_library(zelk_juce_options INTERFACE)
target_compile_definitions(zelk_juce_options INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_VST3_CAN_REPLACE_VST2=0)
