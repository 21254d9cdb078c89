#!/usr/bin/env bash
# Starts the real game under Xvfb with a private session bus and the accessibility bus, then
# plays a deal through AT-SPI, as a screen reader would.
#   run-atspi-test.sh PATH_TO_QUANDRIL
set -euo pipefail
here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
program=$1
if [ -z "${QUANDRIL_ATSPI_INNER:-}" ]; then
    exec env QUANDRIL_ATSPI_INNER=1 dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf -- "$work"' EXIT
# A copy beside a fixture word list in which only EXAMPLE can be dealt.
cp "$program" "$work/quandril"
printf '%s\r\n' example maple map lamp axe ample exam pale >"$work/words.dat"
mkdir -m 700 "$work/runtime"

# Xvfb takes the first free display and names it once it accepts connections, so runs side by
# side (other tests, another checkout) never race for the same number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
display=
for _ in $(seq 100); do read -r line <"$work/display" && { display=$line; break; }; sleep 0.1; done
[ -n "$display" ] || { echo "FAIL: Xvfb did not start within 10 s" >&2; exit 1; }

export DISPLAY=":$display" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$work/quandril" >"$work/game.log" 2>&1 &
pids+=($!)
status=0
/usr/bin/python3 "$here/test_atspi.py" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- game output ---" >&2
    cat "$work/game.log" >&2
fi
exit "$status"
