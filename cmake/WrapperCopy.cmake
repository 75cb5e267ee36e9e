# zelk_copy_wrapper_with_mend(OUTPUT var CLIENT file WRAPPER relative-path
#     ORIGINAL var... REPLACEMENT var... INCLUDE header... GUARD cmake-file)
# Debian's JUCE can't be changed, so a mend to one of its plug-in wrappers is
# made in a copy: CLIENT (JUCE's client file, which must do nothing but
# include WRAPPER, relative to its folder) is left out, and the copy of
# WRAPPER, with the text in each variable named by ORIGINAL (each found
# exactly once) replaced by the text in the variable named at the same place
# of REPLACEMENT (named, not passed: code holds ';') and every INCLUDE
# included first, is written to the build folder and its path set in OUTPUT.
# Configuring stops when JUCE's code no longer matches (another JUCE
# version): GUARD names the file that makes the mends, to look at again then.
function(zelk_copy_wrapper_with_mend)
    cmake_parse_arguments(ARG "" "OUTPUT;CLIENT;WRAPPER;GUARD" "ORIGINAL;REPLACEMENT;INCLUDE" ${ARGN})
    get_filename_component(client_dir "${ARG_CLIENT}" DIRECTORY)
    set(wrapper "${client_dir}/${ARG_WRAPPER}")
    if(NOT EXISTS "${ARG_CLIENT}" OR NOT EXISTS "${wrapper}")
        message(FATAL_ERROR "JUCE has no plug-in wrapper at ${wrapper}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ARG_CLIENT}" "${wrapper}")

    file(READ "${ARG_CLIENT}" client_text)
    string(REPLACE "." "\\." wrapper_pattern "${ARG_WRAPPER}")
    if(NOT client_text MATCHES "\n#include \"${wrapper_pattern}\"[ \t\r]*\n*$")
        message(FATAL_ERROR "${ARG_CLIENT} does more than include ${ARG_WRAPPER}: check ${ARG_GUARD}")
    endif()

    list(LENGTH ARG_ORIGINAL mend_count)
    list(LENGTH ARG_REPLACEMENT replacement_count)
    if(mend_count EQUAL 0 OR NOT mend_count EQUAL replacement_count)
        message(FATAL_ERROR "${ARG_GUARD}: give one REPLACEMENT for each ORIGINAL")
    endif()

    file(READ "${wrapper}" text)
    math(EXPR last_mend "${mend_count} - 1")
    foreach(index RANGE ${last_mend})
        list(GET ARG_ORIGINAL ${index} original_var)
        list(GET ARG_REPLACEMENT ${index} replacement_var)
        set(original "${${original_var}}")
        string(FIND "${text}" "${original}" first)
        string(FIND "${text}" "${original}" last REVERSE)
        if(first EQUAL -1 OR NOT first EQUAL last)
            message(FATAL_ERROR "${wrapper} no longer has the code ${ARG_GUARD} mends (${original_var}): check it again")
        endif()
        string(REPLACE "${original}" "${${replacement_var}}" text "${text}")
    endforeach()

    set(includes "")
    foreach(header IN LISTS ARG_INCLUDE)
        string(APPEND includes "#include \"${header}\"\n")
    endforeach()
    string(PREPEND text "${includes}\n")

    # Written only when it changes, so that configuring again rebuilds nothing.
    get_filename_component(name "${wrapper}" NAME)
    get_filename_component(folder "${ARG_WRAPPER}" DIRECTORY)
    string(TOLOWER "${folder}-wrapper" folder)
    set(copy "${CMAKE_BINARY_DIR}/${folder}/${name}")
    file(WRITE "${copy}.new" "${text}")
    configure_file("${copy}.new" "${copy}" COPYONLY)
    file(REMOVE "${copy}.new")
    set(${ARG_OUTPUT} "${copy}" PARENT_SCOPE)
endfunction()
