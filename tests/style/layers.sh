#!/bin/sh
# The game's folders include only folders below them, never above, never each other:
#   main.cpp > board > ui, records, audio, play > model, platform
# The link checks of the build (cmake/TavernixLayer.cmake) hold the calls; this holds the
# includes, so a use of an upper layer's header alone (an inline function, a constant) is
# caught too.
# Usage: layers.sh <src folder>; prints each offending include and fails if there is one.
set -eu
src=$1

rank() {
    case $1 in
        main.cpp) echo 4 ;;
        board) echo 3 ;;
        ui | records | audio | play) echo 2 ;;
        model | platform) echo 1 ;;
        *) echo 0 ;;
    esac
}

bad=0
for file in $(cd "$src" && find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort); do
    case $file in
        */*) from=${file%%/*} ;;
        *) from=$file ;;
    esac
    from_rank=$(rank "$from")
    [ "$from_rank" -gt 0 ] || continue
    for used in $(sed -n 's|^#include "\([a-z]*\)/.*"|\1|p' "$src/$file" | sort -u); do
        [ "$used" = "$from" ] && continue
        used_rank=$(rank "$used")
        if [ "$used_rank" -eq 0 ] || [ "$used_rank" -ge "$from_rank" ]; then
            echo "$file includes $used/"
            bad=1
        fi
    done
done
# Form1's member functions are defined in board/ (or main.cpp) only.
if grep -rln 'Form1::' "$src" --include='*.cpp' | grep -v "^$src/board/" | grep -v "^$src/main.cpp$"; then
    echo "Form1 member functions defined outside board/"
    bad=1
fi
# The table knows nothing of Qt.
if grep -rn '#include <Q' "$src/model"; then
    bad=1
fi
exit $bad
