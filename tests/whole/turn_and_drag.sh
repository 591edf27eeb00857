#!/bin/sh
# The stock turned with the right button and a card dragged with the left, as real X
# events; screenshots before, while and after, each taken until it shows what is expected.
# Run with "maximised", the same on the board zoomed to the whole screen.
. "$(dirname "$0")/whole_lib.sh"

# The waste slot (2800, 400 twips) is empty board, or a card covers it.
waste_empty() { above "$(green "$1" 80 100 190 30)" 0.99; }
waste_covered() { above 0.2 "$(green "$1" 80 100 190 30)"; }
# Around (295, 357) board pixels, over no pile: empty board, or the carried card.
spot_empty() { above "$(green "$1" 70 90 300 365)" 0.99; }
spot_covered() { above 0.2 "$(green "$1" 70 90 300 365)"; }

start_x
start_game "Tester"
shot_until before waste_empty before || fail "the waste is not empty at the start"

# Right click on the stock's top card (1090, 400 twips).
xdotool mousemove --sync $(at 120 60) click 3
shot_until turned waste_covered turned || fail "no card turned onto the waste"

# Carry the waste card down to empty board and hold it there.
xdotool mousemove --sync $(at 230 80) mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove --sync $(at $((230 + 18 * step)) $((80 + 55 * step)))
done
shot_until carried waste_empty carried || fail "the waste card did not leave its slot"
shot_until carried spot_covered carried || fail "the card is not under the pointer"

# Released over no pile: the card goes back to the waste.
xdotool mouseup 1
shot_until dropped waste_covered dropped || fail "the card did not come back"
shot_until dropped spot_empty dropped || fail "the card stayed where it was dropped"
echo "PASS"
