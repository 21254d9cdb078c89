# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a test: every source of the project names its licence in its first lines.
#   cmake -DPROJECT_DIR=<repository> -P CheckLicenceHeaders.cmake
set(tag "SPDX-License-Identifier: GPL-3.0-or-later")
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${PROJECT_DIR}"
     "${PROJECT_DIR}/src/*" "${PROJECT_DIR}/tests/*" "${PROJECT_DIR}/bench/*"
     "${PROJECT_DIR}/fuzz/*" "${PROJECT_DIR}/tools/*" "${PROJECT_DIR}/cmake/*"
     "${PROJECT_DIR}/packaging/*" "${PROJECT_DIR}/.ci/*")
list(FILTER sources INCLUDE REGEX "(\\.(cpp|h|sh|py|cmake)|CMakeLists\\.txt|^\\.ci/run)$")
file(GLOB top RELATIVE "${PROJECT_DIR}" "${PROJECT_DIR}/*.sh" "${PROJECT_DIR}/CMakeLists.txt")
set(missing "")
foreach(source IN LISTS sources top)
    file(STRINGS "${PROJECT_DIR}/${source}" head LIMIT_COUNT 3)
    string(FIND "${head}" "${tag}" at)
    if(at EQUAL -1)
        list(APPEND missing "${source}")
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "no licence in the first lines of:\n  ${missing}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources name their licence")
