#!/usr/bin/env bash
# Runs scripts/format --check over small trees (a formatted file, one that is not, names that
# are not ASCII, a style that clang-format cannot read, a clang-format that fails) and checks
# its verdict and what it says.
set -uo pipefail
format="$(cd "$(dirname "$0")/../.." && pwd)/scripts/format"
style="$(cd "$(dirname "$0")/../.." && pwd)/.clang-format"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree outside any git checkout with the script, the project's style and the given files
# ("name:text" each, the text written with printf).
tree() {
    local dir=$work/$1
    shift
    rm -rf "$dir"
    mkdir -p "$dir/scripts" "$dir/src" "$dir/tests" "$dir/tools" "$dir/fuzz" "$dir/bench"
    cp "$format" "$dir/scripts/format"
    cp "$style" "$dir/.clang-format"
    for entry in "$@"; do printf "${entry#*:}" >"$dir/src/${entry%%:*}"; done
    echo "$dir"
}

# expect <case> <tree> <exit code> [text the output holds] (PATH as the caller sets it)
expect() {
    local out rc
    out=$(cd "$2" && QENTA_JOBS=2 scripts/format --check 2>&1)
    rc=$?
    if [ "$rc" != "$3" ]; then
        echo "FAIL $1: exit $rc, expected $3"$'\n'"$out"
        failures=$((failures + 1))
    elif [ -n "${4:-}" ] && ! grep -qF -- "$4" <<<"$out"; then
        echo "FAIL $1: output lacks \"$4\""$'\n'"$out"
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}

good='a.cpp:int f() { return 1; }\n'
bad='b.cpp:int   g( ) {return 2;}\n'

t=$(tree clean "$good")
expect "a formatted file passes" "$t" 0 "1 files formatted"

t=$(tree unformatted "$good" "$bad")
expect "a file not formatted is named and fails" "$t" 1 "src/b.cpp"

t=$(tree style "$good" "$bad")
printf 'BasedOnStyle: Google\nIndentWidth: [four\n' >"$t/.clang-format"
expect "a style clang-format cannot read fails" "$t" 1 "clang-format failed"

t=$(tree unknown-key "$good")
printf 'BasedOnStyle: Google\nNoSuchOption: 3\n' >"$t/.clang-format"
expect "a style with an unknown key fails" "$t" 1 "clang-format failed"

# Names that are not ASCII, outside a checkout and inside one (where git quotes such names
# unless told not to): one in the index, one not yet added.
t=$(tree korean "$good" '포인트 적립.cpp:int   h( ) {return 3;}\n')
expect "a file not formatted whose name is not ASCII is named and fails" "$t" 1 "src/포인트 적립.cpp"
t=$(tree checkout "$good" '적립.cpp:int   h( ) {return 3;}\n')
git -C "$t" init -q && git -C "$t" add src
printf 'int   k( ) {return 4;}\n' >"$t/src/사용.h"
expect "in a checkout, a name that is not ASCII is checked" "$t" 1 "src/적립.cpp"
expect "in a checkout, a name not yet added is checked" "$t" 1 "src/사용.h"
expect "in a checkout, every file is counted" "$t" 1 "2 of 3 files are not formatted"

# A clang-format that fails without a word about formatting (a crash, a missing library).
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "clang-format: error while loading shared libraries" >&2\nexit 127\n' >"$work/bin/clang-format"
chmod +x "$work/bin/clang-format"
t=$(tree broken "$good" "$bad")
PATH="$work/bin:$PATH" expect "a clang-format that fails fails the check" "$t" 1 "error while loading shared libraries"

# One that fails on some files of a batch only: the others are still told apart.
printf '#!/bin/sh\nfor f; do case $f in *c.cpp) echo "error: cannot open $f" >&2; exit 1;; esac; done\nexec %s "$@"\n' \
    "$(command -v clang-format)" >"$work/bin/clang-format"
t=$(tree partly "$good" "$bad" 'c.cpp:int h();\n')
PATH="$work/bin:$PATH" expect "a failure beside a file not formatted still fails as a failure" "$t" 1 "cannot open src/c.cpp"

[ "$failures" = 0 ] || { echo "$failures case(s) failed"; exit 1; }
