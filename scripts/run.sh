#!/usr/bin/env bash
# Installs what building and running need that is missing (not the test tools), builds the
# program folder (the program, its data, media and sounds; not the tests and benchmarks) and
# starts Tumo from it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The test command's warning setting: with the same configuration, a later test run in this
# build folder compiles only what is still missing instead of everything again.
export TUMO_WERROR="${TUMO_WERROR:-ON}"
bash scripts/setup.sh
# Configured without them, CMake looks for neither gtest nor the benchmark library; a later full
# build in this folder turns them on again and compiles only what they add.
TUMO_BUILD_TESTS=OFF TUMO_BUILD_BENCH=OFF bash scripts/build.sh tumo_program
export QT_MEDIA_BACKEND=gstreamer
exec ./build/tumo "$@"
