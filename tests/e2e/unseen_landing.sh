#!/usr/bin/env bash
# A winner recorded while the symbols still come to rest is shown landed at the next start. The
# real program under Xvfb, with a level of two winners on one screen, one number per press, its
# board on, and pausing when done:
#   1. once the first number rests, Space draws the level's last one; as soon as the winners file
#      lists it the program is frozen, its record of the landing checked, and it is killed;
#      started again, it shows both numbers on the symbols and the board over them, on the same
#      level, before anything rolls;
#   2. the same with Ctrl+Q pressed right after Space.
# A freeze or a quit that came only after the landing proves nothing; it is tried again, a few
# times at most. Every other wait is for what the program shows or writes (screenshots stay in
# <build>/e2e-shots/).
# Usage: unseen_landing.sh <folder of the tumo executable> [<drawcheck helper>]
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "${1:-}"
e2e_helper "${2:-}"

pending="$prog/PendingNumber.ini"
attempts=6
# The program folder as it came, before any scheme: each try starts from it.
cp -a "$prog" "$work/pristine" || fail "the program folder could not be copied"

# The program's record of a draw step whose numbers have not yet been seen at rest.
landing_kept() { grep -q '^LandingIndex=' "$pending" 2>/dev/null; }
landing_gone() { ! landing_kept; }

# A number as a symbol row shows it: three positions, padded with "0".
row_of() {
    local n=$1
    while [ ${#n} -lt 3 ]; do n="0$n"; done
    echo "$n"
}

# True once a screenshot <shot> shows the board of <level> whole at its place.
board_shows() {
    screenshot "$2"
    "$check" board "$prog" "$1" "$shots/$2.png" >/dev/null 2>&1
}

# The size of the winners file, 0 while there is none.
winners_size() { stat -c %s "$winners" 2>/dev/null || echo 0; }

# A fresh program folder whose current level is the pausing <level>; the program started on it
# draws the level's first number and waits until that number rested (its record is gone).
first_number_rests() {
    rm -rf "$prog" && cp -a "$work/pristine" "$prog" || fail "the program folder could not be renewed"
    e2e_prepare pausing "$1" "the pausing level"
    start_tumo
    draw_first
    within 20 landing_gone || fail "the first number never came to rest"
}

# Draws the level's last number and freezes the program as soon as the winners file lists it;
# true when it was frozen with the landing still recorded (then it is killed).
freeze_in_landing() {
    local before
    before=$(winners_size)
    press space
    for _ in $(seq 2000); do
        [ "$(winners_size)" -gt "$before" ] && break
        sleep 0.005
    done
    kill -STOP "$tumo_pid" 2>/dev/null
    local kept=1
    landing_kept && winners_listed 2 && kept=0
    kill_tumo
    return $kept
}

# Draws the level's last number and quits at once; true when the quit came during the landing.
quit_in_landing() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers --delay 0 space ctrl+q
    wait_exit
    winners_listed 2 || fail "Space then Ctrl+Q left $(winner_lines | wc -l) winners listed, not 2"
    landing_kept
}

# Started again on a folder whose last step was caught landing on <level>: that step stands on
# the symbols with its board, the level stays, and once seen its record goes.
shows_landed_again() {
    local level=$1 name=$2 first second
    first=$(winner_lines | head -n 1 | cut -d'|' -f2)
    second=$(winner_lines | tail -n 1 | cut -d'|' -f2)
    [ "$(scheme_lines | wc -l)" -eq 2 ] || fail "$name: the scheme does not hold both numbers"
    # The board covers the symbols once it comes: the last picture before it shows them.
    "$check" watch 60 "$shots/$name-before-board.png" >"$work/watch" 2>"$work/watch.err" &
    local watcher=$!
    watch_ready() { grep -q ready "$work/watch" || ! kill -0 "$watcher" 2>/dev/null; }
    within 20 watch_ready
    grep -q ready "$work/watch" || fail "the screen watch did not start: $(cat "$work/watch.err")"
    start_tumo
    wait "$watcher" || fail "$name: after the restart: $(cat "$work/watch.err")"
    local seen
    seen=$("$check" symbols "$prog" "$level" 2 "$shots/$name-before-board.png" | tr '\n' ' ')
    [ "${seen% }" = "$(row_of "$first") $(row_of "$second")" ] ||
        fail "$name: after the restart the symbols show '$seen', not $first and $second"
    within 20 board_shows "$level" "$name-board" || fail "$name: the board does not show them"
    within 20 landing_gone || fail "$name: the record stays after the landing was seen"
    [ "$(scheme_lines | wc -l)" -eq 2 ] || fail "$name: something more was drawn"
    press ctrl+q
    wait_exit
    [ "$("$check" scheme "$prog" | head -n 1)" = "current $level" ] ||
        fail "$name: the show moved on from level $level"
    echo "$name: $first and $second stood again with their board"
}

# ---- 1. a crash in the landing ----
caught=""
for attempt in $(seq "$attempts"); do
    first_number_rests 1
    if freeze_in_landing; then
        caught=$attempt
        break
    fi
done
[ -n "$caught" ] || fail "in $attempts tries the program was never frozen while landing"
shows_landed_again 1 crash

# ---- 2. Ctrl+Q in the landing ----
caught=""
for attempt in $(seq "$attempts"); do
    first_number_rests 1
    if quit_in_landing; then
        caught=$attempt
        break
    fi
done
[ -n "$caught" ] || fail "in $attempts tries Ctrl+Q never came while the number was landing"
shows_landed_again 1 quit

echo "PASS: a step caught landing by a crash and by a quit stood again; screenshots in $shots"
