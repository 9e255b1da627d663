#!/usr/bin/env bash
# The run command builds the tumo_program target alone. Every file installed into the program
# folder must come out of that target, or the first start would miss it; and no test or benchmark
# may hang on it, or the first window would wait for them.
# Usage: program_target.sh <build folder> <source folder> <program folder under the install prefix>
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
dest=$3
command -v ninja >/dev/null && [ -f "$build/build.ninja" ] || {
    echo "SKIP: not a Ninja build"
    exit 77
}

graph=$(ninja -C "$build" -t graph tumo_program)
has_node() { grep -qF "[label=\"$1\"]" <<<"$graph"; }

# The program folder's files, as the install scripts name them: the quoted paths of each
# file(INSTALL DESTINATION "<prefix>/<dest>" ... ) call.
mapfile -t installed < <(
    awk -v dest="file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/$dest\"" '
        index($0, dest) { on = 1; $0 = substr($0, index($0, dest) + length(dest)) }
        on {
            rest = $0
            while (match(rest, /"[^"$]+"/)) {
                print substr(rest, RSTART + 1, RLENGTH - 2)
                rest = substr(rest, RSTART + RLENGTH)
            }
            if (rest ~ /\)/) on = 0
        }' $(find "$build" -name cmake_install.cmake))

failed=0
checked=0
# Every file shipped into the program folder is one the program refuses to write over.
shipped=$build/generated/TumoShippedFiles.h
for path in "${installed[@]}"; do
    if ! grep -qF "\"${path##*/}\"," "$shipped"; then
        echo "FAIL: ${path##*/} is installed with the program but missing from $shipped"
        failed=1
    fi
    case $path in
    "$build"/*) ;;
    *) continue ;; # a source file: there before any build
    esac
    checked=$((checked + 1))
    rel=${path#"$build"/}
    if ! has_node "$rel"; then
        echo "FAIL: $rel is installed with the program but tumo_program does not build it"
        failed=1
    fi
done
if [ "$checked" -eq 0 ]; then
    echo "FAIL: found no built file installed into $dest"
    failed=1
fi

# Test and benchmark programs and their sources stay out of the program's build.
while read -r label; do
    label=${label#"$source"/}
    case $label in
    tests/* | bench/* | fuzz/*)
        echo "FAIL: tumo_program builds $label"
        failed=1
        ;;
    esac
done < <(grep -oE '\[label="[^"]*"\]' <<<"$graph" | sed -E 's/^\[label="(.*)"\]$/\1/')

[ "$failed" -eq 0 ] && echo "tumo_program builds all $checked installed program files and no test"
exit "$failed"
