#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy as the build asks, unless it has already passed on the very same input: the same
# clang-tidy, options, checks and compiler command, over the same preprocessed source. Reading Qt's headers makes a
# test's pass cost tens of seconds; preprocessing it costs one. Only clean passes are remembered,
# as empty files named by that input's hash in the folder QUANDRIL_TIDY_CACHE; without it, this
# only runs clang-tidy.
#   cached-clang-tidy.sh CLANG_TIDY [OPTION...] SOURCE -- COMPILER [ARGUMENT...]
set -euo pipefail
[ -n "${QUANDRIL_TIDY_CACHE:-}" ] || exec "$@"

args=("$@")
for ((split = 0; split < ${#args[@]}; ++split)); do
    [ "${args[split]}" = -- ] && break
done
((split < ${#args[@]})) || exec "$@"
tidy=("${args[@]:0:split}")
compile=("${args[@]:split+1}")

# The compiler's command, preprocessing only: no object file and no dependency file.
preprocess=()
for ((i = 0; i < ${#compile[@]}; ++i)); do
    case ${compile[i]} in
    -o | -MF | -MT | -MQ) ((++i)) ;;
    -c | -MD | -MMD) ;;
    *) preprocess+=("${compile[i]}") ;;
    esac
done

# Paths inside the sources, the build folders among them, are hashed from the sources' root, so
# that another clone of the same sources finds what this one passed.
root=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
hash=$(
    {
        "${tidy[0]}" --version
        printf '%s\n' "${tidy[@]:1}" "${preprocess[@]}"
        for option in "${tidy[@]}"; do
            [[ $option == --config-file=* ]] && cat -- "${option#--config-file=}"
        done
        "${preprocess[@]}" -E -o - 2>/dev/null || echo "not preprocessed: $$ $RANDOM"
    } | sed "s|$root|<root>|g" | sha256sum | cut -d ' ' -f 1
)
stamp=$QUANDRIL_TIDY_CACHE/$hash
if [ -e "$stamp" ]; then
    touch -- "$stamp" # recently used: kept when old ones are cleared
    exit 0
fi
"$@"
mkdir -p -- "$QUANDRIL_TIDY_CACHE"
touch -- "$stamp"
