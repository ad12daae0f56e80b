#!/usr/bin/env bash
# A leak of the program's own code in a Korean-input test fails it, though the input method's
# frontend delivered what the code handled and is below it on the stack (tests/sanitizers/lsan.supp
# lets that frontend's own leaks through): the planted leak of korean_input_test.cpp is reported
# with its whole stack, alone, and the run fails for it while the test itself passes.
#   tests/ime/leak_check_test.sh ibus|fcitx5 path/to/test_ime
set -uo pipefail
[ $# = 2 ] || { echo "usage: $0 ibus|fcitx5 test_ime" >&2; exit 2; }
# The frontend's library that delivers the composition.
case $1 in
  fcitx5) frontend=libFcitx5Qt6DBusAddons ;;
  ibus) frontend=libibusplatforminputcontextplugin ;;
  *) echo "usage: $0 ibus|fcitx5 test_ime" >&2; exit 2 ;;
esac
out=$("$(dirname "$0")/with-$1" "$2" --gtest_also_run_disabled_tests \
  --gtest_filter=KoreanInput.DISABLED_ALeakOfTheProgramIsReported 2>&1)
rc=$?
failed=0
fail() { echo "$1"; failed=1; }
[ $rc != 0 ] || fail "the run passed"
grep -qF "[  PASSED  ] 1 test." <<<"$out" || fail "the test itself did not pass"
grep -qF "ERROR: LeakSanitizer: detected memory leaks" <<<"$out" || fail "no leak was reported"
# The report's blocks, one a paragraph: the planted leak's, and no other.
planted=$(awk 'BEGIN { RS = "" } /^Direct leak of/ && /LoseACopy/' <<<"$out")
[ -n "$planted" ] || fail "the planted leak is not among those reported"
grep -qF "$frontend" <<<"$planted" || fail "the planted leak's stack does not reach $frontend"
others=$(awk 'BEGIN { RS = "" } /^Direct leak of/ && !/LoseACopy/' <<<"$out")
[ -z "$others" ] || fail "leaks besides the planted one were reported"
if [ $failed = 0 ]; then
  echo "under $1 the planted leak is reported, its stack through $frontend, and the run fails"
else
  echo "$out"
fi
exit $failed
