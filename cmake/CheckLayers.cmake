# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a test: each library keeps to its layer, as the build lists its files.
#   cmake -DSOURCE_DIR=<repository>/src -DRULES=a|b|... -DWIDGETS=a|b|... -DOTHERS=a|b|...
#         [-DQT_CORE_DIR=<Qt Core's header folder>] -P CheckLayers.cmake
# RULES, WIDGETS and OTHERS are the files of the rules library, of the widget kit, and of every
# other library of the game, relative to SOURCE_DIR, "|" between them.
# - The rules reach no adapter, widget or Qt class that touches files, settings, processes or the
#   screen, neither by including it nor by declaring it ("class QWidget;"); with QT_CORE_DIR, no
#   Qt class from beyond Qt Core, the only Qt they link.
# - No rules outside game/ climb to game/: the game builds on them, not they on it.
# - The widget kit knows nothing of the game: no header of the game's folders.
# - Every source under SOURCE_DIR belongs to one of the libraries, so none escapes these checks.
cmake_policy(VERSION 3.25)
foreach(list RULES WIDGETS OTHERS)
    string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

set(faults)

# includes(path var): the #include lines of a file.
function(includes path var)
    file(STRINGS ${SOURCE_DIR}/${path} lines REGEX "^#include")
    set(${var} "${lines}" PARENT_SCOPE)
endfunction()

set(forbidden
    "platform/qt/" "platform/widgets/" "widgets/" "<QtWidgets" "<QWidget>" "<QApplication>"
    "<QGuiApplication>" "<QFile>" "<QFileInfo>" "<QSaveFile>" "<QSettings>" "<QLockFile>"
    "<QStandardPaths>" "<QProcess>" "<QRandomGenerator>" "<QTemporary" "<fstream>" "<cstdio>")
foreach(name IN LISTS RULES)
    includes(${name} lines)
    foreach(line IN LISTS lines)
        foreach(pattern IN LISTS forbidden)
            string(FIND "${line}" "\"${pattern}" quoted)
            string(FIND "${line}" "${pattern}" at)
            if((pattern MATCHES "^<" AND NOT at EQUAL -1) OR NOT quoted EQUAL -1)
                list(APPEND faults "${name}: ${line}")
            endif()
        endforeach()
        if(QT_CORE_DIR AND line MATCHES "^#include <(Q[A-Za-z0-9_]*)>")
            if(NOT EXISTS "${QT_CORE_DIR}/${CMAKE_MATCH_1}")
                list(APPEND faults "${name}: ${line} (not Qt Core)")
            endif()
        endif()
        if(NOT name MATCHES "^game/" AND line MATCHES "^#include \"game/")
            list(APPEND faults "${name}: ${line} (rules outside the game build under it)")
        endif()
    endforeach()
    # A declared Qt class is one the rules could take or hand on: the same classes are forbidden.
    file(STRINGS ${SOURCE_DIR}/${name} declarations REGEX "^[ \t]*(class|struct)[ \t]+Q[A-Za-z0-9_]*[ \t]*;")
    foreach(line IN LISTS declarations)
        string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+(Q[A-Za-z0-9_]*).*" "\\2" class "${line}")
        set(fault FALSE)
        foreach(pattern IN LISTS forbidden)
            if(pattern MATCHES "^<(Q[A-Za-z0-9_]*)>?$" AND class MATCHES "^${CMAKE_MATCH_1}")
                set(fault TRUE)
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

foreach(name IN LISTS WIDGETS)
    includes(${name} lines)
    foreach(line IN LISTS lines)
        if(line MATCHES "^#include \"(game|halloffame|record|wordlist)/")
            list(APPEND faults "${name}: ${line} (the widget kit knows nothing of the game)")
        endif()
    endforeach()
endforeach()

file(GLOB_RECURSE all RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(FILTER all EXCLUDE REGEX "^main\\.cpp$")
foreach(name IN LISTS all)
    if(NOT name IN_LIST RULES AND NOT name IN_LIST WIDGETS AND NOT name IN_LIST OTHERS)
        list(APPEND faults "${name}: in no library of the build")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "The layers are crossed:\n  ${report}")
endif()
list(LENGTH RULES rules)
list(LENGTH WIDGETS widgets)
message(STATUS "${rules} files of the rules and ${widgets} of the widget kit keep to their layers")
