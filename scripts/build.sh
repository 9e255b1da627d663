#!/usr/bin/env bash
# Configures and builds Tumo into build/ (a working program folder), with the "default" preset.
# TUMO_WERROR=ON makes every compiler warning an error (the test command sets it).
# With target names (`bash scripts/build.sh tumo_program`), builds only those and what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
cmake --preset default "${launcher[@]}" ${TUMO_WERROR:+-DTUMO_WERROR="$TUMO_WERROR"} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
