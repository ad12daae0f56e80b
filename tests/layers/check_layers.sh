#!/usr/bin/env bash
# Keeps the layers of src/: platform -> foundation -> area folders -> startup. A file includes
# only its own layer and those below it; an area folder includes another area folder only where
# docs/architecture.md ("Includes between area folders") lists it, and no two area folders
# include each other. Across them, a file outside every ui/ folder (the base library) includes no
# header of a ui/ folder (the gui library).
#   tests/layers/check_layers.sh [root]    (default: the checkout this script is in)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
doc=docs/architecture.md
section='## Includes between area folders'

[ -d src ] || { echo "no src/ under $root" >&2; exit 2; }
[ -f "$doc" ] || { echo "no $doc under $root" >&2; exit 2; }

name() {
    case $1 in 0) echo "src/platform" ;; 1) echo "src/foundation" ;; 2) echo "an area folder" ;; 3) echo "src/startup" ;; esac
}

folders=" $(cd src && find . -mindepth 1 -maxdepth 1 -type d -printf '%f ') "

# The allowed includes: "- `src/<file>` → `<folder>/<header>`" lines of the section.
allowed=$(awk -v s="$section" '
    $0 == s { on = 1; next }
    on && /^## / { on = 0 }
    on && match($0, /^- `src\/[^`]+` → `[^`]+`/) {
        line = substr($0, RSTART, RLENGTH)
        gsub(/^- `|`$/, "", line)
        sub(/` → `/, " ", line)
        print line
    }' "$doc" | sort -u)

fail=0
# The includes that go up a layer or from one area folder into another:
# "file line include from to layer-of-from layer-of-to" (0 platform, 1 foundation, 2 area, 3 startup).
crossings=$({ grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z_]+/' src --include='*.h' --include='*.cpp' || true; } |
    awk -v folders="$folders" '{
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        inc = substr(rest, length(line) + 2)
        sub(/^[^"<]*["<]/, "", inc); sub(/[">].*/, "", inc)
        to = inc; sub(/\/.*/, "", to)
        split(file, parts, "/"); from = parts[2]
        if (!index(folders, " " to " ") || from == to) next
        lf = layer(from); lt = layer(to)
        if (lt > lf || (lf == 2 && lt == 2)) print file, line, inc, from, to, lf, lt
    }
    function layer(f) { return f == "platform" ? 0 : f == "foundation" ? 1 : f == "startup" ? 3 : 2 }')

used=""
pairs=""
while read -r file lineno inc from to lf lt; do
    [ -n "$file" ] || continue
    if [ "$lt" -gt "$lf" ]; then
        echo "$file:$lineno: includes \"$inc\": $(name "$lf") takes nothing from $(name "$lt") above it (pass what it needs in, or move the piece down)"
        fail=1
    elif [ "$lf" = 2 ] && [ "$lt" = 2 ]; then
        pairs+="$from $to"$'\n'
        if grep -qxF "$file $inc" <<<"$allowed"; then
            used+="$file $inc"$'\n'
        else
            echo "$file:$lineno: includes \"$inc\" from another area folder, which $doc does not list."
            echo "    If it is a screen opening another screen, add this line under \"$section\":"
            echo "    - \`$file\` → \`$inc\`"
            echo "    If it is a piece both folders use, move it into src/foundation."
            fail=1
        fi
    fi
done <<<"$crossings"

# Two area folders that include each other make a circle, listed or not.
while read -r a b; do
    [ -n "$a" ] || continue
    if [[ "$a" < "$b" ]] && grep -qxF "$b $a" <<<"$pairs"; then
        echo "src/$a and src/$b include each other: one of them must not know the other (move what both use into src/foundation)"
        fail=1
    fi
done < <(sort -u <<<"$pairs")

# A listed include that is gone is taken off the list, so the list stays what the code does.
while IFS= read -r entry; do
    [ -n "$entry" ] || continue
    if ! grep -qxF "$entry" <<<"$used"; then
        echo "$doc: \"- \`${entry% *}\` → \`${entry#* }\`\" is listed under \"$section\" but no longer included: take it off the list"
        fail=1
    fi
done <<<"$allowed"

# The gui library is every file in a ui/ folder (src/<folder>/ui/); every other file but the entry
# point is the base library, which stands without the gui and so includes no ui/ header, by
# whatever path ("counter/ui/...", or "ui/..." and "../foundation/ui/..." from its own folder).
while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    rest=${hit#*:}
    inc=${rest#*:}
    inc=${inc#*[\"<]}
    inc=${inc%%[\">]*}
    echo "$file:${rest%%:*}: includes \"$inc\": a file outside every ui/ folder is the base library's and takes nothing from the gui (move the file into its folder's ui/, or the piece it needs out of ui/)"
    fail=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?ui/' src --include='*.h' --include='*.cpp' |
    grep -vE '^src/[^/]+/ui/|^src/startup/main\.cpp:' || true)

if [ "$fail" = 0 ]; then
    echo "layers kept: $(grep -c . <<<"$allowed" || true) listed includes between area folders"
fi
exit "$fail"
