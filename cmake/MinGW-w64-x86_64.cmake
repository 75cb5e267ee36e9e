# Toolchain file: cross-compiles for 64-bit Windows with Debian's MinGW-w64
# (GCC with posix threads, so std::thread and std::mutex work).
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64-x86_64.cmake
# ZELK_WINDOWS_PREFIX names the folder with the MinGW libraries built for us
# (libpng, libjpeg-turbo, expat); scripts/build-windows.sh sets it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_zelk_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_zelk_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_zelk_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_zelk_triple}-windres)

# Libraries, headers and packages come from the MinGW sysroot and our prefix
# only; programs (pkg-config, juceaide, Python) from the build machine.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELK_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${_zelk_triple} ${ZELK_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# JUCE is sources and build tools of this machine, outside the target's root.
if(NOT JUCE_DIR)
    file(GLOB _zelk_juce_dirs /usr/lib/*/cmake/JUCE-7.0.5 /usr/lib/cmake/JUCE-7.0.5 /usr/local/lib/cmake/JUCE-7.0.5)
    if(_zelk_juce_dirs)
        list(GET _zelk_juce_dirs 0 _zelk_juce_dir)
        set(JUCE_DIR "${_zelk_juce_dir}" CACHE PATH "JUCE's CMake package on the build machine" FORCE)
    endif()
endif()

# pkg-config reads only the cross libraries' .pc files; otherwise it hands
# the compiler this machine's own include folders.
set(_zelk_pkg_config_dirs /usr/${_zelk_triple}/lib/pkgconfig)
if(ZELK_WINDOWS_PREFIX)
    list(PREPEND _zelk_pkg_config_dirs ${ZELK_WINDOWS_PREFIX}/lib/pkgconfig)
endif()
string(REPLACE ";" ":" _zelk_pkg_config_dirs "${_zelk_pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${_zelk_pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The C and C++ runtimes, winpthread and every library are linked into the
# binaries: a plug-in must not depend on DLLs a user's machine may lack.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# CTest starts the Windows test programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/windows/run-under-wine.sh")
