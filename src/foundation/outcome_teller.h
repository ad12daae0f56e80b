#pragma once
// The one teller of how a change ended (the rule is change_outcome.h's): the screen's text for
// each outcome, in a box.
#include "foundation/change_outcome.h"

class QWidget;

// Says the outcome on parent with the screen's texts and gives it back.
ChangeOutcome TellOutcome(QWidget* parent, ChangeOutcome outcome, const ChangeTexts& texts);
