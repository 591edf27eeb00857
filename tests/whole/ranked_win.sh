#!/bin/sh
# A ranked game won with real X events against the records server that checks every record.
# The run has a network of its own, so the game's records address (a build setting) is ours
# alone. A helper passes the game's requests on to the server and, from the deal ticket it
# sees, finds a win and writes the mouse actions that play it; the record must reach the
# server's Hot Ten. Usage: ranked_win.sh GAME OUT RECORDS_SERVER HELPER RECORDS_BASE
if [ -z "${RANKED_WIN_OWN_NET:-}" ]; then
    unshare -rn true 2>/dev/null || { echo "no network namespace to run in: skipped"; exit 77; }
    RANKED_WIN_OWN_NET=1 exec unshare -rn sh "$0" "$@"
fi
. "$(dirname "$0")/whole_lib.sh"
RECORDS=$3
HELPER=$4
PORT=$(echo "$5" | sed -n 's|^http://127\.0\.0\.1:\([0-9][0-9]*\)/$|\1|p')
[ -n "$PORT" ] || { echo "records address $5 is not on this machine: skipped"; exit $SKIP; }
PATH=$PATH:/usr/sbin:/sbin
command -v ip >/dev/null 2>&1 || { echo "missing ip (see scripts/packages.txt)"; exit 1; }
ip link set lo up || fail "no loopback in the run's own network"

mkdir "$WORK/data"
"$RECORDS" --listen 127.0.0.1:0 --data "$WORK/data" --records verified --min-time 0.1 \
    >"$WORK/server.out" 2>"$OUT/server.log" &
SERVER_PID=$!
wait_for grep -q '^listening on' "$WORK/server.out" || fail "the records server did not start"
SERVER_PORT=$(sed -n 's/^listening on 127\.0\.0\.1://p' "$WORK/server.out")
"$HELPER" "$PORT" "$SERVER_PORT" "$WORK/actions" >"$OUT/helper.log" 2>&1 &
HELPER_PID=$!
trap 'kill $SERVER_PID $HELPER_PID 2>/dev/null || true; cleanup' EXIT

start_x
start_game "Solomiya"
# A deal the helper finds no win for is dealt again (F2).
deals=1
while :; do
    wait_for test -s "$WORK/actions" || fail "no deal ticket reached the game"
    [ "$(cat "$WORK/actions")" != none ] && break
    deals=$((deals + 1))
    [ "$deals" -le 20 ] || fail "no winnable deal in 20"
    rm "$WORK/actions"
    xdotool windowfocus --sync "$WIN" key F2
done
echo "deal $deals, $(wc -l <"$WORK/actions") actions"

# Two left presses close in time and place make a double-click, which sends a card home:
# such a press waits.
last_x=-100
last_y=-100
while read -r kind a b c d; do
    xdotool mousemove --sync $((BX + 5)) $((BY + 545))
    case $kind in
    right) xdotool mousemove --sync $((BX + a)) $((BY + b)) click 3 ;;
    drag)
        dx=$((a - last_x))
        dy=$((b - last_y))
        [ $((dx * dx + dy * dy)) -lt 100 ] && sleep 0.5
        last_x=$a
        last_y=$b
        xdotool mousemove --sync $((BX + a)) $((BY + b)) mousedown 1
        for step in 1 2 3 4; do
            xdotool mousemove --sync $((BX + a + (c - a) * step / 4)) $((BY + b + (d - b) * step / 4))
        done
        xdotool mouseup 1
        ;;
    esac
done <"$WORK/actions"

# The cards left go home by themselves; the win's message box follows.
wait_for xdotool search --onlyvisible --name '^Перемога!$' || fail "no victory"
won() { grep -q 'GET /game_save.php.* 200' "$OUT/server.log"; }
wait_for won || fail "the record was not taken"
grep -q 'refused' "$OUT/server.log" && fail "the server refused something"
"$HELPER" fetch "$SERVER_PORT" /internet/one/records_1.dat >"$OUT/records_1.dat" ||
    fail "no Hot Ten from the server"
head -c 100 "$OUT/records_1.dat"
echo
grep -q '^>\*<Solomiya>\*<' "$OUT/records_1.dat" || fail "Solomiya is not first in the Hot Ten"
echo "PASS"
