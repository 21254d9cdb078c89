#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One entry point for players and developers on Debian 12:
#   ./build.sh play    install what is missing, build a release and start the game
#   ./build.sh test    install what is missing, build and run every test
#   ./build.sh bench   install what is missing, build and run the benchmarks
set -euo pipefail
cd -- "$(dirname -- "${BASH_SOURCE[0]}")"

# What building and playing needs, and what the tests need on top.
play_packages=(cmake ninja-build g++ qt6-base-dev libsqlite3-dev fonts-liberation)
test_packages=(clang libclang-rt-14-dev lld clang-format clang-tidy xvfb xauth dbus at-spi2-core
               python3-pyatspi python3-gi desktop-file-utils appstream man-db dpkg-dev file
               wordnet-base scowl)
# The package's checks: lintian, and hardening-check, which Debian 12 ships only in devscripts;
# and a Debian maintainer's build of it, with debhelper (fakeroot for its tests by hand), which
# dpkg-buildpackage refuses to start without build-essential.
test_packages+=(lintian devscripts debhelper fakeroot build-essential)
# The desktop tests: a window manager and the tools that drive and inspect its windows, a
# Wayland compositor and Qt's plugin for it, and a screen reader with the speech server it talks
# to.
test_packages+=(metacity xdotool x11-utils weston qt6-wayland)
test_packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd procps)
# A compiler cache, so that a test run compiles only what changed since the last one.
test_packages+=(ccache)
bench_packages=(libbenchmark-dev time valgrind xvfb)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null ||
            { echo "build.sh: please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    echo "build.sh: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# What a test run keeps for the next, in the user's cache folder, never in the sources: ccache's
# compiles, where ccache keeps them by default, and clang-tidy's clean passes, file by file.
launcher=()
use_caches() {
    export QUANDRIL_TIDY_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/quandril/clang-tidy
    if [ -d "$QUANDRIL_TIDY_CACHE" ]; then
        find "$QUANDRIL_TIDY_CACHE" -type f -mtime +30 -delete || true
    fi
    if ! command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
        return
    fi
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths inside this clone are hashed relative to it, so that a fresh clone elsewhere hits too.
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
    # A compile that uses a precompiled header is cached as well: their macros and time stamps
    # are left out of the hash, as CMake's headers hold no time and the header's own contents are
    # hashed anyway.
    export CCACHE_SLOPPINESS=pch_defines,time_macros
}

build() {
    cmake --preset "$1" "${launcher[@]}"
    cmake --build --preset "$1"
}

case "${1:-}" in
play)
    install_missing "${play_packages[@]}"
    build release
    exec build/release/src/quandril
    ;;
test)
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    use_caches
    build ci
    ctest --preset ci
    build asan
    ctest --preset asan
    ;;
bench)
    install_missing "${play_packages[@]}" "${bench_packages[@]}"
    cmake --preset bench
    cmake --build --preset bench --target bench
    ;;
*)
    echo "usage: $0 play|test|bench" >&2
    exit 2
    ;;
esac
