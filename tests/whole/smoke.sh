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
# The clock runs: the caption changes within a few seconds.
caption_changed() {
    [ "$(xdotool getwindowname "$WIN")" != "$caption" ]
}
wait_for caption_changed || fail "the clock does not run"

board_green() {
    above "$(green smoke 798 552 0 0)" 0.5
}
shot_until smoke board_green || fail "the board is not green"
echo "green share of the board: $(green smoke 798 552 0 0)"
echo "PASS"
