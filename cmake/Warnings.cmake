# Warnings for our own code. JUCE's headers are treated as system headers so
# that only our code is held to these flags.
if(MSVC)
    set(ZELK_WARNING_FLAGS /W4)
else()
    set(ZELK_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
        -Wunused -Wformat=2)
endif()

function(_zelk_juce_headers_as_system target)
    if(JUCE_MODULES_DIR)
        target_include_directories(${target} SYSTEM PRIVATE "${JUCE_MODULES_DIR}")
    endif()
endfunction()

# Every source of the target is ours.
function(zelk_enable_warnings target)
    target_compile_options(${target} PRIVATE ${ZELK_WARNING_FLAGS})
    _zelk_juce_headers_as_system(${target})
endfunction()

# A target that also compiles code that is not ours (JUCE's modules inside
# the plug-in library): the flags go on our files only.
function(zelk_enable_warnings_on_sources target)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${ZELK_WARNING_FLAGS}")
    _zelk_juce_headers_as_system(${target})
endfunction()
