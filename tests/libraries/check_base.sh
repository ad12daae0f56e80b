#!/usr/bin/env bash
# The base library stands without the gui: nothing it needs is a symbol of Qt Widgets, no symbol
# of it names a widget class, and it holds no screen (a class frm...). That it needs nothing of
# the gui library either is what the link of base_alone proves.
#   tests/libraries/check_base.sh libqenta_base.a libQt6Widgets.so
set -euo pipefail
lib=$1
widgets=$2
[ -f "$lib" ] || { echo "no library $lib" >&2; exit 2; }
[ -f "$widgets" ] || { echo "no Qt Widgets library $widgets" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# Every symbol the library needs from outside, against every symbol Qt Widgets defines.
nm -D --defined-only "$widgets" | awk '{ sub(/@.*/, "", $NF); print $NF }' | sort -u >"$tmp/widgets"
nm -u "$lib" 2>/dev/null | awk '{ print $NF }' | sort -u >"$tmp/needed"
comm -12 "$tmp/widgets" "$tmp/needed" >"$tmp/from-widgets"
if [ -s "$tmp/from-widgets" ]; then
    echo "the library needs symbols of Qt Widgets:"
    c++filt <"$tmp/from-widgets" | sed -n '1,20p'
    failed=1
fi

# Names, demangled: a widget class anywhere in a symbol (a parameter, a base, a vtable), or a
# screen's class.
nm -C "$lib" 2>/dev/null | sed 's/^[0-9a-f ]* [A-Za-z] //' >"$tmp/names"
widget_classes='QWidget|QApplication|QMessageBox|QAbstractButton|QPushButton|QLabel|QLineEdit|QComboBox|QCheckBox|QRadioButton|QDialog|QFrame|QPlainTextEdit|QTextEdit|QTableView|QTableWidget|QTreeWidget|QHeaderView|QAbstractItemView|QScrollArea|QSpinBox|QDateEdit|QProgressBar|QFileDialog|QMainWindow|QMdiArea|QStyle|QLayout|QBoxLayout'
if grep -E "(^|[^A-Za-z0-9_])($widget_classes)([^A-Za-z0-9_]|$)" "$tmp/names" >"$tmp/widget-names"; then
    echo "symbols of the library name widget classes:"
    sort -u "$tmp/widget-names" | sed -n '1,20p'
    failed=1
fi
if grep -E "(^|[^A-Za-z0-9_])frm[^ :(]*::" "$tmp/names" >"$tmp/screens"; then
    echo "the library holds screens:"
    sort -u "$tmp/screens" | sed -n '1,20p'
    failed=1
fi
[ $failed = 0 ] && echo "$(basename "$lib"): no symbol of Qt Widgets, no widget class, no screen ($(wc -l <"$tmp/needed") symbols needed from outside)"
exit $failed
