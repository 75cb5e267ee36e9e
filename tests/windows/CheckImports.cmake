cmake_minimum_required(VERSION 3.22)
# A Windows binary imports only DLLs every Windows installation has (the C
# and C++ runtimes, winpthread, zlib, libpng and libjpeg are linked in), and
# exports what a host looks up.
#   cmake -DOBJDUMP=<objdump> -DBINARY=<file> [-DEXPORTS=a;b;c] -P CheckImports.cmake
set(system_dlls
    advapi32 comctl32 comdlg32 crypt32 d2d1 d3d11 dwmapi dwrite dxgi gdi32 imm32 kernel32 msvcrt ole32
    oleaut32 opengl32 rpcrt4 setupapi shcore shell32 shlwapi user32 userenv uxtheme version winhttp
    wininet winmm ws2_32 wsock32)

if(NOT EXISTS "${BINARY}")
    message(FATAL_ERROR "no binary at ${BINARY}")
endif()

execute_process(COMMAND "${OBJDUMP}" -p "${BINARY}" RESULT_VARIABLE result OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p failed on ${BINARY}: ${errors}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "found no imports in ${BINARY}; is it a Windows binary?")
endif()

set(foreign "")
foreach(line IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-")
        list(APPEND foreign "${dll}")
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${BINARY} needs DLLs that are not part of Windows: ${foreign}")
endif()

# The export name table lists one "[ n] name" line per exported name.
foreach(symbol IN LISTS EXPORTS)
    if(NOT headers MATCHES "\\] ${symbol}\n")
        message(FATAL_ERROR "${BINARY} does not export ${symbol}")
    endif()
endforeach()
