#!/usr/bin/env bash
# A show prepared on one screen runs whole on others. Prepared under Xvfb at 1920 x 1080 as an
# organiser would (nothing customised, one draw, quit), with its symbols then placed by hand so
# that the last one touches the right edge; started at 1024 x 768 and at 3840 x 2160, every
# symbol stands on the screen where the screen's own scale puts it and shows its character, and
# the whole board shows on the screen after a draw; so they do on the smaller second screen of
# two when the show is moved there. The settings keep the layout as prepared.
# A show composed at 1920 x 1080 with a banner above symbols never placed by hand, a board below
# them and a centred background picture keeps them apart at 1024 x 768, on a portrait 1080 x 1920
# and at 3840 x 2160: every digit reads whole, no symbol meets the banner or the board, and the
# picture fills the layout as shown, the level's colour only beside it.
# Every check waits for what it checks (a window, the saved settings, the picture on the screen).
# Screenshots go to the run's shots folder.
# Usage: other_screens.sh <folder of the tumo executable> [<drawcheck helper>]
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export E2E_SCREENS="1920x1080x24"
e2e_begin "${1:-}"
e2e_helper "${2:-}"

drawn() { "$check" scheme "$prog" | tail -n +2 | wc -l; }

# Draws one more number on a screen whose symbols roll, and waits until it is saved. Space is
# pressed again every 5 s while nothing is drawn: the program may not take its keys yet, and a
# number drawn more does no harm there.
draw_one() {
    local before i
    before=$(drawn)
    press space
    for i in $(seq 10); do
        within 5 [ "$(drawn)" -gt "$before" ] && return 0
        press space
    done
    within 60 [ "$(drawn)" -gt "$before" ] || fail "no number was drawn"
}

# True when <png> shows level 0's one row of symbols on the move: some symbol reads as none.
rolling() {
    local seen
    seen=$("$check" symbols "$prog" 0 1 "$1") || return 1
    [[ "$seen" == *'?'* ]]
}

# True when <png> shows level 0's one row of symbols standing: every symbol reads as a character.
standing() {
    local seen
    seen=$("$check" symbols "$prog" 0 1 "$1") || return 1
    [[ "$seen" != *'?'* ]]
}

# True once the press that draws was taken, on X screen <screen>: a number more than <before> is
# saved, or the symbols stand (the save follows).
draw_taken() {
    local name=$1 screen=$2 before=$3
    [ "$(drawn)" -gt "$before" ] || shot_until 0 "$name-taken" "$screen" standing
}

# From symbols standing on the start character, on X screen <screen>: Space rolls them and, once
# they are seen rolling, Space draws. A press the program was not ready for leaves them rolling
# with nothing saved; only then, after 30 s, is Space pressed again. A press taken stops them
# within the landing, and one more would roll the drawn number away and its board with it: once
# they stand, the save is waited for and nothing more is pressed.
roll_and_draw() {
    local name=$1 screen=$2 before i
    before=$(drawn)
    press space
    shot_until 60 "$name-rolling" "$screen" rolling || fail "$name: the symbols do not roll"
    for i in $(seq 3); do
        press space
        if within 30 draw_taken "$name" "$screen" "$before"; then
            within 60 [ "$(drawn)" -gt "$before" ] ||
                fail "$name: the symbols stopped but no number was saved"
            return 0
        fi
    done
    fail "$name: no number was drawn"
}

# True when the screenshot <png> shows "0" on every symbol of <rows> rows of level 0.
reads_zero() {
    local rows=$1 png=$2 seen
    seen=$("$check" symbols "$prog" 0 "$rows" "$png") || return 1
    echo "$seen"
    [ "$(echo "$seen" | sort -u)" = "000" ]
}

# True when <png> shows the symbols of <rows> rows standing on "0", the whole board and the
# centred background filling the layout.
composed_shown() {
    reads_zero "$1" "$2" && "$check" board "$prog" 0 "$2" && "$check" background "$prog" 0 "$2"
}

# A private X server with screens of <sizes> ("WxHxD ...") in place of the one before.
new_screens() {
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -f "$work/display"
    E2E_SCREENS="$1" e2e_start_xvfb
}

# Starts the show, waits for <name>-symbols of X screen <screen> to show every symbol on "0" and,
# after a draw, for <name>-board to show the whole board; then quits.
show_on() {
    local name=$1 screen=$2
    start_tumo
    shot_until 60 "$name-symbols" "$screen" reads_zero 1 ||
        fail "$name: the symbols do not all show 0 where they belong: $shot_out"
    roll_and_draw "$name" "$screen"
    shot_until 60 "$name-board" "$screen" "$check" board "$prog" 0 ||
        fail "$name: the board is not whole on the screen: $shot_out"
    echo "$name: board at $shot_out"
    press ctrl+q
    wait_exit
}

# The composed show's program folder: the program and its media, nothing run there yet.
cp -r "$prog" "$work/composed"

start_tumo
draw_one
press ctrl+q
wait_exit
grep -q "Width=1920" "$prog/LayoutScreen.ini" && grep -q "Height=1080" "$prog/LayoutScreen.ini" ||
    fail "the layout's screen was not recorded: $(cat "$prog/LayoutScreen.ini" 2>&1)"
"$check" place "$prog" 0 >/dev/null || fail "the symbols cannot be placed"
# The symbols stand on "0" at the start, so that they can be read before the board comes.
"$check" monitor "$prog" 1 || fail "the start character cannot be set"

for size in 1024x768 3840x2160; do
    new_screens "${size}x24"
    show_on "other-screens-$size" 0
done

# The same show on the smaller second screen of two, chosen as its monitor.
new_screens "1920x1080x24 1280x1024x24"
"$check" monitor "$prog" 2 || fail "the monitor option cannot be set"
show_on "other-screens-second-1280x1024" 1

# The settings keep the layout as placed, in the prepared screen's pixels.
grep -q "Width=1920" "$prog/LayoutScreen.ini" || fail "the layout's screen record changed"
[ "$("$check" place "$prog" 0)" = "0" ] || fail "the placed symbols were stored elsewhere"

# The composed show, on screens of other sizes and shapes.
prog="$work/composed"
"$check" compose "$prog" 0 || fail "the composed show cannot be prepared"
for size in 1024x768 1080x1920 3840x2160; do
    new_screens "${size}x24"
    start_tumo
    shot_until 60 "composed-$size" 0 composed_shown 2 ||
        fail "composed $size: the digits, the board or the background are not as composed: $shot_out"
    press ctrl+q
    wait_exit
    "$check" apart "$prog" 0 "${size%x*}" "${size#*x}" || fail "composed $size: a symbol is covered"
    echo "composed $size: digits whole, banner and board apart from them, background in the layout"
done

echo "PASS: the show prepared at 1920x1080 ran whole at 1024x768, at 3840x2160 and on a second screen, and so did a composed one at 1024x768, 1080x1920 and 3840x2160; screenshots in $shots"
