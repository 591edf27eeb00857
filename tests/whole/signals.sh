#!/bin/sh
# SIGTERM, SIGHUP and SIGINT end the real game as its close box does, with exit code 0: while
# it is played, while its name box waits, and while the rules window (opened with F1) is up.
# The time each took is printed; on a loaded machine it is no verdict.
. "$(dirname "$0")/whole_lib.sh"

# Sends signal $1 to the game; it must end, its exit code 0.
end_with() {
    start=$(date +%s%N)
    kill -"$1" "$GAME_PID"
    wait_for ended "$GAME_PID" || fail "SIG$1: still running after $BUDGET s"
    took=$((($(date +%s%N) - start) / 1000000))
    code=0
    wait "$GAME_PID" || code=$?
    GAME_PID=
    [ "$code" -eq 0 ] || fail "SIG$1: exit code $code"
    echo "SIG$1 $2: ended after $took ms, exit code 0"
}

rules_open() { xdotool search --onlyvisible --name '^Tavernix - Rules$'; }
rules_closed() { ! rules_open; }

start_x

start_game "Tester"
end_with TERM "during play"

launch_game
end_with HUP "at the name box"

start_game "Tester"
xdotool windowfocus --sync "$WIN"
xdotool key F1
wait_for rules_open || fail "F1 shows no rules window"
xdotool key Escape
wait_for rules_closed || fail "Escape does not close the rules window"
xdotool windowfocus --sync "$WIN"
xdotool key F1
wait_for rules_open || fail "F1 shows no rules window the second time"
end_with INT "with the rules window open"
echo "PASS"
