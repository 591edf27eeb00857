#!/bin/sh
# The installed game: `cmake --install` into a temporary prefix, the game started from its
# launcher on a private X server, and its music heard on SDL's disk audio driver, which
# proves it found its sounds through the installed layout.
# Usage: installed.sh BUILD_DIR OUT_DIR CMAKE
. "$(dirname "$0")/whole_lib.sh"

BUILD=$GAME
CMAKE=$3
PREFIX=$WORK/prefix
SAMPLES=$WORK/out.raw

"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$OUT/install.log" 2>&1 ||
    fail "cmake --install failed, see $OUT/install.log"
[ -x "$PREFIX/bin/tavernix" ] || fail "no launcher in $PREFIX/bin"
link=$(find "$PREFIX" -path '*/tavernix/gamedata' -type l)
[ -n "$link" ] || fail "no gamedata link beside the installed game"
echo "gamedata: $link -> $(readlink "$link")"

# Any byte that is not zero: the mixer writes silence as zeros when it has nothing to play.
heard() {
    [ "$(tr -d '\000' <"$SAMPLES" 2>/dev/null | head -c 1 | wc -c)" -eq 1 ]
}

start_x
mkdir -p "$WORK/home" "$WORK/runtime"
chmod 700 "$WORK/runtime"
# The music starts with the game, before the name box is answered: nothing is typed.
(cd "$WORK" && HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SAMPLES" \
    exec "$PREFIX/bin/tavernix" >"$OUT/game.log" 2>&1) &
GAME_PID=$!
wait_for xdotool search --onlyvisible --name '^Tavernix$' || fail "no name box"
wait_for heard || fail "no sound within $BUDGET s: the installed game did not find its sounds"
echo "sound: $(wc -c <"$SAMPLES") bytes of samples, not all silent"
echo "PASS"  # the shared clean-up closes the game together with its X server
