#!/usr/bin/env bash
# Every label of the program is a TextLabel (src/platform/ui/text_label.h), which takes its text as
# text: a QLabel made directly guesses rich text from a "<" and follows an <img> to a file. A
# tooltip takes the same guess, so none is set without thought. Fails on a label made as a QLabel
# (new, on the stack or as a base class) outside text_label.h, on Qt::AutoText, and on a tooltip.
set -uo pipefail
src="${1:?usage: check_plain_labels.sh SOURCE_DIR}/src"
found=$(grep -rnE --include='*.cpp' --include='*.h' \
  'new QLabel\b|public QLabel\b|^\s*QLabel\s+[A-Za-z_][A-Za-z0-9_]*\s*[({;]|Qt::AutoText|setToolTip\(|QToolTip::showText|ToolTipRole' \
  "$src" | grep -v '^[^:]*/platform/ui/text_label\.h:')
if [ -n "$found" ]; then
  echo "Made as a QLabel, AutoText or a tooltip (use TextLabel; a tooltip escapes its text):"
  echo "$found"
  exit 1
fi
echo "Every label is a TextLabel."
