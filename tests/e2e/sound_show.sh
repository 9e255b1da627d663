#!/usr/bin/env bash
# The show as the hall hears it: a sound server of the run's own (PulseAudio with a null sink
# "hall") plays what the real program sends, and its monitor is recorded throughout. The program
# reports when it started and stopped each sound; every sound must be heard from 100 ms after its
# start to its end or its stop (the rolling sound through every roll and every turn of its loop,
# the winning-number sound at each stop, the board's MP3 whole), and the hall silent whenever no
# sound plays. That holds for each take style (a whole number; one character per press, pressed
# again while the sound still plays; a whole screen) and for the automatic mode's stops, whose level
# rolls to a 24-bit WAV and stops to a 24-bit FLAC (both made here with sox). Each step
# waits for what the program reports, never for a set time. The recording stays in
# the run's shots folder.
# Usage: sound_show.sh <folder of the tumo executable> [<drawcheck helper>]
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "${1:-}"
e2e_helper "${2:-}"
sound="$(dirname "$check")/tumo_soundcheck"
[ -x "$sound" ] || fail "no helper $sound (target tumo_soundcheck)"
for tool in pulseaudio pactl parec sox; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --tests installs it)"
done

rate=22050
pulse_pid=""
parec_pid=""
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

sound_cleanup() {
    local code=$?
    [ -n "$parec_pid" ] && kill "$parec_pid" 2>/dev/null
    [ -n "$tumo_pid" ] && kill "$tumo_pid" 2>/dev/null
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null
    e2e_cleanup "$code"
}
trap sound_cleanup EXIT

# A sound server that only this run talks to, with one output: the null sink "hall".
start_hall() {
    export XDG_RUNTIME_DIR="$work/run"
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$work/home"
    HOME="$work/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=hall" \
        -L "module-native-protocol-unix auth-anonymous=1" >"$work/pulse.log" 2>&1 &
    pulse_pid=$!
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && break
        kill -0 "$pulse_pid" 2>/dev/null || fail "PulseAudio did not start: $(cat "$work/pulse.log")"
        sleep 0.2
    done
    pactl set-default-sink hall || fail "no sink hall: $(cat "$work/pulse.log")"
}

recorded() { stat -c %s "$work/hall.raw" 2>/dev/null || echo 0; }
recorded_some() { [ "$(recorded)" -gt 0 ]; }

# Records the hall from now on and sets t0, the wall-clock time of the recording's first sample:
# the monitor runs on the sink's clock, silent or not, so a sample's place is its time. Each
# reading takes the size before the clock, so that a reading held up can only come out late; of
# many readings, the earliest is taken.
start_recording() {
    parec -d hall.monitor --raw --format=s16le --rate=$rate --channels=1 --latency-msec=20 \
        >"$work/hall.raw" 2>"$work/parec.log" &
    parec_pid=$!
    within 10 recorded_some || fail "nothing was recorded: $(cat "$work/parec.log")"
    t0=""
    local now size
    for _ in $(seq 40); do
        size=$(recorded)
        now=$(date +%s.%N)
        t0=$(awk -v n="$now" -v s="$size" -v r=$rate -v t="$t0" \
            'BEGIN { x = n - s / (2 * r); printf "%.3f", (t == "" || x < t ? x : t) }')
        sleep 0.05
    done
}

# The program's reports: "sound start|stop|end <ms since the epoch> [<length ms>] <file>".
reports() { grep -c "sound $1 .*/$2\$" "$work/tumo.log"; }
last_report() { grep "sound $1 .*/$2\$" "$work/tumo.log" | tail -1 | awk '{ printf "%.3f", $4 / 1000 }'; }
reported() { [ "$(reports "$1" "$2")" -ge "$3" ]; }

# Waits for the <count>th report of <what> of <file>.
wait_report() {
    within 30 reported "$1" "$2" "$3" ||
        fail "the program reported $1 of $2 $(reports "$1" "$2") times, not $3"
}

# Waits until the hall has been recorded up to <seconds> after the program's last report of <what>
# of <file>.
heard_until() { awk -v s="$(recorded)" -v r=$rate -v t0="$t0" -v at="$1" \
    'BEGIN { exit !(t0 + s / (2 * r) >= at) }'; }
wait_heard() {
    local at
    at=$(awk -v t="$(last_report "$1" "$2")" -v d="$3" 'BEGIN { printf "%.3f", t + d }')
    within 30 heard_until "$at" || fail "the hall was not recorded past the $1 of $2"
}

rolling=defBKSound.wav
stopping=defStopSound.wav
board=board.mp3

# Presses Space, then waits for the winning-number sound to start.
press_stop() {
    local n
    n=$(($(reports start $stopping) + 1))
    press space
    wait_report start $stopping "$n"
}
# The sound of the last stop played to its end, and silence heard after it.
ended_since_start() {
    reported end $stopping 1 &&
        awk -v e="$(last_report end $stopping)" -v s="$(last_report start $stopping)" \
            'BEGIN { exit !(e >= s) }'
}
let_stop_end() {
    within 30 ended_since_start || fail "the program did not report the end of the stop's sound"
    wait_heard end $stopping 0.6
}
# Presses Space (or nothing when the roll is the first one) and waits until the rolling sound has
# started and turned over once.
roll_once_round() {
    local n
    n=$(($(reports start $rolling) + 2))
    [ "${1:-}" = first ] || press space
    wait_report start $rolling "$n"
    wait_heard start $rolling 0.5
}

"$sound" prepare "$prog" || fail "the program folder could not be prepared"
cp "$here/../media/tone.mp3" "$prog/$board" || fail "no test MP3"
# The last level's own sounds, in the formats an organiser's recording gear gives.
sox -n -r 48000 -c 2 -b 24 "$prog/roll24.wav" synth 2.0 sine 440 vol 0.5 ||
    fail "sox cannot write a 24-bit WAV"
sox -n -r 44100 -c 2 -b 24 "$prog/stop24.flac" synth 1.5 sine 660 vol 0.5 ||
    fail "sox cannot write a 24-bit FLAC"
winners="$prog/WinningNumbers.txt"
start_hall
start_recording

export QT_LOGGING_RULES="tumo.sound.info=true"
start_tumo
# A whole number per press: the first roll, a stop, a restart, the level's last stop.
roll_once_round first
press_stop
let_stop_end
roll_once_round
press_stop
let_stop_end
# A character per press on the next level, pressed again while the sound plays; the number's last
# character brings the board with its own sound, an MP3.
roll_once_round
press_stop
wait_heard start $stopping 1.0
press_stop
let_stop_end
press_stop
wait_report start $board 1
wait_report end $board 1
wait_heard end $board 0.6
# A whole screen per press, then the automatic mode's own stops, with the level's own sounds.
rolling=roll24.wav
stopping=stop24.flac
roll_once_round
press_stop
let_stop_end
listed_at_least() { [ "$(winner_lines | wc -l)" -ge "$1" ]; }
for listed in 5 6; do
    # The result stays 6 s, the symbols roll 3 s, and the next stop comes by itself.
    n=$(($(reports start $stopping) + 1))
    within 30 listed_at_least "$listed" ||
        fail "the winners file lists $(winner_lines | wc -l) numbers, not $listed"
    wait_report start $stopping "$n"
    let_stop_end
done
press ctrl+q
wait_exit
kill "$parec_pid" 2>/dev/null
wait "$parec_pid" 2>/dev/null
parec_pid=""
cp "$work/hall.raw" "$shots/sound_show.raw"
{
    echo "recording started at $t0"
    grep "sound " "$work/tumo.log"
} >"$shots/sound_show.log"

"$sound" levels "$work/hall.raw" $rate >"$shots/sound_show.levels" ||
    fail "the recording cannot be read"
"$sound" hear "$work/hall.raw" $rate "$t0" "$work/tumo.log" "$prog" ||
    fail "the hall did not hear the show (the program's reports in $shots/sound_show.log)"
echo "PASS: the recording is $shots/sound_show.raw ($rate Hz, mono, 16 bit)"
