# SPDX-License-Identifier: GPL-3.0-or-later
# The newest entry of packaging/changelog, which says when each version was released: its date
# and notes go into the manual page and the AppStream metadata, so that neither is written twice.
#
# quandril_read_changelog(FILE): sets QUANDRIL_RELEASE_DATE (YYYY-MM-DD) and
# QUANDRIL_RELEASE_NOTES (the entry's items as AppStream <p> elements), and stops the configure
# when the newest entry is not for PROJECT_VERSION.
function(quandril_read_changelog file)
    file(READ ${file} text)
    # The entry ends at its sign-off line, " -- name <address>  Tue, 15 Dec 2026 12:00:00 +0000".
    string(FIND "${text}" "\n -- " end)
    if(end GREATER -1)
        string(SUBSTRING "${text}" 0 ${end} entry)
        string(SUBSTRING "${text}" ${end} -1 signoff)
    endif()
    if(NOT signoff MATCHES
       "^\n -- [^\n]+>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        message(FATAL_ERROR "${file} does not start with an entry in Debian's changelog format")
    endif()
    set(day "${CMAKE_MATCH_1}")
    set(month_name "${CMAKE_MATCH_2}")
    set(year "${CMAKE_MATCH_3}")

    if(NOT entry MATCHES "^quandril \\(([^)]+)\\) [^\n]*\n(.*)$")
        message(FATAL_ERROR "${file}: the newest entry's heading is not 'quandril (VERSION) ...'")
    endif()
    set(body "${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "The project is version ${PROJECT_VERSION}, but the newest entry of "
                            "${file} is ${CMAKE_MATCH_1}: add an entry for this version.")
    endif()

    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${month_name} month)
    if(month EQUAL -1)
        message(FATAL_ERROR "${file}: '${month_name}' is not a month")
    endif()
    math(EXPR month "${month} + 1")
    if(month LESS 10)
        set(month "0${month}")
    endif()
    if(day LESS 10)
        set(day "0${day}")
    endif()
    set(QUANDRIL_RELEASE_DATE "${year}-${month}-${day}" PARENT_SCOPE)

    # Each item ("  * ...", continued on lines indented further) becomes one paragraph.
    string(REPLACE "&" "&amp;" body "${body}")
    string(REPLACE "<" "&lt;" body "${body}")
    string(REPLACE ">" "&gt;" body "${body}")
    string(REGEX REPLACE "\n    +" " " body "${body}")
    string(REGEX REPLACE "(^|\n)  \\* ([^\n]*)" "\\1<p>\\2</p>" body "${body}")
    string(STRIP "${body}" body)
    string(REGEX REPLACE "\n+" "\n        " body "${body}")
    if(NOT body MATCHES "^<p>" OR body MATCHES "\n *[^ <]")
        message(FATAL_ERROR "${file}: the newest entry is not a list of items ('  * ...')")
    endif()
    set(QUANDRIL_RELEASE_NOTES "${body}" PARENT_SCOPE)
endfunction()
