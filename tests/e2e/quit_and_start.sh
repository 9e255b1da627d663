#!/usr/bin/env bash
# A quit on a 4K screen while its pictures are still being made ahead, then a start in the same
# program folder as soon as the window is gone: the new start is not turned away as a second
# program, and shows its draw window; the first one has ended by itself.
# Usage: quit_and_start.sh <folder of the tumo executable>
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
E2E_SCREENS=3840x2160x24
e2e_begin "${1:-}"

for round in 1 2 3; do
    start_tumo
    first=$tumo_pid
    # At once, while the background and the reels are being made ahead.
    press ctrl+q
    for _ in $(seq 150); do
        xdotool search --onlyvisible --pid "$first" >/dev/null 2>&1 || break
        sleep 0.05
    done
    xdotool search --onlyvisible --pid "$first" >/dev/null 2>&1 &&
        fail "round $round: the window stayed after Ctrl+Q"

    start_tumo
    grep -q 'already running' "$work/tumo.log" &&
        fail "round $round: the start right after the quit was turned away: $(cat "$work/tumo.log")"
    xdotool getwindowgeometry "$window" | grep -q 'Geometry: 3840x2160' ||
        fail "round $round: the new start shows no draw window"
    for _ in $(seq 150); do
        kill -0 "$first" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$first" 2>/dev/null && fail "round $round: the first program did not end"
    wait "$first"
    [ $? -eq 0 ] || fail "round $round: the first program ended with a failure"
    press ctrl+q
    wait_exit
done
echo "PASS: a start right after a quit runs in the same folder"
