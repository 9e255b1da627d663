#!/usr/bin/env bash
# A nervous double tap on the number that finishes a level which pauses when done. The real
# program under Xvfb, with a level of two winners on one screen, one number per press, its board
# on, and Draw and Restart both on Space: once the first number stands, Space is tapped twice with
# no wait between. The level's last number lands, the board comes over it (watched on the live
# screen, then found at its place), and Delete on the paused screen still offers that number:
# ticked and deleted, it leaves the winners file and the scheme, and the first number stays.
# Usage: pause_double_tap.sh <folder of the tumo executable> [<drawcheck helper>]
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "${1:-}"
e2e_helper "${2:-}"

e2e_prepare pausing 1 "the pausing level"

# A number as a symbol row shows it: three positions, padded with "0".
row_of() {
    local n=$1
    while [ ${#n} -lt 3 ]; do n="0$n"; done
    echo "$n"
}

# True once a screenshot <shot> shows <rows> (space-separated) on the level's symbol rows.
rows_show() {
    local shot=$1 want=$2 seen
    screenshot "$shot"
    seen=$("$check" symbols "$prog" 1 2 "$shots/$shot.png" | tr '\n' ' ' | sed 's/ $//') ||
        return 1
    [ "$seen" = "$want" ]
}

# True once a screenshot <shot> shows the level's board whole at its place.
board_shows() {
    screenshot "$1"
    "$check" board "$prog" 1 "$shots/$1.png" >/dev/null 2>&1
}

# ---- the first number: a press that found the symbols still being set up is made again ----
start_tumo
draw_first
first=$(winner_lines | cut -d'|' -f2)
within 20 rows_show pause-first "$(row_of "$first") ???" ||
    fail "the first number $first does not stand on the first row"

# ---- the double tap: the level's last number, then a second press at once ----
"$check" watch 30 "$shots/pause-before-board.png" >"$work/watch" 2>"$work/watch.err" &
watcher=$!
watch_ready() { grep -q ready "$work/watch" || ! kill -0 "$watcher" 2>/dev/null; }
within 20 watch_ready
grep -q ready "$work/watch" || fail "the screen watch did not start: $(cat "$work/watch.err")"
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers --delay 0 space space
wait_winners 2
second=$(winner_lines | tail -n 1 | cut -d'|' -f2)
wait "$watcher" || fail "after the double tap: $(cat "$work/watch.err")"
"$check" symbols "$prog" 1 2 "$shots/pause-before-board.png" >"$work/before" ||
    fail "the symbols before the board cannot be read"
[ "$(tr '\n' ' ' <"$work/before" | sed 's/ $//')" = "$(row_of "$first") $(row_of "$second")" ] ||
    fail "just before the board the symbols show '$(tr '\n' ' ' <"$work/before")'," \
        "not $first and $second"
within 20 board_shows pause-board || fail "the board does not stay at its place"
[ "$(scheme_lines | wc -l)" -eq 2 ] || fail "the double tap drew another number or rolled on"

# ---- Delete on the paused screen offers the number just drawn ----
press Delete
tip=$(box_of "$tumo_pid")
[ -n "$tip" ] || fail "Delete offered nothing on the paused screen"
eval "$(xdotool getwindowgeometry --shell "$tip")"
screenshot pause-check-list
# Its one line's box sits at the right, the Delete button left of the middle at the bottom.
xdotool mousemove --window "$tip" $((WIDTH - 23)) 16 click 1
xdotool mousemove --window "$tip" $((WIDTH - WIDTH / 2 - 28)) $((HEIGHT - 20)) click 1
wait_winners 1
[ "$(winner_lines | cut -d'|' -f2)" = "$first" ] ||
    fail "Delete took '$(winner_lines | tr '\n' ' ')' away, not the number just drawn"
press ctrl+q
wait_exit
[ "$(scheme_lines)" = "First prize|$first" ] ||
    fail "the scheme holds '$(scheme_lines | tr '\n' ' ')', not the first number alone"

echo "PASS: the double tap on $second kept its board, and Delete took it back; shots in $shots"
