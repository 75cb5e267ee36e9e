#!/bin/sh
# Runs a Windows program under Wine for CTest (the cross build's emulator).
# Wine's desktop process, started by the first program that opens a window,
# inherits that program's output handles and stays a while after it ends;
# going through files keeps CTest from waiting on it.
#
# Now and then Wine fails to start a program at all: it exits at once with
# an error status and nothing printed, before the program has run. Every
# test program prints as soon as it starts, so a run that failed with no
# output is started again (twice at most), and said so; a program that ran
# and failed is never run again.
out="$(mktemp)" && err="$(mktemp)" || exit 1
attempt=1
while :; do
    wine "$@" > "$out" 2> "$err" < /dev/null
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" -ge 3 ]; then
        break
    fi
    echo "run-under-wine: Wine exited with status $status before $1 printed anything; starting it again" >&2
    attempt=$((attempt + 1))
done
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
