#!/bin/sh
# The stock turned with the right button and a card dragged with the left, as real X
# events; screenshots before, while and after.
. "$(dirname "$0")/whole_lib.sh"

start_x
start_game "Tester"
sleep 0.3
shot before
# The waste slot (2800, 400 twips) is empty board.
above "$(green before 80 100 190 30)" 0.99 || fail "the waste is not empty at the start"

# Right click on the stock's top card (1090, 400 twips).
xdotool mousemove $((BX + 120)) $((BY + 60)) click 3
sleep 0.3
shot turned
above 0.2 "$(green turned 80 100 190 30)" || fail "no card turned onto the waste"

# Carry the waste card down to empty board and hold it there.
xdotool mousemove $((BX + 230)) $((BY + 80)) mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((BX + 230 + 18 * step)) $((BY + 80 + 55 * step))
    sleep 0.05
done
sleep 0.3
shot carried
above "$(green carried 80 100 190 30)" 0.99 || fail "the waste card did not leave its slot"
# The card's corner is now about (295, 357) board pixels, over no pile.
above 0.2 "$(green carried 70 90 300 365)" || fail "the card is not under the pointer"

# Released over no pile: the card goes back to the waste.
xdotool mouseup 1
sleep 0.3
shot dropped
above 0.2 "$(green dropped 80 100 190 30)" || fail "the card did not come back"
above "$(green dropped 70 90 300 365)" 0.99 || fail "the card stayed where it was dropped"
echo "PASS"
