#!/bin/sh
# A double-click on real cards: one that no foundation takes stays where it is, an Ace goes
# home. The deal is the game's own, so the script looks for an Ace: it watches the column
# tops one by one until one stays, double-clicks the other tops and then every stock card
# turned onto the waste, and deals again with F2 when no Ace was among them. Run with
# "maximised", the same on the board zoomed to the whole screen.
. "$(dirname "$0")/whole_lib.sh"

# Board pixels of the columns' left edges and the foundations.
COLUMNS="27 137 247 357 467 577 687"
FOUNDATIONS="357 467 577 687"

# How many foundations of screenshot $1 hold a card (a marker is mostly board green).
homes() {
    n=0
    for x in $FOUNDATIONS; do
        above 0.3 "$(green "$1" 84 112 "$x" 27)" && n=$((n + 1))
    done
    echo "$n"
}

# True when screenshots $1 and $2 show the same board.
same_board() {
    [ "$(compare -metric AE -extract "$BOARD" "$OUT/$1.png" "$OUT/$2.png" null: 2>&1)" = 0 ]
}

# Screenshot $1 once two shots in a row show the same board.
settled() {
    shot "$1"
    deadline=$(($(date +%s) + BUDGET))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        sleep 0.1
        shot "$1.next"
        same_board "$1" "$1.next" && return 0
        mv "$OUT/$1.next.png" "$OUT/$1.png"
    done
    fail "the board does not settle"
}

# xdotool steps of a double-click at board pixel ($1, $2).
double_click() {
    echo "mousemove --sync $(at "$1" "$2") click --repeat 2 --delay 40 1"
}
# Moves the pointer off the cards, so no screenshot shows it over them.
park() {
    xdotool mousemove --sync $(at 790 545)
}
# The point of column $1's top card (k cards dealt lie at 2500 + 30 k twips).
column_top() {
    echo "$(($1 + 30)) $((167 + 2 * ($1 / 110 + 1) + 60))"
}

start_x
start_game "Tester"
park
found=
stayed=
for deal in 1 2 3 4 5; do
    settled before
    [ "$(homes before)" -eq 0 ] || fail "a foundation holds a card before any move"
    blind=
    for x in $COLUMNS; do
        if [ -n "$stayed" ]; then
            blind="$blind $(double_click $(column_top "$x"))"
            continue
        fi
        # Watched: the card stays exactly where it was, or it is an Ace and goes home.
        xdotool $(double_click $(column_top "$x"))
        park
        settled after
        if [ "$(homes after)" -gt "$(homes before)" ]; then
            found="the column top at $x, deal $deal"
        else
            same_board before after || fail "a card double-clicked in the column at $x moved"
            stayed="the column top at $x"
        fi
        mv "$OUT/after.png" "$OUT/before.png"
    done
    if [ -n "$blind" ]; then
        xdotool $blind
        park
        settled after
        [ "$(homes after)" -gt 0 ] && [ -z "$found" ] && found="a column top, deal $deal"
    fi
    [ -n "$found" ] && [ -n "$stayed" ] && break
    # The stock card by card onto the waste (its top card moves 2 px left with each), each
    # turned card double-clicked there.
    blind=
    for left in $(seq 73 -2 27); do
        blind="$blind mousemove --sync $(at $((left + 10)) 60) click --delay 1 3 $(double_click 217 87)"
    done
    xdotool $blind
    park
    settled after
    [ "$(homes after)" -gt 0 ] && [ -z "$found" ] && found="a waste card, deal $deal"
    [ -n "$found" ] && [ -n "$stayed" ] && break
    xdotool windowfocus --sync "$WIN"
    xdotool key F2
done
[ -n "$found" ] || fail "no Ace went home in five deals"
[ -n "$stayed" ] || fail "no double-click on a card that stays"
echo "a double-click left $stayed in place; an Ace went home ($found)"
echo "PASS"
