# Run as a test: the rules library must not reach past the interfaces to the adapters, the
# widgets, or the Qt classes that touch files, settings, processes or the screen, neither by
# including them nor by declaring them ("class QWidget;").
#   cmake -DSOURCE_DIR=<repository>/src [-DQT_CORE_DIR=<Qt Core's header folder>] -P CheckLayers.cmake
# With QT_CORE_DIR, any Qt class from beyond Qt Core, the only Qt the rules link, is caught too.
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
    file(RELATIVE_PATH name ${SOURCE_DIR} ${path})
    file(STRINGS ${path} includes REGEX "^#include")
    foreach(line IN LISTS includes)
        foreach(pattern IN LISTS forbidden)
            string(FIND "${line}" "${pattern}" at)
            if(NOT at EQUAL -1)
                list(APPEND faults "${name}: ${line}")
            endif()
        endforeach()
        if(QT_CORE_DIR AND line MATCHES "^#include <(Q[A-Za-z0-9_]*)>")
            if(NOT EXISTS "${QT_CORE_DIR}/${CMAKE_MATCH_1}")
                list(APPEND faults "${name}: ${line} (not Qt Core)")
            endif()
        endif()
    endforeach()
    # A declared Qt class is one the rules could take or hand on: the same classes are forbidden.
    file(STRINGS ${path} declarations REGEX "^[ \t]*(class|struct)[ \t]+Q[A-Za-z0-9_]*[ \t]*;")
    foreach(line IN LISTS declarations)
        string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+(Q[A-Za-z0-9_]*).*" "\\2" class "${line}")
        set(fault FALSE)
        foreach(pattern IN LISTS forbidden)
            if(pattern MATCHES "^<(Q[A-Za-z0-9_]*)>?$")
                if(class MATCHES "^${CMAKE_MATCH_1}")
                    set(fault TRUE)
                endif()
            endif()
        endforeach()
        if(QT_CORE_DIR AND NOT EXISTS "${QT_CORE_DIR}/${class}")
            set(fault TRUE)
        endif()
        if(fault)
            list(APPEND faults "${name}: declares ${class}")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "The rules reach past their interfaces:\n  ${report}")
endif()
list(LENGTH rules count)
message(STATUS "${count} files of the rules include and declare only what the rules may use")
