#!/usr/bin/env bash
# scripts/backup and scripts/restore as the README has a shop use them, in a home and program
# folders of their own: a backup of a shop that never saved an SMS template succeeds and is
# private; a restore onto a fresh folder and home gives back every file with its content, each
# holding members' phones or the key its user's alone; a restore over files keeps them first; a
# running program, an archive of other files and root's restore into another user's folder
# without naming the user are refused.
# Usage: backup_restore_test.sh SOURCE_DIR JOURNAL
set -uo pipefail
source_dir=$1 journal=$(realpath "$2")
. "$(dirname "$0")/checks.bash"

# A checkout of the scripts, run from a working folder of its own.
root=$work/checkout
mkdir -p "$root/scripts" "$work/cwd"
cp "$source_dir/scripts/backup" "$source_dir/scripts/restore" "$source_dir/scripts/folders.sh" "$root/scripts/"
cd "$work/cwd" || exit 1
unset XDG_CONFIG_HOME
export HOME=$work/home

# The shop: its folder (as scripts/run HOST makes it) and the user's settings. No Plaxon.cfg,
# Orvane.conf, Patch.ini yet.
shop=$root/shop
mkdir -p "$shop/skin" "$shop/menu_img" "$HOME/.config/Qenta"
chmod 700 "$HOME/.config/Qenta"
cp "$journal" "$shop/mvkMaster.mdb"
chmod 600 "$shop/mvkMaster.mdb"
sqlite3 "$shop/mvkMaster.mdb" "INSERT INTO 적립사용 (종류, numt, 휴대번호, 총금액) VALUES (1, '3001', '01012345678', 10000)"
printf '[Service]\r\nHost=shop.example.com\r\n' >"$shop/Qenta.ini"
printf '[{"key":"-1"}]' >"$shop/mvkMaster.pending"
printf 'note' >"$shop/mvkMaster.booking.17"
printf '[09:00:00.000]line\r\n' >"$shop/250102.log"
printf '[09:00:00.000]request\r\n' >"$shop/250102_WinHttp.log"
chmod 600 "$shop/mvkMaster.pending" "$shop/mvkMaster.booking.17" "$shop/250102.log" "$shop/250102_WinHttp.log"
printf 'GIF89a' >"$shop/skin/0001.gif"
printf 'png' >"$shop/menu_img/101.png"
head -c 32 /dev/urandom >"$HOME/.config/Qenta/login.key"
chmod 600 "$HOME/.config/Qenta/login.key"
printf '[Login]\nA=True\xe2\x97\x88True\xe2\x97\x88demo\xe2\x97\x88sbx1:abc\n' >"$HOME/.config/Zorvel.conf"
ln -s /etc/passwd "$shop/Plaxon.cfg.link"

kept="Qenta.ini mvkMaster.mdb mvkMaster.pending mvkMaster.booking.17 250102.log 250102_WinHttp.log"

# ---- The backup.
out=$("$root/scripts/backup" backup.tar.gz 2>&1)
rc=$?
expectEq "a backup of a shop without Plaxon.cfg succeeds" "$rc" 0
[ "$rc" = 0 ] || echo "$out"
expectEq "the archive is its maker's alone" "$(stat -c %a backup.tar.gz)" 600
members=$(tar -tzf backup.tar.gz | sort | tr '\n' ' ')
expectEq "it holds the shop's files and the user's, nothing else" "$members" \
    "config/Qenta/login.key config/Zorvel.conf program/250102.log program/250102_WinHttp.log program/Qenta.ini program/mvkMaster.booking.17 program/mvkMaster.mdb program/mvkMaster.pending qenta-backup.txt "
grep -qF "$shop/mvkMaster.mdb" <<<"$out" && grep -qF "$HOME/.config/Qenta/login.key" <<<"$out" &&
    ok "it names the real paths it saved" || fail "paths: $out"
ls "$work/cwd" | grep -v '^backup.tar.gz$' | grep -q . && fail "left a file beside the archive: $(ls "$work/cwd")" || ok "nothing left beside it"

# ---- The restore onto a fresh folder and a fresh home (another computer, another place).
export HOME=$work/home2
new=$work/elsewhere/qenta/shop
out=$("$root/scripts/restore" -f "$new" backup.tar.gz 2>&1)
expectEq "the restore succeeds" "$?" 0
for f in $kept; do
    cmp -s "$shop/$f" "$new/$f" || fail "restored $f differs"
done
cmp -s "$work/home/.config/Qenta/login.key" "$HOME/.config/Qenta/login.key" || fail "login.key differs"
cmp -s "$work/home/.config/Zorvel.conf" "$HOME/.config/Zorvel.conf" || fail "Zorvel.conf differs"
ok "every file restored as it was"
expectEq "the journal holds its row" "$(sqlite3 "$new/mvkMaster.mdb" 'SELECT count(*) FROM 적립사용')" 1
modes=$(cd "$new" && stat -c '%n %a' mvkMaster.mdb mvkMaster.pending mvkMaster.booking.17 250102.log 250102_WinHttp.log | tr '\n' ' ')
expectEq "members' phones the user's alone" "$modes" \
    "mvkMaster.mdb 600 mvkMaster.pending 600 mvkMaster.booking.17 600 250102.log 600 250102_WinHttp.log 600 "
expectEq "the key and its folder the user's alone" "$(stat -c %a "$HOME/.config/Qenta" "$HOME/.config/Qenta/login.key" | tr '\n' ' ')" "700 600 "
[ ! -e "$new/Plaxon.cfg" ] && [ ! -e "$new/Plaxon.cfg.link" ] && ok "no file that was not there" || fail "extra files: $(ls "$new")"
grep -qF "$new/mvkMaster.mdb" <<<"$out" && ok "it names where each file went" || fail "restore said: $out"
ls "$work/elsewhere/qenta" | grep -q before-restore && fail "kept files though none were replaced" || ok "nothing to keep aside on a fresh folder"

# ---- A restore over a folder that holds files: they are backed up first, then replaced.
sqlite3 "$new/mvkMaster.mdb" "INSERT INTO 적립사용 (종류, numt) VALUES (2, '3002')"
printf 'newer' >"$new/Plaxon.cfg"
out=$("$root/scripts/restore" -f "$new" backup.tar.gz 2>&1)
expectEq "a restore over files succeeds" "$?" 0
before=$(ls "$work/elsewhere/qenta"/qenta-before-restore-*.tar.gz 2>/dev/null | head -1)
[ -n "$before" ] && ok "what it replaced was kept: $(basename "$before")" || fail "nothing kept aside: $out"
if [ -n "$before" ]; then
    expectEq "that archive is private too" "$(stat -c %a "$before")" 600
    mkdir "$work/kept" && tar -xzf "$before" -C "$work/kept"
    expectEq "it holds the journal it replaced" "$(sqlite3 "$work/kept/program/mvkMaster.mdb" 'SELECT count(*) FROM 적립사용')" 2
fi
expectEq "the journal is the backup's again" "$(sqlite3 "$new/mvkMaster.mdb" 'SELECT count(*) FROM 적립사용')" 1
expectEq "a file the backup did not hold is left" "$(cat "$new/Plaxon.cfg")" newer

# ---- A restore over a folder where a crash left the journal's rollback journal: that one is the
# replaced journal's, and rolled back into the restored one it would damage it. It goes (kept
# with what was replaced), and the restored journal is whole.
crashed=$work/crashed/shop
mkdir -p "$crashed"
cp "$journal" "$crashed/mvkMaster.mdb"
# A transaction large enough to spill into the file, its rollback journal copied while it is
# open, as a writer killed then leaves it.
{
    echo "BEGIN;"
    for i in $(seq 2000); do echo "INSERT INTO 적립사용 (종류, numt, 휴대번호) VALUES (1, 'A$i', '$(printf '%0100d' "$i")');"; done
    echo "COMMIT;"
    echo "PRAGMA cache_size=2; BEGIN; UPDATE 적립사용 SET 휴대번호 = 'x' || 휴대번호;"
    echo ".system cp '$crashed/mvkMaster.mdb-journal' '$work/hot-journal'"
    echo "ROLLBACK;"
} | sqlite3 "$crashed/mvkMaster.mdb" >/dev/null
cp "$work/hot-journal" "$crashed/mvkMaster.mdb-journal"
out=$("$root/scripts/restore" -f "$crashed" backup.tar.gz 2>&1)
expectEq "a restore over a crashed journal succeeds" "$?" 0
expectEq "the restored journal is whole" "$(sqlite3 "$crashed/mvkMaster.mdb" 'PRAGMA integrity_check' 2>&1)" ok
expectEq "and holds the backup's row" "$(sqlite3 "$crashed/mvkMaster.mdb" 'SELECT count(*) FROM 적립사용' 2>&1)" 1
[ ! -e "$crashed/mvkMaster.mdb-journal" ] && ok "the replaced journal's rollback journal is gone" || fail "-journal left: $out"
kept_before=$(ls "$work/crashed"/qenta-before-restore-*.tar.gz 2>/dev/null | head -1)
[ -n "$kept_before" ] && tar -tzf "$kept_before" | grep -x program/mvkMaster.mdb-journal >/dev/null &&
    ok "it was kept with what was replaced" || fail "rollback journal not kept: $out"

# ---- Odd names: program folders whose names hold a space, begin with a dash (named as a
# relative path) or end in a newline, and bookings whose names do too. Each is backed up from
# that folder and restored under the name it had, none cut or taken for another.
odd_names=("mvkMaster.booking.a b" "mvkMaster.booking.-x" $'mvkMaster.booking.x\ny' $'mvkMaster.booking.z\n')
for odd in "odd/a shop" "-shop" $'odd/ends in a newline\n'; do
    label=$(printf '%q' "$odd")
    mkdir -p -- "$odd"
    cp -- "$journal" "$odd/mvkMaster.mdb"
    printf '[Service]\r\nHost=shop.example.com\r\n' >"$odd/Qenta.ini"
    for n in "${odd_names[@]}"; do printf '%s' "$n" >"$odd/$n"; done
    out=$("$root/scripts/backup" -f "$odd" odd.tar.gz 2>&1)
    expectEq "a backup of $label succeeds" "$?" 0
    expectEq "it holds that folder's files ($label)" "$(tar -tzf odd.tar.gz 2>/dev/null | grep -c '^program/')" 6
    rm -rf "$work/odd-restored"
    out=$("$root/scripts/restore" -f "$work/odd-restored/shop" odd.tar.gz 2>&1)
    expectEq "its restore succeeds ($label)" "$?" 0
    for n in "${odd_names[@]}"; do
        cmp -s -- "$odd/$n" "$work/odd-restored/shop/$n" ||
            fail "$(printf '%q' "$n") not restored under its name from $label: $(ls "$work/odd-restored/shop" | tr '\n' ' ')"
    done
    rm -rf -- "$odd" odd.tar.gz
done
rm -rf "$work/odd-restored" odd

# ---- While the program runs (it holds its lock), neither backs up nor restores.
exec 9>"$HOME/.config/Qenta/qenta.lock"
flock -n 9
out=$("$root/scripts/backup" -f "$new" running.tar.gz 2>&1)
rc=$?
[ "$rc" != 0 ] && grep -q "close it first" <<<"$out" && [ ! -e running.tar.gz ] && ok "no backup while the program runs" ||
    fail "backup while running: rc=$rc $out"
out=$("$root/scripts/restore" -f "$new" backup.tar.gz 2>&1)
rc=$?
[ "$rc" != 0 ] && grep -q "close it first" <<<"$out" && ok "no restore while the program runs" || fail "restore while running: rc=$rc $out"
exec 9>&-

# ---- An archive of other files puts nothing anywhere.
mkdir -p "$work/other/program/sub" && printf 'x' >"$work/other/program/sub/evil" && printf 'x' >"$work/other/program/.bashrc"
tar -czf other.tar.gz -C "$work/other" program
out=$("$root/scripts/restore" -f "$work/fresh3" other.tar.gz 2>&1)
[ "$?" != 0 ] && [ ! -e "$work/fresh3/.bashrc" ] && [ ! -e "$work/fresh3/sub" ] && ok "an archive of other files is refused" ||
    fail "other archive: $out"

# ---- An archive holding a link (that a next member could be written through) is refused whole.
mkdir -p "$work/linked/program" && ln -s /etc "$work/linked/program/sub" && printf 'x' >"$work/linked/program/Qenta.ini"
tar -czf linked.tar.gz -C "$work/linked" program
out=$("$root/scripts/restore" -f "$work/fresh4" linked.tar.gz 2>&1)
[ "$?" != 0 ] && [ ! -e "$work/fresh4" ] && grep -q "links" <<<"$out" && ok "an archive with a link is refused" ||
    fail "linked archive: $out"

# ---- An archive whose member climbs out with ../ (or names an absolute path) puts nothing
# outside the folders.
mkdir -p "$work/climb/program"
printf 'x' >"$work/climb/program/Qenta.ini"
tar -czf climb.tar.gz -C "$work/climb" --transform 's|^program/Qenta.ini$|program/../../escaped|' program/Qenta.ini
tar -czf absolute.tar.gz -C "$work/climb" --transform "s|^program/Qenta.ini\$|$work/escaped-absolute|" -P program/Qenta.ini
for a in climb.tar.gz absolute.tar.gz; do
    out=$("$root/scripts/restore" -f "$work/fresh5/shop" "$a" 2>&1)
    rc=$?
    [ "$rc" != 0 ] && [ ! -e "$work/escaped" ] && [ ! -e "$work/fresh5/escaped" ] && [ ! -e "$work/escaped-absolute" ] &&
        [ ! -e "$work/fresh5/shop/Qenta.ini" ] && ok "$a is refused, nothing put anywhere" || fail "$a: rc=$rc $out"
done

# ---- Root restoring into another user's folder must name the user the files are for.
if [ "$(id -u)" = 0 ]; then
    theirs=$work/theirs
    mkdir -p "$theirs" && chown nobody "$theirs"
    out=$("$root/scripts/restore" -f "$theirs" backup.tar.gz 2>&1)
    [ "$?" != 0 ] && grep -q -- "-u nobody" <<<"$out" && [ ! -e "$theirs/mvkMaster.mdb" ] &&
        ok "root is told to name the folder's user" || fail "root into another's folder: $out"
    out=$("$root/scripts/restore" -f "$theirs/new/shop" backup.tar.gz 2>&1)
    [ "$?" != 0 ] && grep -q -- "-u nobody" <<<"$out" && [ ! -e "$theirs/new" ] &&
        ok "and so into a folder to be made in theirs" || fail "root into a new folder in another's: $out"
fi

# ---- Root restoring for another user (a user of the test's, in a mount namespace whose
# /etc/passwd and /etc/group name it): every file theirs, and nothing written, changed or given to
# them through a link they planted in their settings folder (it would lead root's writes, modes
# and owners to any folder of the computer's).
if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null && command -v runuser >/dev/null; then
    chmod 711 "$work"
    kim=$work/kim
    awk -F: -v OFS=: -v home="$kim" '{ print } END { print "qentakim", "x", 43212, 43212, "", home, "/bin/sh" }' /etc/passwd >"$work/passwd-kim"
    { cat /etc/group; echo "qentakim:x:43212:"; } >"$work/group-kim"
    as_root_for_kim() {
        unshare --mount -- sh -c 'mount --bind "$0" /etc/passwd && mount --bind "$1" /etc/group && shift && exec "$@"' \
            "$work/passwd-kim" "$work/group-kim" "$@"
    }
    fresh_kim() {
        rm -rf "$kim" "$work/kimshop" "$work/victim"
        mkdir -p "$kim/.config" "$work/kimshop" "$work/victim"
        chown -R 43212:43212 "$kim" "$work/kimshop"
        printf 'root' >"$work/victim/file"
        chmod 755 "$work/victim"
    }
    fresh_kim
    out=$(as_root_for_kim "$root/scripts/restore" -u qentakim -f "$work/kimshop" backup.tar.gz 2>&1)
    rc=$?
    expectEq "root's restore for another user succeeds" "$rc" 0
    [ "$rc" = 0 ] || echo "$out"
    owners=$(stat -c '%u %a %n' "$kim/.config/Qenta" "$kim/.config/Qenta/login.key" "$kim/.config/Zorvel.conf" \
        "$work/kimshop/mvkMaster.mdb" | sed "s|$work/||" | tr '\n' ' ')
    expectEq "every file theirs, the key and journal theirs alone" "$owners" \
        "43212 700 kim/.config/Qenta 43212 600 kim/.config/Qenta/login.key 43212 644 kim/.config/Zorvel.conf 43212 600 kimshop/mvkMaster.mdb "
    for planted in "$kim/.config/Qenta" "$kim/.config"; do
        fresh_kim
        rm -rf "$planted"
        ln -s "$work/victim" "$planted"
        chown -h 43212:43212 "$planted"
        out=$(as_root_for_kim "$root/scripts/restore" -u qentakim -f "$work/kimshop" backup.tar.gz 2>&1)
        rc=$?
        expectEq "a link at ${planted#"$work"/}: the victim's folder as it was" \
            "$rc $(stat -c '%u %a' "$work/victim") $(ls "$work/victim" | tr '\n' ' ')" "1 0 755 file "
        [ -z "$(ls -A "$work/kimshop")" ] && ok "and nothing restored beside it" || fail "restored through a link: $out"
    done
fi

# ---- Where the environment names no folder of the user's own (a HOME of /, another user's
# XDG_CONFIG_HOME), the settings are the recorded home's, and a program that took its lock
# there is seen running. Root alone can give the scripts a recorded home of the test's (a mount
# namespace whose /etc/passwd names it).
if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null; then
    recorded=$work/recorded
    mkdir -p "$recorded/.config/Qenta"
    chmod 700 "$recorded/.config/Qenta"
    printf 'key-of-the-recorded-home' >"$recorded/.config/Qenta/login.key"
    awk -F: -v OFS=: -v home="$recorded" '$3 == 0 { $6 = home } { print }' /etc/passwd >"$work/passwd"
    in_recorded() { unshare --mount -- sh -c 'mount --bind "$0" /etc/passwd && exec "$@"' "$work/passwd" "$@"; }
    out=$(HOME=/ in_recorded "$root/scripts/backup" -f "$new" recorded.tar.gz 2>&1)
    expectEq "a backup with HOME=/ succeeds" "$?" 0
    tar -xzOf recorded.tar.gz config/Qenta/login.key 2>/dev/null | grep key-of-the-recorded-home >/dev/null &&
        ok "and takes the recorded home's settings" || fail "HOME=/ backup: $out $(tar -tzf recorded.tar.gz | tr '\n' ' ')"
    exec 9>"$recorded/.config/Qenta/qenta.lock"
    flock -n 9
    mkdir -p "$work/theirs" && chown nobody "$work/theirs"
    out=$(XDG_CONFIG_HOME=$work/theirs in_recorded "$root/scripts/backup" -f "$new" theirs.tar.gz 2>&1)
    rc=$?
    [ "$rc" != 0 ] && grep -q "close it first" <<<"$out" && [ ! -e theirs.tar.gz ] &&
        ok "a program locked in the recorded home is seen running" || fail "recorded lock: rc=$rc $out"
    exec 9>&-
fi

checks_end
