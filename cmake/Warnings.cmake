# SPDX-License-Identifier: GPL-3.0-or-later
# One warning set for every target of ours.
function(quandril_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-qual -Wformat=2
        -Wimplicit-fallthrough -Wmissing-declarations)
    if(QUANDRIL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
