#!/usr/bin/env bash
# The run command configures the build with the tests and benchmarks off, so that a machine with
# only the compiler, CMake, Ninja, Qt and the media libraries builds and runs the program: CMake
# must then look for none of the test libraries. They are hidden from it here, so that a search
# for one fails the configuration.
# Usage: program_configure.sh <source folder>
set -euo pipefail
source=$(realpath "$1")
command -v ninja >/dev/null || {
    echo "SKIP: no Ninja"
    exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake -S "$source" -B "$work" -G Ninja -DTUMO_BUILD_TESTS=OFF -DTUMO_BUILD_BENCH=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$work/configure.log" 2>&1; then
    cat "$work/configure.log"
    echo "FAIL: the program's build does not configure without the test libraries"
    exit 1
fi
grep -q '^build tumo_program:' "$work/build.ninja" || {
    echo "FAIL: the configured build has no tumo_program target"
    exit 1
}
if grep -qiE '(^|/)(gtest|benchmark)' "$work/CMakeCache.txt"; then
    grep -iE '(^|/)(gtest|benchmark)' "$work/CMakeCache.txt"
    echo "FAIL: the program's configuration looked for a test library"
    exit 1
fi
echo "tumo_program configures with the tests and benchmarks off, without the test libraries"
