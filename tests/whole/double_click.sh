#!/bin/sh
# A double-click on real cards: one that no foundation takes stays where it is, an Ace goes
# home. The deal is the game's own, so the script looks for an Ace: the seven column tops,
# then the stock card by card onto the waste; with none to be found it deals again with F2.
. "$(dirname "$0")/whole_lib.sh"

# Board pixels: the waste, the foundations and the seven columns' left edges.
WASTE_X=187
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
    for s in "$1" "$2"; do
        convert "$OUT/$s.png" -crop "798x552+$BX+$BY" +repage "$WORK/$s.board.png"
    done
    [ "$(compare -metric AE "$WORK/$1.board.png" "$WORK/$2.board.png" null: 2>&1)" = 0 ]
}

# Screenshot $1 once two shots in a row show the same board.
settled() {
    shot "$1"
    i=0
    while [ "$i" -lt 30 ]; do
        sleep 0.1
        shot "$1.next"
        same_board "$1" "$1.next" && return 0
        mv "$OUT/$1.next.png" "$OUT/$1.png"
        i=$((i + 1))
    done
    fail "the board does not settle"
}

double_click() {
    xdotool mousemove --sync $((BX + $1)) $((BY + $2)) click --repeat 2 --delay 80 1
    # Away from the cards, so the pointer is in no screenshot of them.
    xdotool mousemove --sync $((BX + 790)) $((BY + 545))
}

# Double-clicks at board pixel ($1, $2) and tells what became of it: 0 when the board stayed
# exactly as it was, 1 when a card went home; anything else fails.
try_card() {
    double_click "$1" "$2"
    settled after
    before_homes=$(homes before)
    after_homes=$(homes after)
    if [ "$after_homes" -gt "$before_homes" ]; then
        [ "$after_homes" -eq $((before_homes + 1)) ] || fail "more than one card went home"
        return 1
    fi
    same_board before after || fail "a card double-clicked at $1,$2 moved, but not home"
    stayed=$((stayed + 1))
    return 0
}

start_x
start_game "Tester"
xdotool mousemove --sync $((BX + 790)) $((BY + 545))
stayed=0
found=
for deal in 1 2 3 4 5; do
    settled before
    [ "$(homes before)" -eq 0 ] || fail "a foundation holds a card before any move"
    for x in $COLUMNS; do
        top=$((167 + 2 * (x / 110 + 1)))  # the top card of column k lies at 2500 + 30 k twips
        if ! try_card $((x + 30)) $((top + 60)); then
            found="column at $x, deal $deal"
            break
        fi
    done
    [ -n "$found" ] && break
    for turn in $(seq 24); do
        xdotool mousemove --sync $((BX + 120)) $((BY + 60)) click 3
        settled before
        if ! try_card $((WASTE_X + 30)) 87; then
            found="waste after $turn turns, deal $deal"
            break
        fi
    done
    [ -n "$found" ] && break
    xdotool windowfocus --sync "$WIN"
    xdotool key F2
done
[ -n "$found" ] || fail "no Ace went home in five deals"
[ "$stayed" -gt 0 ] || fail "no double-click on a card that stays"
echo "an Ace went home by double-click ($found); $stayed double-clicks left cards in place"
echo "PASS"
