# Fetches and unpacks a Debian source package (with Debian's patches applied)
# into DESTINATION. apt checks the files against the signed archive index.
#   cmake -DPACKAGE=<source package> -DDESTINATION=<folder> -P FetchDebianSource.cmake
get_filename_component(_work "${DESTINATION}.download" ABSOLUTE)
file(REMOVE_RECURSE "${_work}" "${DESTINATION}")
file(MAKE_DIRECTORY "${_work}")

execute_process(
    COMMAND apt-get source -qq "${PACKAGE}"
    WORKING_DIRECTORY "${_work}"
    RESULT_VARIABLE _result
    ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "apt-get source ${PACKAGE} failed (is a deb-src entry configured? scripts/setup.sh adds one):\n${_errors}")
endif()

file(GLOB _unpacked LIST_DIRECTORIES true "${_work}/*")
list(FILTER _unpacked EXCLUDE REGEX "\\.(dsc|tar\\.[a-z0-9]+|asc)$")
list(LENGTH _unpacked _count)
if(NOT _count EQUAL 1)
    message(FATAL_ERROR "expected one unpacked source folder for ${PACKAGE}, found: ${_unpacked}")
endif()

file(RENAME "${_unpacked}" "${DESTINATION}")
file(REMOVE_RECURSE "${_work}")
