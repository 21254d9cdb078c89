#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the launcher, the AppStream metadata and the manual page as the desktop, software
# centres and man read them.
#   check-metadata.sh DESKTOP_ENTRY METAINFO MAN_PAGE
set -euo pipefail
desktop=$1 metainfo=$2 man_page=$3

desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"
grep -q '^\.TH QUANDRIL 6 ' "$man_page" || { echo "FAIL: $man_page is not quandril(6)" >&2; exit 1; }
# groff's warnings, as lintian asks man for them.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "FAIL: man warns about $man_page:" >&2; echo "$warnings" >&2; exit 1; }
echo "launcher, metadata and manual page validate"
