#!/usr/bin/env bash
# Runs a window test on a real X server, Xvfb, rather than on Qt's offscreen platform: the
# window's geometry and pictures then go through xcb as on a desktop.
#   xvfb-test.sh TEST_PROGRAM [ARGS...]
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
start_xvfb
QT_QPA_PLATFORM=xcb "$@"
