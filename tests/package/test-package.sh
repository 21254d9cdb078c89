#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it as Debian would (lintian, and hardening-check for a
# hardened build), installs it into a scratch root with dpkg, checks the layout, starts the game the
# way its launcher does on an X server, and builds it again from a copy of the sources: the same
# package, byte for byte.
#   test-package.sh BUILD_DIR SOURCE_DIR [--hardened]
# with QUANDRIL_GRAB_SCREEN and QUANDRIL_SEE_GAME naming the test tools that look at the screen.
set -euo pipefail
build=$(cd -- "$1" && pwd)
sources=$(cd -- "$2" && pwd)
hardened=${3:-}
# ccache's own folder, where it keeps its cache by default, named before the harness points the
# cache folder at the test's scratch folder, where a copy's compiles would be lost.
if command -v ccache >/dev/null; then
    CCACHE_DIR=$(ccache --get-config cache_dir)
    export CCACHE_DIR
fi
source "$(dirname "$0")/../support/harness.sh"

# Files in the package carry the newest changelog entry's time, as in a package Debian builds.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$sources/packaging/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# package BUILD_DIR OUT: makes the package from BUILD_DIR in OUT and prints its path.
package() {
    (cd "$1" && cpack -G DEB -B "$2") >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack could not build the package from $1"; }
    ls "$2"/quandril_*.deb
}
deb=$(package "$build" "$work/out")

# As the archive's checks see it, and stricter: not even an informational or pedantic tag.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian finds fault"; }

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libsqlite3-0 libc6 fonts-liberation; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $recommends == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $recommends"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

root=$work/root
mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers}
touch "$root/var/lib/dpkg/status"
# The scratch root has no other packages, so dependencies are checked above instead.
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg could not install the package"; }

id=io.github.quandril.quandril
usr=$root/usr
for file in lib/quandril/quandril share/games/quandril/words.dat share/games/quandril/definitions.dat \
            share/applications/$id.desktop \
            share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
            share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
            share/man/man6/quandril.6.gz share/doc/quandril/copyright \
            share/doc/quandril/changelog.gz share/doc/quandril/SCOWL-COPYING.gz \
            share/doc/quandril/WORDNET-LICENSE; do
    [ -f "$usr/$file" ] || fail "missing $file"
done
[ "$(readlink "$usr/games/quandril")" = ../lib/quandril/quandril ] || fail "games/quandril is not the link"
# The data where Debian keeps a game's data, and where the game looks for it, a link to it.
for data in words.dat definitions.dat; do
    [ "$(readlink "$usr/lib/quandril/$data")" = ../../share/games/quandril/$data ] ||
        fail "lib/quandril/$data is not the link to the data"
    cmp -s "$usr/share/games/quandril/$data" "$sources/data/$data" || fail "$data differs"
done
# The metadata test validates these very files.
cmp -s "$usr/share/applications/$id.desktop" "$sources/packaging/$id.desktop" || fail "desktop entry differs"
cmp -s "$usr/share/metainfo/$id.metainfo.xml" "$build/packaging/$id.metainfo.xml" || fail "metainfo differs"
zcat "$usr/share/man/man6/quandril.6.gz" | cmp -s - "$build/packaging/quandril.6" || fail "man page differs"
zcat "$usr/share/doc/quandril/changelog.gz" | cmp -s - "$sources/packaging/changelog" || fail "changelog differs"

if [ "$hardened" = --hardened ]; then
    # Control-flow protection is not asked for: Debian 12 builds nothing with it, and its C start-up
    # files lack the marking, so no program linked there can carry it.
    report=$(hardening-check --nocfprotection "$usr/lib/quandril/quandril") ||
        { echo "$report" >&2; fail "hardening-check finds the game unhardened"; }
    for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
                   "Read-only relocations" "Immediate binding"; do
        grep -q "^ $feature: yes" <<<"$report" || { echo "$report" >&2; fail "$feature: not yes"; }
    done
fi

# Start what the launcher starts, found on the PATH as the desktop would.
exec_line=$(sed -n 's/^Exec=//p' "$usr/share/applications/$id.desktop")
[ "$exec_line" = quandril ] || fail "unexpected Exec line: $exec_line"
show_on_failure "game errors" "$work/err.log"
start_xvfb
PATH="$usr/games:$PATH" QT_QPA_PLATFORM=xcb $exec_line >"$work/out.log" 2>"$work/err.log" &
game=$!
pids+=("$game")
# First, the installed game's own window, showing its board.
ours() {
    kill -0 "$game" 2>/dev/null || fail "the game stopped while starting"
    [ -n "$(game_window "$game" Quandril)" ]
}
wait_for "$deadline" ours || fail "the installed game's window did not appear within $deadline s"
sees_game "$(game_window "$game" Quandril)"
# Start-up has loaded the word list once the hall of fame holds its first place.
conf=$work/config/Quandril/Quandril.conf
started() {
    kill -0 "$game" 2>/dev/null || fail "the game stopped while starting"
    grep -qs '^Name01=Guest' "$conf"
}
wait_for "$deadline" started || fail "start-up did not reach the hall of fame within $deadline s"
sleep 1
kill -0 "$game" 2>/dev/null || fail "the game did not stay up"
kill "$game"
wait "$game" 2>/dev/null || true
[ ! -s "$work/err.log" ] || fail "the game wrote errors"

# Built again as BUILD_DIR was, from a copy of the sources at another path and with other file
# times, the package must be the same. Niced, so the tests beside it keep their pace.
mkdir "$work/copy"
tar -C "$sources" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$work/copy" -xmf -
cache=$build/CMakeCache.txt
generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$cache")
settings=()
for name in CMAKE_BUILD_TYPE CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS "CMAKE_CXX_FLAGS_${type^^}" \
            CMAKE_EXE_LINKER_FLAGS CMAKE_CXX_COMPILER_LAUNCHER QUANDRIL_HARDEN QUANDRIL_LINKER \
            QUANDRIL_WERROR QUANDRIL_SANITIZE; do
    if setting=$(grep -m1 "^$name:" "$cache"); then
        settings+=("-D$setting")
    fi
done
# Through ccache where BUILD_DIR was built through it: in a namespace of the copies' own, so that
# nothing BUILD_DIR compiled serves the copy and the two builds stay two, with the paths hashed
# relative to the copy, so that an earlier run's copy, compiled from the same sources by the same
# command, may.
{ nice cmake -S "$work/copy" -B "$work/copy/build" -G "$generator" "${settings[@]}" \
    -DBUILD_TESTING=OFF &&
    CCACHE_NAMESPACE=quandril-package-copy CCACHE_BASEDIR=$work/copy \
        nice cmake --build "$work/copy/build"; } >"$work/again.log" 2>&1 ||
    { cat "$work/again.log" >&2; fail "the copy of the sources did not build"; }
again=$(package "$work/copy/build" "$work/again")
if ! cmp -s "$deb" "$again"; then
    dpkg-deb -R "$deb" "$work/first-tree"
    dpkg-deb -R "$again" "$work/again-tree"
    diff -r "$work/first-tree" "$work/again-tree" >&2 || true
    fail "two builds of the same sources give different packages"
fi
echo "package $(basename "$deb") is lintian-clean, installs, starts, and builds the same twice"
