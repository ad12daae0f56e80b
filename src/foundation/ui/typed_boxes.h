#pragma once
// What is put on the boxes a user types into: validators, the input method's text held to a key
// filter's rule, and the watch that tells a user's edit from the program's own (the rules
// themselves are typed_input.h's).
#include <QString>
#include <functional>

#include "foundation/typed_input.h"

class QLineEdit;
class QWidget;

// A digits-only box: every way in (keys, paste, an input method's text) can put nothing but
// digits there (and the minus sign when `negative`, commas when `thousands`).
void AllowDigitsOnly(QLineEdit* box, bool negative = false, bool thousands = false);
// The same for a rate box: digits with at most one decimal point.
void AllowDecimalOnly(QLineEdit* box);
// For a box that a key filter keeps to some characters: an input method's text never comes as
// keys, so it is held to the same rule. A commit that `takes` refuses is taken out of the event;
// what is being composed still shows, and comes to nothing.
void FilterInputMethodText(QWidget* box, std::function<bool(const QString& commit)> takes);
// The user's edits of `box` (keys, paste, an input method; a pick in a list) make `what` the
// user's text for `texts`; the program's own setText does not.
void WatchBox(ReadBackTexts& texts, QWidget* box, const QString& what);
