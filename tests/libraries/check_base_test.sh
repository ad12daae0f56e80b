#!/usr/bin/env bash
# check_base.sh finds what it looks for: over the gui library it fails, naming symbols of Qt
# Widgets the library needs, widget classes in its symbols and its screens.
#   tests/libraries/check_base_test.sh libqenta_gui.a libQt6Widgets.so
set -uo pipefail
out=$(bash "$(dirname "$0")/check_base.sh" "$1" "$2")
rc=$?
failed=0
[ $rc = 1 ] || { echo "exit $rc over the gui library, not 1"; failed=1; }
for said in "the library needs symbols of Qt Widgets:" "symbols of the library name widget classes:" "the library holds screens:"; do
    grep -qF "$said" <<<"$out" || { echo "not said: $said"; failed=1; }
done
[ $failed = 0 ] && echo "the check fails over the gui library, naming all three"
exit $failed
