#!/bin/sh
# Runs a Windows program under Wine for CTest (the cross build's emulator).
# Wine's desktop process, started by the first program that opens a window,
# inherits that program's output handles and stays a while after it ends;
# going through files keeps CTest from waiting on it.
out="$(mktemp)" && err="$(mktemp)" || exit 1
wine "$@" > "$out" 2> "$err" < /dev/null
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
