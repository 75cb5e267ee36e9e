file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "HOME=${WORK_DIR}" "CommonProgramFiles=${WORK_DIR}"
            ${CMAKE_COMMAND} "-DBUNDLE=${BUNDLE}" -P "${INSTALL_SCRIPT}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install script failed: ${result}")
endif()

if(WIN32)
    set(installed "${WORK_DIR}/VST3/Zelk.vst3")
else()
    set(installed "${WORK_DIR}/.vst3/Zelk.vst3")
endif()

get_filename_component(module_name "${MODULE}" NAME)
file(GLOB_RECURSE modules "${installed}/Contents/*/${module_name}")
list(LENGTH modules count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected the module once under ${installed}, found: ${modules}")
endif()

file(SIZE "${MODULE}" original_size)
list(GET modules 0 module)
file(SIZE "${module}" installed_size)
if(NOT original_size EQUAL installed_size)
    message(FATAL_ERROR "installed module differs in size: ${installed_size} vs ${original_size}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
