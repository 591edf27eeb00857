#!/bin/sh
# --version and --help answer with no display at all: they print, exit 0 and never reach
# the window system.
set -eu
GAME=$1
fail() {
    echo "FAIL: $*"
    exit 1
}
for option in --version --help; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$GAME" "$option" 2>&1) ||
        fail "$option: exit code $?: $out"
    echo "$option: $out"
    case $option in
        --version) echo "$out" | grep -Eq '^tavernix [0-9]+\.[0-9]+\.[0-9]+$' || fail "no version" ;;
        --help) echo "$out" | grep -q -- '--version' || fail "the help does not list --version" ;;
    esac
done
echo "PASS"
