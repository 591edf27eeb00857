# Shared steps of the whole-program runs: a private X server, the real game started on it,
# its name box answered with real keystrokes. Sourced by the run scripts.
set -eu

SKIP=77
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit $SKIP; }
for tool in xdotool import convert xauth; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (see scripts/packages.txt)"; exit 1; }
done

GAME=$1
OUT=$2
mkdir -p "$OUT"
WORK=$(mktemp -d)
XVFB_PID=
GAME_PID=

cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for log in "$OUT/game.log" "$OUT/xvfb.log"; do
        [ -s "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
    done
    exit 1
}

# How long any wait lasts at most, in seconds: the runs share a loaded 2-core machine, where
# a start-up or a repaint can take many times its usual time. Waits end as soon as their
# event comes, so a generous budget costs nothing when all goes well.
BUDGET=60

# Polls a command every tenth of a second until it succeeds, for up to BUDGET seconds.
wait_for() {
    deadline=$(($(date +%s) + BUDGET))
    while ! "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

start_x() {
    # -noreset: by default the server resets when its last client leaves, and a client that
    # connects meanwhile is refused; a finished xdotool call or a game that ended would then
    # take the next game's display away.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" \
        2>"$OUT/xvfb.log" &
    XVFB_PID=$!
    wait_for test -s "$WORK/display" || fail "Xvfb did not start"
    DISPLAY=:$(head -n1 "$WORK/display")
    export DISPLAY
}

# True once the game shows its name box, or has ended.
box_or_end() {
    xdotool search --onlyvisible --name '^Tavernix$' || ended "$GAME_PID"
}

# Starts the game and waits for its name box; sets GAME_PID and BOX.
launch_game() {
    mkdir -p "$WORK/home" "$WORK/runtime"
    chmod 700 "$WORK/runtime"
    HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" SDL_AUDIODRIVER=dummy \
        QT_QPA_PLATFORM=xcb "$GAME" >"$OUT/game.log" 2>&1 &
    GAME_PID=$!
    wait_for box_or_end || fail "no name box"
    ! ended "$GAME_PID" || fail "the game ended before its name box showed"
    BOX=$(xdotool search --onlyvisible --name '^Tavernix$' | head -n1)
}

# Starts the game and answers the name box with $1 typed on the keyboard; sets WIN.
start_game() {
    launch_game
    box=$BOX
    xdotool windowfocus --sync "$box"
    wait_for focused "$box" || fail "the name box does not take the keyboard"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
    wait_for xdotool search --onlyvisible --name '^Tavernix \(' || fail "no game window"
    WIN=$(xdotool search --onlyvisible --name '^Tavernix \(' | head -n1)
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    # The board is the 798 x 552 client area under the menu bar.
    [ "$WIDTH" -eq 798 ] || fail "window width $WIDTH, expected 798"
    BX=$X
    BY=$((Y + HEIGHT - 552))
}

shot() {
    import -window root "$OUT/$1.png"
}

# True when window $1 has the keyboard focus.
focused() {
    [ "$(xdotool getwindowfocus)" = "$1" ]
}

# Takes screenshot $1 again and again until the test "$2 ..." passes on it, for up to BUDGET
# seconds.
shot_until() {
    name=$1
    shift
    deadline=$(($(date +%s) + BUDGET))
    while :; do
        shot "$name"
        "$@" && return 0
        [ "$(date +%s)" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# Share of the board's green in a region (w h x y, board pixels) of screenshot $1.
green() {
    convert "$OUT/$1.png" -crop "$2x$3+$((BX + $4))+$((BY + $5))" +repage \
        -fill black +opaque 'rgb(0,128,0)' -fill white -opaque 'rgb(0,128,0)' \
        -colorspace gray -format '%[fx:mean]' info:
}

# True when $1 > $2 (decimal numbers).
above() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}

# True once process $1 has ended (a zombie has: only its exit status is left to collect).
ended() {
    [ ! -e "/proc/$1" ] || [ "$(cut -d' ' -f3 "/proc/$1/stat")" = Z ]
}
