# Shared by the desktop tests: a scratch folder that goes with the test, the processes it starts,
# and polling with a deadline. Sourced, not run.
#   show_on_failure LABEL FILE: prints FILE under LABEL if the test fails.

work=$(mktemp -d)
pids=()
failure_logs=()
show_on_failure() { failure_logs+=("$1" "$2"); }
cleanup() {
    local status=$? i
    if [ "$status" -ne 0 ]; then
        for ((i = 0; i < ${#failure_logs[@]}; i += 2)); do
            echo "--- ${failure_logs[i]} ---" >&2
            cat "${failure_logs[i + 1]}" >&2 2>/dev/null || true
        done
    fi
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf -- "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A loaded machine may be slow to start a server or map a window; give each step this long.
deadline=15
# wait_for SECONDS COMMAND...: polls COMMAND until it succeeds; false after SECONDS.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}
