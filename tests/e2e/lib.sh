# Sourced by the end-to-end scripts: a program folder of its own, a private Xvfb display, and the
# real program started, pressed and ended there. Every wait is bounded in time, not in tries: a
# try that a busy machine makes slow shortens the wait instead of stretching it.
#
# e2e_begin <folder of the tumo executable> sets bindir, work (the run's own folder: every file the
# run makes is in it, so runs side by side never meet), shots (<work>/shots, its screenshots) and
# prog (the program folder: the executable and its media, nothing of the build), and exports
# DISPLAY. The run's folder is removed at the end unless the run failed or E2E_KEEP is set; then
# its path is printed.
# A run fails, whatever the script found, when a log of the program in <work> (*.log) records a
# broken invariant.

xvfb_pid=""
tumo_pid=""
window=""
work=""
e2e_failed=""

# What the program logs when an invariant of the draw breaks (base/TumoCheck.h).
tumo_breach_marker="TUMO_CHECK broken"

fail() {
    e2e_failed=1
    echo "FAIL: $*" >&2
    [ -n "$work" ] && [ -f "$work/tumo.log" ] && sed 's/^/  tumo: /' "$work/tumo.log" >&2
    exit 1
}

# What a script cannot do here (a tool missing, no right to mount) is no failure: the run says why
# and ends with the code ctest counts as skipped.
skip() {
    echo "SKIP: $*"
    exit 77
}

# The program's breaches of its invariants in the run's logs; true when there are none.
e2e_no_breach() {
    local found
    found=$(grep -F "$tumo_breach_marker" "$work"/*.log 2>/dev/null) || return 0
    echo "FAIL: the program broke an invariant:" >&2
    echo "$found" | sed 's/^/  /' >&2
    return 1
}

# The EXIT trap. A script whose own trap ends the processes it started calls it last, with the
# exit status the script had: e2e_cleanup "$code". The status stays the script's, unless the
# program broke an invariant: then it is 1.
e2e_cleanup() {
    local code=${1:-$?}
    [ -n "$tumo_pid" ] && kill "$tumo_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    [ -n "$work" ] || return 0
    local breach=""
    e2e_no_breach || breach=1
    if [ -n "${E2E_KEEP:-}$e2e_failed$breach" ] || { [ "$code" -ne 0 ] && [ "$code" -ne 77 ]; }; then
        echo "the run's folder stays: $work (screenshots in $shots)"
    else
        rm -rf "$work"
    fi
    [ -z "$breach" ] || exit 1
}

e2e_begin() {
    bindir=$(cd "${1:?folder of the tumo executable}" && pwd)
    work=$(mktemp -d "${TMPDIR:-/tmp}/tumo-e2e-$(basename "$0" .sh).XXXXXX")
    shots="$work/shots"
    trap e2e_cleanup EXIT

    for tool in Xvfb xdotool import; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --tests installs it)"
    done

    prog="$work/prog"
    mkdir -p "$prog" "$shots"
    cp "$bindir/tumo" "$prog/"
    find "$bindir" -maxdepth 1 -type f \( -iname '*.swf' -o -iname '*.bmp' -o -iname '*.jpg' \
        -o -iname '*.png' -o -iname '*.gif' -o -iname '*.wav' -o -iname '*.mp3' -o -iname '*.mid' \
        -o -iname '*.txt' -o -iname '*.xml' -o -iname '*.ico' \) -exec cp {} "$prog/" \;
    [ -f "$prog/defsym.swf" ] || fail "no default media beside $bindir/tumo"

    e2e_start_xvfb
    export QT_QPA_PLATFORM=xcb
    export QT_MEDIA_BACKEND=gstreamer
    # What the program, Qt and the helpers keep for a user stays in the run's folder too.
    export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
}

# e2e_helper [<drawcheck helper>] sets check: the helper that prepares program folders and reads
# back what a run left (the build's own when none is given).
e2e_helper() {
    check=${1:-$bindir/tests/tumo_drawcheck}
    [ -x "$check" ] || fail "no helper $check (target tumo_drawcheck)"
}

# e2e_prepare [<helper command> <level> <what>] readies the program folder with the helper and,
# given a command, sets up that level with it (<what> names the level if that fails); sets
# winners, the file the program writes the winners to.
e2e_prepare() {
    "$check" prepare "$prog" || fail "the program folder could not be prepared"
    if [ $# -gt 0 ]; then
        "$check" "$1" "$prog" "$2" || fail "$3 could not be set up"
    fi
    winners="$prog/WinningNumbers.txt"
}

# A display nobody uses, 1920 x 1080, or with the screens of E2E_SCREENS ("WxHxD" each, X screens
# 0, 1, ...). Xvfb picks the number itself, so scripts running side by side never race for one.
e2e_start_xvfb() {
    local screens=() n=0 size
    for size in ${E2E_SCREENS:-1920x1080x24}; do
        screens+=(-screen "$n" "$size")
        n=$((n + 1))
    done
    # -noreset: by default the server starts over whenever its last client leaves (the probe
    # below, a helper, a program that ended); a program connecting meanwhile is turned away, which
    # a busy machine makes likely.
    Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    within 10 xvfb_gave_display || fail "Xvfb gave no display within 10 s"
    export DISPLAY=":$(head -n 1 "$work/display")"
    within 10 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not answer"
}

xvfb_gave_display() {
    [ -s "$work/display" ] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    return 1
}

# Starts the program and waits (at most 60 s) for its draw window; sets tumo_pid and window.
start_tumo() {
    (cd "$work" && exec "$prog/tumo" >>"$work/tumo.log" 2>&1) &
    tumo_pid=$!
    window=""
    within 60 draw_window_shown || fail "no draw window within 60 s"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

# True once the draw window shows (setting window); fails the run if the program ended.
draw_window_shown() {
    kill -0 "$tumo_pid" 2>/dev/null || fail "the program ended before its window appeared"
    window=$(xdotool search --onlyvisible --name '^Tumo$' 2>/dev/null | head -1)
    [ -n "$window" ]
}

# Presses a key on the draw window.
press() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers "$1"
}

# Waits (at most 30 s) for the program to end; it must end by itself with code 0.
wait_exit() {
    if within 30 tumo_ended; then :; else
        fail "the program did not end after Ctrl+Q"
    fi
    wait "$tumo_pid"
    local code=$?
    tumo_pid=""
    [ "$code" -eq 0 ] || fail "the program ended with code $code"
}

tumo_ended() { ! kill -0 "$tumo_pid" 2>/dev/null; }

screenshot() {
    import -window root "$shots/$1.png" || fail "no screenshot"
}

# Takes screenshots of the display's X screen <screen> as <name> until <check ...>, given the
# picture's path as its last argument, passes on one (within <seconds>): what is on the screen is
# waited for, not a time. The check's output stays in shot_out, the last picture in <shots>.
shot_until() {
    local seconds=$1 name=$2 screen=$3 png
    shift 3
    png="$shots/$name.png"
    shot_out="no screenshot"
    local end=$((SECONDS + seconds))
    while :; do
        if DISPLAY="$DISPLAY.$screen" import -window root "$png" 2>/dev/null; then
            shot_out=$("$@" "$png" 2>"$work/check.err") && return 0
            shot_out="$shot_out $(grep -v '^QStandardPaths' "$work/check.err")"
        fi
        kill -0 "$tumo_pid" 2>/dev/null || { shot_out="the program ended: $shot_out"; return 1; }
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.2
    done
}

# What a run left, through the helper (e2e_helper) in the program folder $prog, whose winners
# text file is $winners.
# "<level>|<number>" lines of the saved scheme (without its first line) and of the winners file.
scheme_lines() { "$check" scheme "$prog" | tail -n +2; }
winner_lines() {
    [ -f "$winners" ] || return 0
    "$check" winners "$winners"
}

# Waits (at most 10 s) until the winners file lists <count> numbers.
wait_winners() {
    within 10 winners_listed "$1" && return 0
    fail "the winners file lists $(winner_lines | wc -l) numbers, not $1"
}

winners_listed() { [ "$(winner_lines | wc -l)" -eq "$1" ]; }

# Presses Space until the first number of a fresh show is drawn: a press that found the symbols
# still being set up is not taken, so it is made again (four presses at most).
draw_first() {
    local _
    for _ in 1 2 3 4; do
        press space
        within 8 winners_listed 1 && return 0
    done
    wait_winners 1
}

# Presses Space <count> times on a fresh screen, each press drawing one more winner, then keeps
# the winners file's lines in <file>.
draw_winners() {
    local i
    for i in $(seq "$1"); do
        press space
        wait_winners "$i"
    done
    winner_lines >"$2"
}

# Kills the program, if it runs, as a crash or a power cut would, and waits for it to be gone.
kill_tumo() {
    [ -n "$tumo_pid" ] || return 0
    kill -KILL "$tumo_pid" 2>/dev/null
    wait "$tumo_pid" 2>/dev/null
    tumo_pid=""
}

# True once <command> is, within <seconds> (tried once more at the end, however long the tries
# took).
within() {
    local end=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.2
    done
}

# The first visible window that `xdotool search --onlyvisible <search arguments>` finds within
# <seconds>, passing over <window> (none when empty); nothing when none came.
window_within() {
    local end=$((SECONDS + $1)) skip=${2:-none} w=""
    shift 2
    while :; do
        w=$(xdotool search --onlyvisible "$@" 2>/dev/null | grep -vx "$skip" | head -1)
        [ -n "$w" ] || [ "$SECONDS" -ge "$end" ] && break
        sleep 0.2
    done
    echo "$w"
}

# A visible window of the process <pid>, within 20 s.
window_of() { window_within 20 "" --pid "$1"; }

# A visible window of the process <pid> other than its draw window, within 20 s: a message box.
box_of() { window_within 20 "$window" --pid "$1"; }

# Closes the message box of the process <pid> with Return (its default button).
confirm_box() {
    local w
    w=$(box_of "$1")
    [ -n "$w" ] || fail "no message box of process $1"
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
    xdotool key --clearmodifiers Return
}
