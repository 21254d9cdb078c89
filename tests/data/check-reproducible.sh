#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped word list and definitions are exactly what their generators make from the Debian
# packages: regenerate both into a scratch folder and compare byte for byte. Exits 77 (skipped)
# only when scowl or wordnet-base is not installed.
set -euo pipefail

root=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/../.." && pwd)

installed() {
    if command -v dpkg-query >/dev/null 2>&1; then
        dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null | grep -qx installed
    else
        [[ -e $2 ]]
    fi
}
missing=()
installed scowl /usr/share/dict/scowl || missing+=(scowl)
installed wordnet-base /usr/share/wordnet/data.noun || missing+=(wordnet-base)
if ((${#missing[@]})); then
    echo "check-reproducible: ${missing[*]} not installed; skipped"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

status=0
"$root/tools/make-wordlist.sh" "$work/words.dat" >/dev/null
if ! cmp -- "$work/words.dat" "$root/data/words.dat"; then
    echo "check-reproducible: data/words.dat is not what tools/make-wordlist.sh makes" >&2
    status=1
fi
"$root/tools/make-definitions.sh" "$work/definitions.dat" >/dev/null
if ! cmp -- "$work/definitions.dat" "$root/data/definitions.dat"; then
    echo "check-reproducible: data/definitions.dat is not what tools/make-definitions.sh makes" >&2
    status=1
fi
((status)) || echo "check-reproducible: data/words.dat and data/definitions.dat regenerate byte for byte"
exit "$status"
