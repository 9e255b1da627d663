#!/usr/bin/env bash
# A number revealed one character per press is the one the audience sees whole, whatever comes
# between its presses. The real program under Xvfb, with a level of one winner that stops one
# character per press:
#   1. one character stands; the settings window opens and closes; the next presses complete the
#      same number, which the screenshot shows whole and the winners file and the scheme hold;
#   2. on the next such level, two characters stand and the program quits; started again, it shows
#      them again and the last press completes that number, with nothing else drawn.
# Every wait is for what the program shows or writes (screenshots stay in the run's shots folder).
# Usage: reveal_goes_on.sh <folder of the tumo executable> [<drawcheck helper>]
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "${1:-}"
e2e_helper "${2:-}"

e2e_prepare reveal 1 "the first level"
pending="$prog/PendingNumber.ini"

# A visible window named <title>, within 20 s.
window_named() { window_within 20 "" --name "$1"; }

# The number drawn last, as the symbols show it: three positions, padded with "0".
drawn_number() {
    local n
    n=$(scheme_lines | tail -n 1 | cut -d'|' -f2)
    while [ ${#n} -lt 3 ]; do n="0$n"; done
    echo "$n"
}

# True once a screenshot <shot> shows the last <k> characters of <number> on the level's symbols.
shows() {
    local level=$1 number=$2 k=$3 shot=$4 seen
    screenshot "$shot"
    seen=$("$check" symbols "$prog" "$level" 1 "$shots/$shot.png") || return 1
    [ "${seen: -$k}" = "${number: -$k}" ]
}

# Waits (at most 30 s, however long each look takes) for the screen to show <k> characters of
# <number>.
wait_shows() {
    local level=$1 number=$2 k=$3 shot=$4 end=$((SECONDS + 30))
    until shows "$level" "$number" "$k" "$shot"; do
        [ "$SECONDS" -lt "$end" ] || break
        sleep 0.2
    done
    shows "$level" "$number" "$k" "$shot" ||
        fail "$shot: the symbols do not show $k characters of $number:" \
            "$("$check" symbols "$prog" "$level" 1 "$shots/$shot.png")"
}

# The program's own record of the number being revealed: how many characters are still to come
# (0 once there is none).
remaining() {
    local n
    n=$(tr -d '\r' <"$pending" 2>/dev/null | sed -n 's/^Remaining=//p')
    echo "${n:-0}"
}

remaining_is() { [ "$(remaining)" -eq "$1" ]; }

# Waits (at most 20 s) for <n> characters still to come.
wait_remaining() {
    within 20 remaining_is "$1" ||
        fail "$(remaining) characters still to come, not $1"
}

# The first press of a level draws its number, recorded in the scheme with its first character.
# A press that found the symbols still being set up is made again, at most four presses in all.
first_character() {
    local before=$1
    for _ in 1 2 3 4; do
        press space
        within 8 remaining_is 2 && break
    done
    wait_remaining 2
    # The scheme is saved beside the reveal's own record, not before it: its line is waited for.
    within 10 scheme_holds $((before + 1)) || fail "the first press drew no number"
}

scheme_holds() { [ "$(scheme_lines | wc -l)" -eq "$1" ]; }

# ---- 1. the settings window in the middle of the reveal ----
start_tumo
first_character 0
number=$(drawn_number)
wait_shows 1 "$number" 1 reveal-one
[ "$(winner_lines | wc -l)" -eq 0 ] || fail "the winners file lists a number not yet shown whole"

press ctrl+s
settings=$(window_named '^Settings$')
[ -n "$settings" ] || fail "no settings window"
xdotool windowactivate --sync "$settings" 2>/dev/null || xdotool windowfocus "$settings"
xdotool key --clearmodifiers Escape
settings_gone() { [ -z "$(xdotool search --onlyvisible --name '^Settings$' 2>/dev/null)" ]; }
within 20 settings_gone || fail "the settings window did not close"
wait_shows 1 "$number" 1 reveal-after-settings
remaining_is 2 || fail "$(remaining) characters to come after the settings window, not 2"

press space
wait_remaining 1
wait_shows 1 "$number" 2 reveal-two
press space
wait_remaining 0
wait_shows 1 "$number" 3 reveal-whole
wait_winners 1
[ "$(winner_lines)" = "First prize|$((10#$number))" ] ||
    fail "the winners file lists '$(winner_lines | tr '\n' ' ')', not the $number shown"
[ "$(scheme_lines)" = "First prize|$((10#$number))" ] ||
    fail "the scheme holds '$(scheme_lines | tr '\n' ' ')', not only the $number shown"
[ ! -s "$pending" ] || fail "a whole number is still kept as pending"
first="First prize|$((10#$number))"
press ctrl+q
wait_exit

# ---- 2. a quit in the middle of the reveal and a restart ----
"$check" reveal "$prog" 2 || fail "the second level could not be set up"
start_tumo
first_character 1
number=$(drawn_number)
wait_shows 2 "$number" 1 restart-one
press space
wait_remaining 1
wait_shows 2 "$number" 2 restart-two
press ctrl+q
wait_exit
[ "$(remaining)" -eq 1 ] || fail "the quit did not keep the number being revealed"
[ "$(winner_lines)" = "$first" ] || fail "the winners file lists a number not yet shown whole"

start_tumo
wait_shows 2 "$number" 2 restart-again
press space
wait_remaining 0
wait_shows 2 "$number" 3 restart-whole
wait_winners 2
expected=$(printf '%s\nSecond prize|%d' "$first" "$((10#$number))")
[ "$(winner_lines)" = "$expected" ] ||
    fail "the winners file lists '$(winner_lines | tr '\n' ' ')', not the numbers shown"
[ ! -s "$pending" ] || fail "a whole number is still kept as pending"
press ctrl+q
wait_exit
[ "$(scheme_lines)" = "$expected" ] ||
    fail "the scheme holds '$(scheme_lines | tr '\n' ' ')', not only the numbers shown"

echo "PASS: $first and $number were shown whole and recorded once; screenshots in $shots"
