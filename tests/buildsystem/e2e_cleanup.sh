#!/usr/bin/env bash
# The end-to-end library's end of a run, without a display: a run's folder goes after a pass and
# stays after a failure or with E2E_KEEP; a program log that records a broken invariant fails a
# run that passed; the exit status is otherwise the script's own.
# Usage: e2e_cleanup.sh <e2e library>
set -uo pipefail
lib=$(realpath "$1")
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
failed=0

# Ends a run the way a script does: <status> <log line or ""> <E2E_KEEP or "">; prints the exit
# status and whether the folder stayed.
run_end() {
    local status=$1 line=$2 keep=$3
    (
        # shellcheck source=/dev/null
        source "$lib"
        work=$(mktemp -d "$top/run.XXXXXX")
        shots="$work/shots"
        [ -n "$line" ] && echo "$line" >"$work/tumo.log"
        echo "$work" >"$top/last"
        trap e2e_cleanup EXIT
        E2E_KEEP=$keep
        exit "$status"
    ) >/dev/null 2>&1
    local code=$?
    [ -d "$(cat "$top/last")" ] && echo "$code kept" || echo "$code removed"
}

breach="TUMO_CHECK broken: more numbers shown than drawn (DrawSequence::CheckInvariants)"
while IFS='|' read -r status line keep expected; do
    got=$(run_end "$status" "$line" "$keep")
    if [ "$got" != "$expected" ]; then
        echo "FAIL: a run ending with $status, log \"$line\", E2E_KEEP \"$keep\": $got, not $expected"
        failed=1
    fi
done <<EOF2
0|||0 removed
0|a warning that is no breach||0 removed
0||1|0 kept
1|||1 kept
77|||77 removed
0|$breach||1 kept
1|$breach||1 kept
77|$breach||1 kept
EOF2
[ "$failed" -eq 0 ] && echo "the end of a run keeps, removes and fails as it should"
exit "$failed"
