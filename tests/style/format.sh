#!/bin/sh
# Every C++ file of the project is formatted as .clang-format says: the tracked files in a
# git checkout, otherwise every file below the root outside build folders.
# Usage: format.sh <project root>
set -eu
cd "$1"
list() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc'
    else
        find . \( -path './build*' -o -path './.git' \) -prune -o \
            \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0
    fi
}
list | xargs -0 clang-format --dry-run --Werror
