# What the scripts' tests share: a scratch folder removed at the end ($work), the checks that
# say ok or FAIL, and the end that fails when any did. Sourced by each test.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
ok() { echo "ok   $*"; }
expectEq() { [ "$2" = "$3" ] && ok "$1" || fail "$1: got [$2], expected [$3]"; }
checks_end() { [ "$failures" = 0 ] || { echo "$failures case(s) failed"; exit 1; }; }
