/*
 * Shows the screen's text for an outcome in one box and returns the outcome unchanged, so a caller
 * can compare it in the same expression. Done with an empty text stays silent, while the other
 * outcomes have no such test.
 */
#include "foundation/ui/outcome_teller.h"

#include "foundation/ui/screen_base.h"

ChangeOutcome TellOutcome(QWidget* parent, ChangeOutcome outcome, const ChangeTexts& texts, const HttpReply& answer) {
    // Each box below of the kind the screen's texts ask for.
    const auto ShowMessage = [&texts](const QString& text, QWidget* p) {
        ShowMsgBox(texts.errorIcon ? MsgBoxKind::OkError : MsgBoxKind::Ok, text, p);
    };
    switch (outcome) {
    case ChangeOutcome::Done:
        if (!texts.done.isEmpty()) ShowMessage(texts.done, parent);
        break;
    case ChangeOutcome::Refused: ShowMessage(texts.refused, parent); break;
    case ChangeOutcome::NotReached: ShowMessage(texts.notReached, parent); break;
    case ChangeOutcome::Unknown: ShowMessage(UnknownText(answer, texts.whereToLook), parent); break;
    }
    return outcome;
}
