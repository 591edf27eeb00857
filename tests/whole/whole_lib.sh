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
# "maximised": the game window is made as large as the screen once the game is shown.
SIZE=${3:-own}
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
    MENU=$((HEIGHT - 552))
    BX=$X
    BY=$((Y + MENU))
    # The board's zoom and the corner of its picture within the client area.
    S=1
    OX=0
    OY=0
    BOARD="798x552+$BX+$BY"
    if [ "$SIZE" = maximised ]; then maximise; fi
}

# The game window made as large as the screen (there is no window manager to maximise it;
# the window must not ask for a largest size), and the zoom at which its board then lies.
maximise() {
    xprop -id "$WIN" WM_NORMAL_HINTS | grep -q 'maximum size' && fail "the window cannot grow"
    xdotool windowmove --sync "$WIN" 0 0 windowsize --sync "$WIN" 100% 100%
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    [ "$WIDTH" -gt 798 ] || fail "the window did not grow: $WIDTH x $HEIGHT"
    BX=$X
    BY=$((Y + MENU))
    bw=$WIDTH
    bh=$((HEIGHT - MENU))
    BOARD="${bw}x$bh+$BX+$BY"
    S=$(awk -v w="$bw" -v h="$bh" 'BEGIN { s = w / 798; if (h / 552 < s) s = h / 552; printf "%.10f", s }')
    OX=$(awk -v w="$bw" -v s="$S" 'BEGIN { printf "%d", (w - int(798 * s + 0.5)) / 2 }')
    OY=$(awk -v h="$bh" -v s="$S" 'BEGIN { printf "%d", (h - int(552 * s + 0.5)) / 2 }')
    echo "board ${bw}x$bh at zoom $S, its corner at ($OX, $OY)"
    # Drawn at that size once the board's far corner, beyond the old window, is green.
    shot_until zoomed far_corner_green zoomed || fail "the board is not drawn larger"
}

far_corner_green() { above "$(green "$1" 10 40 780 500)" 0.99; }

# The screen point of board pixel ($1, $2) at the board's own size, wherever the board lies
# and at whatever zoom.
at() {
    awk -v s="$S" -v x="$1" -v y="$2" -v ox=$((BX + OX)) -v oy=$((BY + OY)) \
        'BEGIN { printf "%d %d", ox + int(x * s + 0.5), oy + int(y * s + 0.5) }'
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

# Share of the board's green in a region (w h x y, board pixels at the board's own size) of
# screenshot $1.
green() {
    region=$(awk -v s="$S" -v w="$2" -v h="$3" -v x="$4" -v y="$5" -v ox=$((BX + OX)) \
        -v oy=$((BY + OY)) 'BEGIN { printf "%dx%d+%d+%d", int(w * s + 0.5), int(h * s + 0.5),
                                    ox + int(x * s + 0.5), oy + int(y * s + 0.5) }')
    convert "$OUT/$1.png" -crop "$region" +repage \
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
