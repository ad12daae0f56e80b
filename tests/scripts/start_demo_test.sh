#!/usr/bin/env bash
# Runs scripts/start-demo in checkouts of its own (the project's scripts, a build folder holding
# what the build puts beside the client, the real sample shop, a client that only notes the
# folder it was started with) and checks where each start goes and what each folder receives:
# the sample its own folder, a shop another that holds nothing of the sample, and a demo/ of an
# earlier version that holds a shop's data left that shop's, as it is.
# Usage: start_demo_test.sh SOURCE_DIR SAMPLE_SHOP JOURNAL
set -uo pipefail
source_dir=$1 sample_shop=$(realpath "$2") journal=$(realpath "$3")
. "$(dirname "$0")/checks.bash"

# A checkout at $work/$1.
checkout() {
    local root=$work/$1
    mkdir -p "$root/scripts" "$root/build/skin" "$root/build/menu_img" "$root/build/menu_img_demo"
    cp "$source_dir/scripts/start-demo" "$source_dir/scripts/folders.sh" "$root/scripts/"
    printf 'GIF89a' >"$root/build/skin/0001.gif"
    printf 'GIF89a' >"$root/build/menu_img/NoImage.gif"
    printf 'png1' >"$root/build/menu_img_demo/1.png"
    printf 'png2' >"$root/build/menu_img_demo/2.png"
    cp "$journal" "$root/build/mvkMaster.mdb"
    ln -s "$sample_shop" "$root/build/sample_shop"
    printf '#!/bin/sh\necho "$QENTA_HOME" >"%s/started"\necho "${QENTA_SETTINGS_HOME:-}" >"%s/store"\n' "$root" "$root" \
        >"$root/build/qenta"
    chmod +x "$root/build/qenta"
    echo "$root"
}

# start <checkout> [HOST]: the folder the client was started with ("" when it was not).
start() {
    local root=$1 tries
    shift
    rm -f "$root/started"
    for tries in 1 2 3 4 5; do
        # A port of its own: another test may hold one; the sample shop then says so and ends.
        QENTA_DEMO_PORT=$((20000 + RANDOM % 30000)) QT_QPA_PLATFORM=offscreen "$root/scripts/start-demo" "$@" \
            >"$root/out" 2>&1 && break
        grep -q "did not start" "$root/out" || break
    done
    cat "$root/started" 2>/dev/null
}

# Every file under a folder with its content's sum, one a line.
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }
files() { (cd "$1" && find . -type f | sort | tr '\n' ' '); }
rows() { sqlite3 "$1/mvkMaster.mdb" 'SELECT count(*) FROM 적립사용'; }
book() { sqlite3 "$1/mvkMaster.mdb" "INSERT INTO 적립사용 (종류, numt, 휴대번호, 총금액) VALUES (1, '3001', '01012345678', 10000)"; }
signedIn() { mkdir -p "$1" && printf '[09:00:00.000]logins() ... https://%s/program/logins.php?ID=demo&PassWord=****\r\n' "$2" >>"$1/250102_WinHttp.log"; }

# ---- A new checkout: the sample, then a shop, then the sample again.
root=$(checkout fresh)
expectEq "the sample starts in sample/" "$(start "$root")" "$root/sample"
expectEq "the sample's folder holds the sample's dishes and files" "$(files "$root/sample")" \
    "./Qenta.ini ./menu_img/1.png ./menu_img/2.png ./menu_img/NoImage.gif ./mvkMaster.mdb ./skin/0001.gif "
grep -q $'^Host=127\\.0\\.0\\.1:[0-9]*\r$' "$root/sample/Qenta.ini" && grep -q $'^SmsCode=7304\r$' "$root/sample/Qenta.ini" &&
    echo "ok   the sample's Qenta.ini names the sample shop and its SMS code" || fail "sample Qenta.ini: $(cat -A "$root/sample/Qenta.ini")"
expectEq "the sample keeps a settings store of its own, its user's alone" \
    "$(cat "$root/store") $(stat -c %a "$root/sample/.config")" "$root/sample/.config 700"
book "$root/sample"
signedIn "$root/sample" 127.0.0.1:18080
sample_before=$(sums "$root/sample")

expectEq "a shop starts in shop/" "$(start "$root" shop.example.com:8443)" "$root/shop"
expectEq "the shop's folder holds only what the build puts beside any client" "$(files "$root/shop")" \
    "./Qenta.ini ./menu_img/NoImage.gif ./mvkMaster.mdb ./skin/0001.gif "
expectEq "the shop's journal is empty" "$(rows "$root/shop")" 0
expectEq "the shop uses the user's settings store, never the sample's" "$(cat "$root/store")" ""
expectEq "the shop's Qenta.ini names the shop alone" "$(cat -A "$root/shop/Qenta.ini")" $'[Service]^M$\nHost=shop.example.com:8443^M$'
expectEq "the sample's folder is as it was" "$(sums "$root/sample")" "$sample_before"
[ -e "$root/demo" ] && fail "a demo/ was made" || echo "ok   no demo/ is made"

book "$root/shop"
shop_before=$(sums "$root/shop")
expectEq "the sample again starts in sample/" "$(start "$root")" "$root/sample"
expectEq "the sample keeps its booked row" "$(rows "$root/sample")" 1
expectEq "the shop's folder is as it was" "$(sums "$root/shop")" "$shop_before"
expectEq "the shop again starts in shop/, its row kept" "$(start "$root" shop.example.com:8443) $(rows "$root/shop")" "$root/shop 1"

# ---- Qenta.ini of a shop: the host set in [Service], every other line and the file's line ends
# and mode kept.
root=$(checkout ini)
mkdir -p "$root/shop"
printf '; the shop\n[service]\nTimeout=5\n[PatchServer]\nServer=patch.example.com\n' >"$root/shop/Qenta.ini"
chmod 640 "$root/shop/Qenta.ini"
start "$root" new.example.com >/dev/null
expectEq "a [Service] without Host gets one, the rest kept" "$(cat -A "$root/shop/Qenta.ini")" \
    $'; the shop$\n[service]$\nTimeout=5$\nHost=new.example.com$\n[PatchServer]$\nServer=patch.example.com$'
expectEq "its mode kept" "$(stat -c %a "$root/shop/Qenta.ini")" 640
printf '[PatchServer]\r\nServer=p\r\n[Service]\r\n HOST = old.example.com\r\n' >"$root/shop/Qenta.ini"
start "$root" new.example.com >/dev/null
expectEq "a Host of any case replaced in place" "$(cat -A "$root/shop/Qenta.ini")" \
    $'[PatchServer]^M$\nServer=p^M$\n[Service]^M$\nHost=new.example.com^M$'

# ---- A client started as build/qenta keeps its journal in build/: a new shop's journal is the
# build's empty one all the same.
root=$(checkout build-journal)
mkdir -p "$root/build/journal" && cp "$journal" "$root/build/journal/mvkMaster.mdb"
book "$root/build"
start "$root" shop.example.com >/dev/null
expectEq "a new shop's journal is empty though build/'s holds a row" "$(rows "$root/shop")" 0
expectEq "a new sample's journal is empty too" "$(start "$root" >/dev/null; rows "$root/sample")" 0

# ---- Links planted at the program's names in a shop's folder others may write: nothing is
# written through them, nothing is read from where they point, and each name gets a file or
# folder of its own.
root=$(checkout links)
mkdir -p "$root/shop" "$root/victim/pictures"
printf 'theirs' >"$root/victim/NoImage.gif"
printf '[Secret]\r\nPassword=theirs\r\n' >"$root/victim/other.ini"
mkdir -p "$root/shop/menu_img" && ln -s "$root/victim/NoImage.gif" "$root/shop/menu_img/NoImage.gif"
ln -s "$root/victim/other.ini" "$root/shop/Qenta.ini"
ln -s "$root/victim/made-through-a-link" "$root/shop/mvkMaster.mdb"
start "$root" shop.example.com >/dev/null
expectEq "the picture a link named is untouched" "$(cat "$root/victim/NoImage.gif")" theirs
expectEq "the settings a link named are untouched" "$(cat -A "$root/victim/other.ini")" $'[Secret]^M$\nPassword=theirs^M$'
[ ! -e "$root/victim/made-through-a-link" ] && ok "no journal made where a link pointed" || fail "a journal was made through a link"
expectEq "the shop's Qenta.ini is its own, nothing of the link's target in it" "$(cat -A "$root/shop/Qenta.ini")" \
    $'[Service]^M$\nHost=shop.example.com^M$'
[ ! -L "$root/shop/menu_img/NoImage.gif" ] && [ -f "$root/shop/menu_img/NoImage.gif" ] && [ -f "$root/shop/mvkMaster.mdb" ] &&
    [ ! -L "$root/shop/mvkMaster.mdb" ] && [ ! -L "$root/shop/Qenta.ini" ] && ok "each name holds a file of its own" ||
    fail "links left: $(ls -l "$root/shop" "$root/shop/menu_img")"
root=$(checkout folder-link)
mkdir -p "$root/shop"
ln -s "$root/victim" "$root/shop/menu_img"
mkdir -p "$root/victim"
start "$root" shop.example.com >/dev/null
[ -z "$(ls -A "$root/victim")" ] && [ -d "$root/shop/menu_img" ] && [ ! -L "$root/shop/menu_img" ] &&
    ok "a link at menu_img/ is replaced by a folder of its own" || fail "menu_img link: $(ls -la "$root/victim" "$root/shop")"

# ---- A demo/ of an earlier version (the sample and a shop both used it): the shop's data keeps
# its folder, as it is; a demo/ of the sample's alone is left, and the shop starts anew in shop/.
# Each case: what demo/ holds, and where a shop's start goes.
sample_ini=$'[Service]\r\nHost=127.0.0.1:18080\r\n[Messaging]\r\nSmsCode=7304\r\n'
demo_case() {
    local what=$1 expected=$2 root before
    shift 2
    root=$(checkout "demo-$(echo "$what" | tr -c 'a-z0-9' '-')")
    mkdir -p "$root/demo/menu_img" "$root/demo/skin"
    cp "$journal" "$root/demo/mvkMaster.mdb"
    printf 'png1' >"$root/demo/menu_img/1.png"
    printf 'GIF89a' >"$root/demo/menu_img/NoImage.gif"
    printf 'GIF89a' >"$root/demo/skin/0001.gif"
    printf '%s' "$sample_ini" >"$root/demo/Qenta.ini"
    local step
    for step in "$@"; do eval "$step"; done
    before=$(sums "$root/demo")
    local went
    went=$(start "$root" real.example.com)
    if [ "$expected" = demo ]; then
        expectEq "$what: the shop starts in demo/" "$went" "$root/demo"
        [ ! -e "$root/shop" ] || fail "$what: a shop/ was made"
        # Nothing moved or deleted: every file there before is there, and only Qenta.ini's Host
        # changed (skin/ and NoImage.gif are the build's, the same bytes here).
        local after
        after=$(sums "$root/demo" | grep -v ' ./Qenta.ini$')
        expectEq "$what: demo/ as it was" "$after" "$(grep -v ' ./Qenta.ini$' <<<"$before")"
        grep -q $'^Host=real.example.com\r$' "$root/demo/Qenta.ini" || fail "$what: Host not set"
    else
        expectEq "$what: the shop starts in shop/" "$went" "$root/shop"
        expectEq "$what: demo/ untouched" "$(sums "$root/demo")" "$before"
        expectEq "$what: shop/ holds nothing of the sample" "$(files "$root/shop") $(rows "$root/shop")" \
            "./Qenta.ini ./menu_img/NoImage.gif ./mvkMaster.mdb ./skin/0001.gif  0"
    fi
}
demo_case "the sample's alone" shop 'book "$root/demo"' 'signedIn "$root/demo" 127.0.0.1:18080'
demo_case "the sample's alone, names written in another case" shop \
    'printf "[service]\r\n host = 127.0.0.1:18090 \r\n[MESSAGING]\r\nsmscode=7304\r\n" >"$root/demo/Qenta.ini"'
demo_case "the sample's alone, a pending booking signed in to the sample" shop 'echo "[]" >"$root/demo/mvkMaster.pending"' \
    'signedIn "$root/demo" 127.0.0.1:18080'
demo_case "a shop's host" demo 'printf "[Service]\r\nHost=shop.example.com\r\n" >"$root/demo/Qenta.ini"'
demo_case "a [PatchServer] section" demo 'printf "[PatchServer]\r\n" >>"$root/demo/Qenta.ini"'
demo_case "another SMS code" demo 'sed -i "s/7304/1234/" "$root/demo/Qenta.ini"'
demo_case "the sample's host, rows of a shop signed in there before" demo 'book "$root/demo"' \
    'signedIn "$root/demo" 127.0.0.1:18080' 'signedIn "$root/demo" shop.example.com'
demo_case "the sample's host, rows that cannot be told the sample's" demo 'book "$root/demo"'
demo_case "the sample's host, bookings not yet written" demo 'echo "[]" >"$root/demo/mvkMaster.unwritten"'
demo_case "the sample's host, a booking's note" demo 'echo "x" >"$root/demo/mvkMaster.booking.17"'
demo_case "an upgrade's record" demo 'printf "[Patch]\r\n" >"$root/demo/Patch.ini"'

# Once a shop's demo/ holds the shop, a later sample start still goes to sample/ and leaves it.
root=$(checkout shop-demo-then-sample)
mkdir -p "$root/demo"
printf '[Service]\r\nHost=shop.example.com\r\n' >"$root/demo/Qenta.ini"
before=$(sums "$root/demo")
expectEq "a sample start beside a shop's demo/ goes to sample/" "$(start "$root")" "$root/sample"
expectEq "the shop's demo/ untouched by the sample" "$(sums "$root/demo")" "$before"

checks_end
