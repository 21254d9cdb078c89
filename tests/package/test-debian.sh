#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packages the game as a Debian maintainer would from the README alone: writes the debian/ folder
# that its "Building for a distribution" section gives, builds it with dpkg-buildpackage as the
# ordinary user nobody without a network, and checks what comes out: lintian, hardening-check,
# the files and dependencies, and a start of the game from /usr/games.
#   test-debian.sh SOURCE_DIR [--nocheck] [--again] [--tests-as-others] [--keep DIR]
#     --nocheck          with DEB_BUILD_OPTIONS=nocheck, which must compile no test
#     --again            build once more in another folder, umask, time zone and locale: the
#                        same packages, byte for byte
#     --tests-as-others  run the built tests again under fakeroot, and as root
#     --keep DIR         keep each build's packages and log in DIR/a (and DIR/b)
# Run as root, for the switch to nobody; as anyone else, it builds as that user.
set -euo pipefail
sources=$(cd -- "$1" && pwd)
shift
nocheck=false again=false others=false keep=
while (($#)); do
    case $1 in
    --nocheck) nocheck=true ;;
    --again) again=true ;;
    --tests-as-others) others=true ;;
    --keep) keep=$(mkdir -p -- "$2" && cd -- "$2" && pwd) && shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
if $nocheck && $others; then
    echo "--tests-as-others needs the tests: leave out --nocheck" >&2
    exit 2
fi
source "$(dirname "$0")/../support/harness.sh"
chmod 755 "$work"
# The builder works from the test's own folder: the one ctest starts in may lie where only its
# owner can enter (a clone in root's home).
cd "$work"

version=$(sed -n 's/^project(Quandril VERSION \([0-9.]*\)$/\1/p' "$sources/CMakeLists.txt")
[ -n "$version" ] || fail "no version in $sources/CMakeLists.txt"

# The README's debian/ files: each the first fenced block after a line that starts by naming it,
# "`debian/FILE`".
write_debian() {
    mkdir -p "$1/debian/source"
    awk -v out="$1" '
        /^`debian\/[a-z\/]+`/ { name = substr($0, 2, index(substr($0, 2), "`") - 1); next }
        /^```/ && name != "" && !file { file = out "/" name; printf "" >file; next }
        /^```/ && file { close(file); file = ""; name = ""; next }
        file { print >>file }
    ' "$sources/README.md"
    for file in control rules changelog source/format; do
        [ -s "$1/debian/$file" ] || fail "the README gives no debian/$file"
    done
    chmod +x "$1/debian/rules"
    cp "$sources/packaging/copyright" "$1/debian/copyright"
}

# As nobody where this runs as root, so that nothing leans on the superuser; in an environment
# of its own, without a display, and without a network where a namespace can be had.
as_builder=()
if ((EUID == 0)); then
    as_builder=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
no_network=()
if unshare --net true 2>/dev/null; then
    no_network=(unshare --net)
fi
mkdir -m 777 "$work/home"
options="parallel=$(nproc)"
if $nocheck; then
    options+=" nocheck"
fi
build_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$work/home" LC_ALL=C.UTF-8
           "DEB_BUILD_OPTIONS=$options")

# Compiles go through ccache, kept between runs in the caller's cache folder, so that a run over
# unchanged sources compiles nothing again: ccache gives the objects the compiler would. Each
# folder's builds have a cache of their own, so that the second build is one. Root's cache folder
# is out of nobody's reach: it is mounted in the build's own namespace. Compiles that use a
# precompiled header are cached too: its contents are hashed, and the build's flags forbid time
# macros. CCACHE_DISABLE=1 turns it off.
builder_cache=()
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/quandril/debian-ccache
    mkdir -p "$cache"
    if ((EUID != 0)); then
        builder_cache=("$cache")
    elif ((${#no_network[@]})) && unshare --mount true 2>/dev/null; then
        chown -R 65534:65534 "$cache"
        mkdir "$work/ccache"
        builder_cache=("$work/ccache" "$cache")
        no_network=(unshare --net --mount)
    fi
fi

# build FOLDER UMASK [VARIABLE=VALUE...]: makes a copy of the sources in FOLDER/quandril-VERSION,
# with files as new as the copy, writes debian/ into it and builds the packages beside it, with
# UMASK and the variables given on top of the build's environment.
build() {
    local tree=$1/quandril-$version build_umask=$2
    mkdir -p "$tree"
    tar -C "$sources" --exclude=./.git --exclude='./build*' --exclude=./debian --exclude='./obj-*' \
        -cf - . | tar -C "$tree" -xmf -
    write_debian "$tree"
    # dpkg only brings back to the changelog's date the files newer than it.
    (($(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp) <= $(date +%s))) ||
        fail "the README's debian/changelog is dated later than now: the package would keep the build's times"
    if ((EUID == 0)); then
        chown -R 65534:65534 "$1"
    fi
    local cached=() mount=(env)
    if ((${#builder_cache[@]})); then
        cached=(CMAKE_CXX_COMPILER_LAUNCHER=ccache "CCACHE_DIR=${builder_cache[0]}"
                "CCACHE_BASEDIR=$tree" CCACHE_NOHASHDIR=true "CCACHE_NAMESPACE=${1##*/}"
                CCACHE_SLOPPINESS=pch_defines,time_macros)
        if ((${#builder_cache[@]} == 2)); then
            mount=(sh -c 'mount --bind "$0" "$1" && shift && exec "$@"' "${builder_cache[1]}"
                   "${builder_cache[0]}")
        fi
    fi
    local start=$SECONDS
    show_on_failure "dpkg-buildpackage in $1" "$1/build.log"
    local status=0
    # Niced, so that tests run beside it keep their pace.
    (cd "$tree" && umask "$build_umask" && "${no_network[@]}" "${mount[@]}" "${build_env[@]}" \
        "${cached[@]}" "${@:3}" "${as_builder[@]}" nice dpkg-buildpackage -us -uc -b) \
        >"$1/build.log" 2>&1 || status=$?
    if [ -n "$keep" ]; then
        mkdir -p "$keep/${1##*/}"
        cp "$1"/build.log "$1"/*.deb "$keep/${1##*/}/" 2>/dev/null || true
    fi
    ((status == 0)) || { tail -n 60 "$1/build.log" >&2; fail "dpkg-buildpackage failed in $1"; }
    echo "built in $1 in $((SECONDS - start)) s"
}

build "$work/a" 022
tree=$work/a/quandril-$version
objects=$tree/obj-$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb=$work/a/quandril_${version}-1_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || fail "no $deb"

echo "compiled $(find "$objects" -name '*.o' | wc -l) objects"
if $nocheck; then
    [ ! -e "$objects/tests" ] || fail "a nocheck build compiled the tests"
else
    grep -q '100% tests passed' "$work/a/build.log" || fail "the build's tests did not all pass"
    grep -E '^[0-9]+% tests passed' "$work/a/build.log"
    skipped=$(grep -c '^ *[0-9]*: SKIP ' "$work/a/build.log" || true)
    echo "as the builder: $skipped test cases skipped"
    grep '^ *[0-9]*: SKIP ' "$work/a/build.log" | sed 's/^ *[0-9]*: //' || true
fi

# Only what a maintainer's own debian/ would mend: a first upload closes the bug that announced it.
"${build_env[@]}" "${as_builder[@]}" lintian --pedantic --display-info \
    --suppress-tags initial-upload-closes-no-bugs --fail-on error,warning,info,pedantic \
    "$work"/a/*.deb >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian finds fault"; }
[ ! -s "$work/lintian.log" ] || { cat "$work/lintian.log" >&2; fail "lintian has something to say"; }

root=$work/root
dpkg-deb -x "$deb" "$root"
report=$(hardening-check --nocfprotection "$root/usr/lib/quandril/quandril") ||
    { echo "$report" >&2; fail "hardening-check finds the game unhardened"; }
echo "$report"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation libsqlite3-0 libqt6widgets6 libc6; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland"
# The copyright file is the one debian/ gives, which nothing of the game's install collides with.
cmp -s "$root/usr/share/doc/quandril/copyright" "$sources/packaging/copyright" ||
    fail "usr/share/doc/quandril/copyright is not packaging/copyright"
[ "$(readlink "$root/usr/games/quandril")" = ../lib/quandril/quandril ] ||
    fail "usr/games/quandril is not the link to the game"

# From the command players run, it finds its word list: the hall of fame is then written.
show_on_failure "game errors" "$work/err.log"
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    "$root/usr/games/quandril" >"$work/out.log" 2>"$work/err.log" &
game=$!
pids+=("$game")
started() {
    kill -0 "$game" 2>/dev/null || fail "the game stopped while starting"
    grep -qs '^Name01=Guest' "$work/config/Quandril/Quandril.conf"
}
wait_for "$deadline" started || fail "the game did not reach its hall of fame within $deadline s"
kill "$game"
wait "$game" 2>/dev/null || true
[ ! -s "$work/err.log" ] || fail "the game wrote errors"

if $others; then
    # Under fakeroot as the builder first: a run as root leaves files the builder cannot replace.
    runs=(fakeroot)
    ((EUID == 0)) && runs+=(root)
    for who in "${runs[@]}"; do
        case $who in
        fakeroot) runner=("${as_builder[@]}" fakeroot) ;;
        root) runner=() ;;
        esac
        show_on_failure "tests under $who" "$work/tests-$who.log"
        "${build_env[@]}" "${runner[@]}" ctest --test-dir "$objects" --output-on-failure \
            -j "$(nproc)" -V >"$work/tests-$who.log" 2>&1 || fail "the tests fail under $who"
        grep -E '^[0-9]+% tests passed' "$work/tests-$who.log"
        echo "under $who: $(grep -c '^ *[0-9]*: SKIP ' "$work/tests-$who.log" || true) test cases skipped"
        grep '^ *[0-9]*: SKIP ' "$work/tests-$who.log" | sed 's/^ *[0-9]*: //' || true
    done
fi

if $again; then
    build "$work/b" 002 TZ=Asia/Kolkata LC_ALL=C
    for package in "$work"/a/*.deb; do
        other=$work/b/$(basename "$package")
        if ! cmp -s "$package" "$other"; then
            if command -v diffoscope >/dev/null; then
                diffoscope "$package" "$other" >&2 || true
            else
                diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$other") >&2 || true
            fi
            fail "$(basename "$package") differs between two builds"
        fi
    done
    echo "the same packages from two folders: $(cd "$work/a" && sha256sum -- *.deb | tr '\n' ' ')"
fi
echo "debian/ from the README builds $(basename "$deb"), lintian-clean and hardened, and it starts"
