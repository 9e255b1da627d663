#!/usr/bin/env bash
# The winners text file follows the winners the settings record, at once, whichever command
# changed them. The real program under Xvfb: a winner is drawn and listed; in the settings window
# the numbers page's "Edit" is pressed and its warning answered OK, which clears every winner and
# saves the settings; the winners file then lists none at once, with no draw in between. After
# the settings window closes, the next draw is listed alone, and after Quit the scheme holds what
# the file lists (screenshots stay in <build>/e2e-shots/).
# Usage: winners_follow_edit.sh <folder of the tumo executable> [<drawcheck helper>]
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "${1:-}"
e2e_helper "${2:-}"
e2e_prepare

# A visible window named <title>, within 20 s.
window_named() { window_within 20 "" --name "$1"; }
gone() { [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
listed_is() { [ "$(winner_lines | wc -l)" -eq "$1" ]; }
recorded_is() { [ "$(scheme_lines | wc -l)" -eq "$1" ]; }

# Presses Space until the winners file lists <count> numbers: a press that found the symbols
# still being set up is made again, at most four presses in all.
draw_until_listed() {
    for _ in 1 2 3 4; do
        press space
        within 5 listed_is "$1" && return 0
    done
    wait_winners "$1"
}

start_tumo
draw_until_listed 1
[ "$(scheme_lines)" = "$(winner_lines)" ] || fail "the first winner is not both recorded and listed"

press ctrl+s
settings=$(window_named '^Settings$')
[ -n "$settings" ] || fail "no settings window"
xdotool windowactivate --sync "$settings" 2>/dev/null || xdotool windowfocus "$settings"
# The numbers page opens with the focus on its tab; its list, then "Edit" (the editing buttons
# before it are disabled).
xdotool key --clearmodifiers Tab Tab space
caution=$(window_named '^Caution!$')
[ -n "$caution" ] || fail "Edit brought no warning about the winning numbers"
screenshot edit-warning
xdotool windowactivate --sync "$caution" 2>/dev/null || xdotool windowfocus "$caution"
xdotool key --clearmodifiers Return
within 20 gone '^Caution!$' || fail "the warning did not close"

# At once, the settings window still open: the scheme holds no winner, and neither does the file.
within 10 recorded_is 0 || fail "the cleared winners were not saved"
wait_winners 0
[ -n "$(xdotool search --onlyvisible --name '^Settings$' 2>/dev/null)" ] ||
    fail "the settings window closed"
screenshot edit-cleared

xdotool windowactivate --sync "$settings" 2>/dev/null || xdotool windowfocus "$settings"
xdotool key --clearmodifiers Escape
within 20 gone '^Settings$' || fail "the settings window did not close"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
draw_until_listed 1
listed=$(winner_lines)
press ctrl+q
wait_exit
[ "$(scheme_lines)" = "$listed" ] ||
    fail "the scheme holds '$(scheme_lines | tr '\n' ' ')', the file lists '$listed'"

echo "PASS: Edit cleared the winners file at once; then $listed was drawn and listed alone"
