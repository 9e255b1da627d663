#!/usr/bin/env bash
# Not a timing: the benches report an operation that failed as a failure, never as a figure. With
# every fdatasync or every fsync refused (strace's fault injection) a bench whose operations sync
# says on stderr what failed, prints its figure as failed and ends non-zero; with the disk working
# each one ends with 0 and says nothing failed; the draw bench also goes through a whole case of whole screens
# drawn and taken back on a level of 100,000 winners without a failure or a breach of the draw's
# rules. The sizes are the smallest that reach every operation.
# Usage: reports_failures.sh <folder of the bench programs>
set -uo pipefail
bench=${1:?folder of the bench programs}
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "strace cannot trace here: nothing to inject faults with"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The benches make their folders under the temporary folder: this run's own.
export TMPDIR=$work
status=0

# run <ok|fdatasync|fsync> <stderr holds> <stdout holds> <bench> [arguments]: the bench, with the
# disk working or refusing every call of that kind, and what it must say. An ok run ends with 0
# and says nothing failed; a refused one ends non-zero with both texts.
run() {
    local disk=$1 said=$2 printed=$3
    shift 3
    local inject=()
    [ "$disk" = ok ] || inject=(strace -f -qq -o /dev/null -e "inject=$disk:error=EIO")
    "${inject[@]}" "$bench/$1" "${@:2}" >"$work/out" 2>"$work/err"
    local rc=$?
    local wrong=""
    if [ "$disk" = ok ]; then
        [ "$rc" -eq 0 ] || wrong="ended with $rc"
        grep -q '^FAILED' "$work/err" && wrong="$wrong; said a failure"
    else
        [ "$rc" -ne 0 ] || wrong="ended with 0"
        grep -qF -- "$said" "$work/err" || wrong="$wrong; stderr lacks \"$said\""
        [ -z "$printed" ] || grep -qE -- "$printed" "$work/out" ||
            wrong="$wrong; stdout lacks /$printed/"
    fi
    if [ -n "$wrong" ]; then
        echo "FAIL: $* with ${disk/#ok/working} refused: ${wrong#; }"
        sed 's/^/  out: /' "$work/out"
        sed 's/^/  err: /' "$work/err"
        status=1
    else
        echo "ok: $* with ${disk/#ok/nothing} refused${said:+: $said}"
    fi
}

run ok '' '' SaveBench 2000 5000
run fdatasync 'FAILED: the save of the status and scheme file' '^save .* failed$' SaveBench 2000 5000
run fdatasync 'FAILED: the save before the backup' '' SaveBench 2000 5000
run fsync 'FAILED: the save of the status and scheme file' '^load: not timed' SaveBench 2000 5000
run ok '' '' PoolBench 2000 2000
run fdatasync 'FAILED: the export of the pool' '^export of the pool .* failed$' PoolBench 2000 2000
run fdatasync 'FAILED: the export of as many winners' '^export of as many winners +failed$' \
    PoolBench 2000 2000
run fsync 'FAILED: the import replacing the pool' '^import replacing the pool .* failed$' \
    PoolBench 2000 2000
mkdir -p "$work/program" "$work/fdatasync" "$work/fsync"
run ok '' '' StartupBench prepare "$work/program" 1000
run fdatasync 'FAILED: the save of the settings files' '' StartupBench prepare "$work/fdatasync" 1000
run fsync 'FAILED: the save of the settings files' '' StartupBench prepare "$work/fsync" 1000
run ok '' '' WinnersDialogBench 100 1000
run ok '' '' DrawBench \
    --benchmark_filter='BM_DrawKeyToStops/style:2/board:1/winnersfile:1/winners:100000/saving:1/'
run fdatasync 'FAILED: the settings files of the bench' '' DrawBench --benchmark_filter=none
exit $status
