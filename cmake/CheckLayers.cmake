# Run as a test: the rules library must not reach past the interfaces to the adapters, the
# widgets, or the Qt classes that touch files, settings, processes or the screen.
#   cmake -DSOURCE_DIR=<repository>/src -P CheckLayers.cmake
file(GLOB rules
    ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
    ${SOURCE_DIR}/wordlist/*.h ${SOURCE_DIR}/wordlist/*.cpp
    ${SOURCE_DIR}/halloffame/*.h ${SOURCE_DIR}/halloffame/*.cpp
    ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
# The windows live beside the rules of their subsystem but belong to the user interface.
list(FILTER rules EXCLUDE REGEX "/(form1|form1fonts|form2|rungame|shape)\\.(h|cpp)$")
set(forbidden
    "platform/qt/" "platform/widgets/" "<QtWidgets" "<QWidget>" "<QApplication>"
    "<QGuiApplication>" "<QFile>" "<QFileInfo>" "<QSaveFile>" "<QSettings>" "<QLockFile>"
    "<QStandardPaths>" "<QProcess>" "<QRandomGenerator>" "<QTemporary" "<fstream>" "<cstdio>")
set(faults)
foreach(path IN LISTS rules)
    file(STRINGS ${path} includes REGEX "^#include")
    foreach(line IN LISTS includes)
        foreach(pattern IN LISTS forbidden)
            string(FIND "${line}" "${pattern}" at)
            if(NOT at EQUAL -1)
                file(RELATIVE_PATH name ${SOURCE_DIR} ${path})
                list(APPEND faults "${name}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "The rules reach past their interfaces:\n  ${report}")
endif()
list(LENGTH rules count)
message(STATUS "${count} files of the rules include only what the rules may use")
