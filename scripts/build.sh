#!/usr/bin/env bash
# Configures and builds Tumo into build/ (a working program folder), with the "default" preset.
# TUMO_WERROR=ON makes every compiler warning an error (the test command sets it).
# With target names (`bash scripts/build.sh tumo_program`), builds only those and what they need.
# The tests and benchmarks are configured in unless TUMO_BUILD_TESTS=OFF or TUMO_BUILD_BENCH=OFF
# says otherwise (the run command's program folder needs neither).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
cmake --preset default "${launcher[@]}" ${TUMO_WERROR:+-DTUMO_WERROR="$TUMO_WERROR"} \
    -DTUMO_BUILD_TESTS="${TUMO_BUILD_TESTS:-ON}" -DTUMO_BUILD_BENCH="${TUMO_BUILD_BENCH:-ON}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
