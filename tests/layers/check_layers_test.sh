#!/usr/bin/env bash
# Runs check_layers.sh over small trees, each breaking one rule (or none), and checks its verdict
# and what it says.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree of the five folders, one header each, and the list holding `listed` lines.
tree() {
    local dir=$work/$1
    shift
    rm -rf "$dir"
    for f in platform foundation counter ledgers startup; do
        mkdir -p "$dir/src/$f"
        echo '#pragma once' >"$dir/src/$f/$f.h"
    done
    mkdir -p "$dir/docs"
    {
        echo '# Architecture'
        echo '## Includes between area folders'
        for entry in "$@"; do echo "- \`${entry% *}\` → \`${entry#* }\`"; done
        echo '## Next'
        echo '- `src/ledgers/x.cpp` → `counter/counter.h`'
    } >"$dir/docs/architecture.md"
    echo "$dir"
}
# include <tree> <file under src> <included path>
include() { echo "#include \"$3\"" >>"$1/src/$2"; }

# expect <case> <tree> <exit code> [text the output holds]
expect() {
    local out rc
    out=$("$check" "$2" 2>&1)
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

t=$(tree clean "src/counter/a.cpp ledgers/ledgers.h")
include "$t" counter/a.cpp foundation/foundation.h
include "$t" counter/a.cpp ledgers/ledgers.h
include "$t" foundation/b.cpp platform/platform.h
include "$t" startup/c.cpp counter/counter.h
include "$t" ledgers/d.h "ledgers/ledgers.h"
expect "every include in its layer, the one between areas listed" "$t" 0 "1 listed"

for rule in "platform foundation" "platform counter" "platform startup" "foundation counter" "foundation startup" "counter startup"; do
    t=$(tree "up-${rule/ /-}")
    include "$t" "${rule% *}/x.cpp" "${rule#* }/${rule#* }.h"
    expect "src/${rule% *} includes src/${rule#* }" "$t" 1 "src/${rule% *}/x.cpp:1: includes \"${rule#* }/${rule#* }.h\""
done

t=$(tree angle)
echo '#include <foundation/foundation.h>' >"$t/src/platform/y.cpp"
expect "an include in angle brackets counts too" "$t" 1 "src/platform/y.cpp:1"

t=$(tree unlisted)
include "$t" counter/a.cpp ledgers/ledgers.h
expect "an area include the list lacks names the line to add" "$t" 1 '- `src/counter/a.cpp` → `ledgers/ledgers.h`'

t=$(tree otherfile "src/counter/a.cpp ledgers/ledgers.h")
include "$t" counter/a.cpp ledgers/ledgers.h
include "$t" counter/b.cpp ledgers/ledgers.h
expect "the list holds includes by file, not by folder" "$t" 1 "src/counter/b.cpp:1"

t=$(tree circle "src/counter/a.cpp ledgers/ledgers.h" "src/ledgers/b.cpp counter/counter.h")
include "$t" counter/a.cpp ledgers/ledgers.h
include "$t" ledgers/b.cpp counter/counter.h
expect "two area folders that include each other fail though listed" "$t" 1 "src/counter and src/ledgers include each other"

t=$(tree stale "src/counter/a.cpp ledgers/ledgers.h")
expect "a listed include that is gone is to be taken off" "$t" 1 "no longer included"

t=$(tree section)
include "$t" ledgers/x.cpp counter/counter.h
expect "only the list's own section allows" "$t" 1 "src/ledgers/x.cpp:1"

t=$(tree base-gui)
mkdir -p "$t/src/foundation/ui" "$t/src/counter/ui"
echo '#pragma once' >"$t/src/foundation/ui/screen.h"
include "$t" foundation/ui/frame.cpp foundation/ui/screen.h
include "$t" counter/ui/frm_x.cpp foundation/ui/screen.h
include "$t" counter/rules.cpp foundation/foundation.h
echo '#include "foundation/ui/screen.h"' >"$t/src/startup/main.cpp"
expect "the gui includes the gui, the entry point too, and the base its own" "$t" 0

t=$(tree base-includes-gui)
mkdir -p "$t/src/foundation/ui"
echo '#pragma once' >"$t/src/foundation/ui/screen.h"
include "$t" counter/counter_rules.h "foundation/ui/screen.h"
expect "a file outside every ui/ folder includes a ui/ header" "$t" 1 'src/counter/counter_rules.h:1: includes "foundation/ui/screen.h"'

t=$(tree base-includes-gui-angle)
mkdir -p "$t/src/platform/ui"
echo '#pragma once' >"$t/src/platform/ui/grid.h"
echo '#include <platform/ui/grid.h>' >"$t/src/platform/reader.cpp"
expect "in its own folder and in angle brackets too" "$t" 1 'src/platform/reader.cpp:1: includes "platform/ui/grid.h"'

t=$(tree base-includes-gui-relative)
mkdir -p "$t/src/counter/ui" "$t/src/foundation/ui"
echo '#pragma once' >"$t/src/counter/ui/frm_counter.h"
echo '#pragma once' >"$t/src/foundation/ui/screen.h"
include "$t" counter/counter_rules.cpp "ui/frm_counter.h"
include "$t" counter/counter_rules.h "../foundation/ui/screen.h"
expect "by a path from its own folder" "$t" 1 'src/counter/counter_rules.cpp:1: includes "ui/frm_counter.h"'
expect "by a path from its own folder, up and down" "$t" 1 'src/counter/counter_rules.h:1: includes "../foundation/ui/screen.h"'

[ "$failures" = 0 ] || { echo "$failures case(s) failed"; exit 1; }
