# The install step refuses a bundle without a module for this machine (a
# cross-built Windows bundle on Linux) and copies nothing. Without BUNDLE a
# Windows-only bundle is made in the work folder.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/home" "${WORK_DIR}/common")

if(NOT BUNDLE)
    set(BUNDLE "${WORK_DIR}/Zelk.vst3")
    file(WRITE "${BUNDLE}/Contents/x86_64-win/Zelk.vst3" "MZ")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "HOME=${WORK_DIR}/home" "CommonProgramFiles=${WORK_DIR}/common"
            ${CMAKE_COMMAND} "-DBUNDLE=${BUNDLE}" -P "${INSTALL_SCRIPT}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the install script accepted a bundle for another machine:\n${output}")
endif()
if(NOT output MATCHES "module[ \n]+for[ \n]+this[ \n]+machine")
    message(FATAL_ERROR "the install script failed for another reason:\n${output}")
endif()

file(GLOB_RECURSE copied "${WORK_DIR}/home/*" "${WORK_DIR}/common/*")
if(copied)
    message(FATAL_ERROR "the refused install still copied: ${copied}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
