#!/usr/bin/env bash
# A winner recorded while the symbols still come to rest is shown landed at the next start. The
# real program under Xvfb, with a level of two winners on one screen, one number per press, its
# board on, and pausing when done:
#   1. once the first number rests, Space draws the level's last one; as soon as the winners file
#      lists it the program is frozen, its record of the landing checked, and it is killed;
#      started again, it shows both numbers on the symbols and the board over them, on the same
#      level, before anything rolls;
#   2. the same with Ctrl+Q pressed right after Space;
#   3. a level of six winners, four on a screen: the crash comes in the landing of the fourth, with
#      two winners left to draw, and all four numbers stand again, none on a hidden slot;
#   4. the winning numbers (Ctrl+V) opened right after Space: the step rests behind them, and once
#      they close its board is there.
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

# A fresh program folder whose current level is the pausing level 1 (six winners, four on a
# screen when <perscreen> is given); the program started on it draws <count> numbers one by one and
# waits until each rested (its record is gone).
numbers_rest() {
    rm -rf "$prog" && cp -a "$work/pristine" "$prog" || fail "the program folder could not be renewed"
    e2e_prepare pausing 1 "the pausing level"
    [ -z "${2:-}" ] || "$check" perscreen "$prog" 1 4 6 ||
        fail "the level could not take six winners, four a screen"
    start_tumo
    local n
    for n in $(seq "$1"); do
        for _ in 1 2 3 4; do
            press space
            within 8 winners_listed "$n" && break
        done
        wait_winners "$n"
        within 20 landing_gone || fail "number $n never came to rest"
    done
}

# Runs <set-up> then the rest of its arguments until that is true (it came while the step was
# landing), at most $attempts times; fails with "in ... tries <what>" when it never did.
until_caught() {
    local what=$1 setup=$2
    shift 2
    for _ in $(seq "$attempts"); do
        $setup
        "$@" && return 0
    done
    fail "in $attempts tries $what"
}

# Draws one number more, the <count>th (the level's last of two by default), and freezes the
# program as soon as the winners file lists it; true when it was frozen with the landing still
# recorded (then it is killed).
freeze_in_landing() {
    local count=${1:-2} before
    before=$(winners_size)
    press space
    for _ in $(seq 2000); do
        [ "$(winners_size)" -gt "$before" ] && break
        sleep 0.005
    done
    kill -STOP "$tumo_pid" 2>/dev/null
    local kept=1
    landing_kept && winners_listed "$count" && kept=0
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
# the symbols with its board (the <rows> numbers drawn, two by default), the level stays, and once
# seen its record goes.
# Starts the watch for the last picture before the board into $watcher; false, its code in
# $watch_code, when it ended before it was watching (seen once in many runs on a loaded machine,
# with nothing said: the one start it gets more is no retry of a check, which is made after).
start_watch() {
    "$check" watch 60 "$shots/$1-before-board.png" >"$work/watch" 2>"$work/watch.err" &
    watcher=$!
    watch_ready() { grep -q ready "$work/watch" || ! kill -0 "$watcher" 2>/dev/null; }
    # Its start is a grab of the whole screen, slow on a busy machine; it watches 60 s from then.
    within 60 watch_ready
    grep -q ready "$work/watch" && return 0
    wait "$watcher"
    watch_code=$?
    return 1
}

shows_landed_again() {
    local level=$1 name=$2 rows=${3:-2} wanted="" number
    for number in $(winner_lines | cut -d'|' -f2); do
        wanted+="$(row_of "$number") "
    done
    [ "$(scheme_lines | wc -l)" -eq "$rows" ] || fail "$name: the scheme does not hold $rows numbers"
    # The board covers the symbols once it comes: the last picture before it shows them.
    local watcher
    start_watch "$name" || start_watch "$name" ||
        fail "the screen watch did not start (it ended with $watch_code): $(cat "$work/watch.err")"
    start_tumo
    wait "$watcher" || fail "$name: after the restart: $(cat "$work/watch.err")"
    local seen
    seen=$("$check" symbols "$prog" "$level" "$rows" "$shots/$name-before-board.png" | tr '\n' ' ')
    [ "${seen% }" = "${wanted% }" ] ||
        fail "$name: after the restart the symbols show '$seen', not '${wanted% }'"
    within 20 board_shows "$level" "$name-board" || fail "$name: the board does not show them"
    within 20 landing_gone || fail "$name: the record stays after the landing was seen"
    [ "$(scheme_lines | wc -l)" -eq "$rows" ] || fail "$name: something more was drawn"
    press ctrl+q
    wait_exit
    [ "$("$check" scheme "$prog" | head -n 1)" = "current $level" ] ||
        fail "$name: the show moved on from level $level"
    echo "$name: ${wanted% } stood again with their board"
}

# The winning numbers (Ctrl+V) opened right after Space change nothing on the show: the step rests
# with its board behind them, and once they close the board is there. True when they opened while
# the step was landing.
view_in_landing() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers --delay 0 space ctrl+v
    local view caught=1
    view=$(box_of "$tumo_pid")
    [ -n "$view" ] || fail "the winning numbers did not open"
    wait_winners 2
    landing_kept && caught=0
    within 20 landing_gone || fail "view: the step never came to rest behind the winning numbers"
    xdotool windowactivate --sync "$view" 2>/dev/null || xdotool windowfocus "$view"
    xdotool key --clearmodifiers Escape
    within 20 board_shows 1 view-board || fail "view: no board once the winning numbers closed"
    press ctrl+q
    wait_exit
    return $caught
}

# 1. a crash in the landing; 2. Ctrl+Q in the landing
until_caught "the program was never frozen while landing" "numbers_rest 1" freeze_in_landing
shows_landed_again 1 crash
until_caught "Ctrl+Q never came while the number was landing" "numbers_rest 1" quit_in_landing
shows_landed_again 1 quit

# 3. a crash in the landing that fills the first of two screens: three numbers rest first; the
# fourth fills the screen with two winners left to draw.
until_caught "the program was never frozen while the fourth landed" "numbers_rest 3 perscreen" \
    freeze_in_landing 4
shows_landed_again 1 screen 4

# 4. the winning numbers opened during the landing. Every try checks the board once they close;
# whether they opened before the number rested is up to the machine's speed (a press is no
# freeze), so a machine too busy to catch it in time is said, not failed: the draw table holds
# that case whatever the timing.
view="the landing ended before the winning numbers opened in $attempts tries"
for _ in $(seq "$attempts"); do
    numbers_rest 1
    view_in_landing && view="they opened during the landing" && break
done
echo "view: the board showed once the winning numbers closed ($view)"

echo "PASS: a step caught landing by a crash and by a quit stood again, on a short level too, and the winning numbers let it rest with its board; screenshots in $shots"
