#pragma once
// The one teller of how a change ended (the rule is change_outcome.h's): the screen's text for
// each outcome, in a box.
#include "foundation/change_outcome.h"

class QWidget;

// Says the outcome of the exchange answer on parent with the screen's texts and gives it back.
// An unknown outcome says what came (UnknownText): no answer, or the answer that told nothing.
ChangeOutcome TellOutcome(QWidget* parent, ChangeOutcome outcome, const ChangeTexts& texts, const HttpReply& answer);
