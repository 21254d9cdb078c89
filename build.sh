#!/usr/bin/env bash
# One entry point for players and developers on Debian 12:
#   ./build.sh play    install what is missing, build a release and start the game
#   ./build.sh test    install what is missing, build and run every test
#   ./build.sh bench   install what is missing, build and run the benchmarks
set -euo pipefail
cd -- "$(dirname -- "${BASH_SOURCE[0]}")"

# What building and playing needs, and what the tests need on top.
play_packages=(cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite fonts-liberation)
test_packages=(clang libclang-rt-14-dev lld clang-format clang-tidy xvfb xauth dbus at-spi2-core
               python3-pyatspi python3-gi desktop-file-utils appstream man-db dpkg-dev file
               wordnet-base scowl)
# The package's checks: lintian, and hardening-check, which Debian 12 ships only in devscripts;
# and a Debian maintainer's build of it, with debhelper (fakeroot for its tests by hand).
test_packages+=(lintian devscripts debhelper fakeroot)
# The desktop tests: a window manager and the tools that drive and inspect its windows, a
# Wayland compositor and Qt's plugin for it, and a screen reader with the speech server it talks
# to.
test_packages+=(metacity xdotool x11-utils weston qt6-wayland)
test_packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng python3-speechd procps)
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

build() {
    cmake --preset "$1"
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
