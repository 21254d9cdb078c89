#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the PNG icons in packaging/icons/ from the scalable icon.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
svg="$here/io.github.quandril.quandril.svg"
out="$here/icons"

command -v rsvg-convert >/dev/null 2>&1 || {
    echo "make-icons.sh: rsvg-convert not found (install librsvg2-bin)" >&2
    exit 1
}

mkdir -p "$out"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$out/$size.png" "$svg"
done
echo "make-icons.sh: icons written to $out"
