# Run after juceaide has written the BinaryData sources (see CMakeLists.txt).
# Makes the two generated lookup functions behave the same on every platform:
#  - getNamedResource hashes each byte as a signed 8-bit value, also where
#    plain char is unsigned;
#  - getNamedResourceOriginalFilename answers null for a null name instead of
#    handing it to strcmp.
# Fails the build when juceaide's code no longer looks as expected, so that a
# change of the framework can't silently drop either guarantee.
#
# Usage: cmake -DBINARY_DATA_FOLDER=<folder with BinaryData*.cpp> -P SafeLookup.cmake

if(NOT BINARY_DATA_FOLDER)
    message(FATAL_ERROR "SafeLookup.cmake: BINARY_DATA_FOLDER is not set")
endif()

set(_hash_from "hash = 31 * hash + (unsigned int) *resourceNameUTF8++;")
set(_hash_to "hash = 31 * hash + (unsigned int) (signed char) *resourceNameUTF8++;")
set(_compare_from "if (strcmp (namedResourceList[i], resourceNameUTF8) == 0)")
set(_compare_to "if (resourceNameUTF8 != nullptr && strcmp (namedResourceList[i], resourceNameUTF8) == 0)")

file(GLOB _sources "${BINARY_DATA_FOLDER}/BinaryData*.cpp")
set(_hash_done 0)
set(_compare_done 0)

foreach(_source IN LISTS _sources)
    file(READ "${_source}" _text)
    set(_patched "${_text}")

    foreach(_pair IN ITEMS hash compare)
        string(FIND "${_patched}" "${_${_pair}_to}" _already)
        string(FIND "${_patched}" "${_${_pair}_from}" _found)

        if(_already GREATER -1)
            math(EXPR _${_pair}_done "${_${_pair}_done} + 1")
        elseif(_found GREATER -1)
            string(REPLACE "${_${_pair}_from}" "${_${_pair}_to}" _patched "${_patched}")
            math(EXPR _${_pair}_done "${_${_pair}_done} + 1")
        endif()
    endforeach()

    if(NOT _patched STREQUAL _text)
        file(WRITE "${_source}" "${_patched}")
    endif()
endforeach()

if(NOT _hash_done EQUAL 1 OR NOT _compare_done EQUAL 1)
    message(FATAL_ERROR "SafeLookup.cmake: the generated lookup functions in ${BINARY_DATA_FOLDER} "
                        "are not the ones this script knows (hash: ${_hash_done}, compare: ${_compare_done})")
endif()
