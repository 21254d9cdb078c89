# SPDX-License-Identifier: GPL-3.0-or-later
# The linker and the hardening flags, each chosen by an option rather than by what the machine has.
include(CheckLinkerFlag)

# lld, or else gold, links the game and each test several times faster than the default linker,
# and every test is an executable of its own. (gold warns at every sanitizer link; lld does not.)
# A package pins its linker, so that what it ships does not depend on what the build machine has.
if(QUANDRIL_LINKER STREQUAL "auto")
    check_linker_flag(CXX "-fuse-ld=lld" QUANDRIL_LINKS_WITH_LLD)
    check_linker_flag(CXX "-fuse-ld=gold" QUANDRIL_LINKS_WITH_GOLD)
    if(QUANDRIL_LINKS_WITH_LLD)
        add_link_options(-fuse-ld=lld)
    elseif(QUANDRIL_LINKS_WITH_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
elseif(QUANDRIL_LINKER STREQUAL "lld" OR QUANDRIL_LINKER STREQUAL "gold")
    check_linker_flag(CXX "-fuse-ld=${QUANDRIL_LINKER}" QUANDRIL_LINKS_WITH_${QUANDRIL_LINKER})
    if(NOT QUANDRIL_LINKS_WITH_${QUANDRIL_LINKER})
        message(FATAL_ERROR "QUANDRIL_LINKER is ${QUANDRIL_LINKER}, which the compiler cannot use")
    endif()
    add_link_options(-fuse-ld=${QUANDRIL_LINKER})
elseif(NOT QUANDRIL_LINKER STREQUAL "default")
    message(FATAL_ERROR "QUANDRIL_LINKER is ${QUANDRIL_LINKER}: choose default, lld, gold or auto")
endif()

# What dpkg-buildflags gives a Debian 12 package with every hardening feature on
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all), so the package built here is hardened as Debian's own
# are. A distribution building with its own flags leaves this off. Fortifying needs optimising.
if(QUANDRIL_HARDEN)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    add_compile_definitions(_FORTIFY_SOURCE=2)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    # Qt has every file compiled as position-independent code; Debian's gcc links such code into
    # a position-independent executable anyway, and this says so for any compiler.
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>)
endif()
