#!/usr/bin/env bash
# Installs what is missing, builds the program folder (the program, its data, media and sounds;
# not the tests and benchmarks) and starts Tumo from it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The test command's warning setting: with the same configuration, a later test run in this
# build folder compiles only what is still missing instead of everything again.
export TUMO_WERROR="${TUMO_WERROR:-ON}"
bash scripts/setup.sh
bash scripts/build.sh tumo_program
export QT_MEDIA_BACKEND=gstreamer
exec ./build/tumo "$@"
