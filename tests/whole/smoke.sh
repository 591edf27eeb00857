#!/bin/sh
# Start-up smoke run: the real game on a private X server, the name typed in, the caption
# read back, and a screenshot that must show the green board.
. "$(dirname "$0")/whole_lib.sh"

start_x
start_game "Tester"
caption=$(xdotool getwindowname "$WIN")
echo "caption: $caption"
echo "$caption" | grep -Eq '^Tavernix \(Tester, 1 card\(s\), [0-9]+[.,][0-9] second\(s\)\)$' ||
    fail "unexpected caption"
# The clock runs: the caption changes within a second.
sleep 1
[ "$(xdotool getwindowname "$WIN")" != "$caption" ] || fail "the clock does not run"

shot smoke
share=$(green smoke 798 552 0 0)
echo "green share of the board: $share"
above "$share" 0.5 || fail "the board is not green"
echo "PASS"
