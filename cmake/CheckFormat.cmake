# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a test: every C++ file of ours is formatted as .clang-format says.
#   cmake -DCLANG_FORMAT=<clang-format> -DSOURCE_DIR=<repository> -P CheckFormat.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
    ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/fuzz/*.cpp)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Some files differ from .clang-format; clang-format -i them.")
endif()
list(LENGTH sources count)
message(STATUS "${count} files formatted as .clang-format says")
