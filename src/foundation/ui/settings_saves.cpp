/*
 * Builds the settings screens' save checks and messages on shared helpers. The two Refuse
 * functions are for use before sending: true means the user has been told and the save must stop.
 * TellSaveOutcome comes after the reply and returns the outcome it told, from which ReadAgainAfter
 * decides on a reload. No state is kept between calls.
 */
#include "foundation/ui/settings_saves.h"

#include <functional>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"
#include "platform/ui/cmd_panel.h"

namespace settings_saves {
const QString kReadFailed = QStringLiteral("설정을 불러오지 못했습니다.\r\n잠시후 다시 시도해주세요.");
const QString kNotReadRefusal = QStringLiteral(
    "설정을 불러오지 못해 저장할 수 없습니다.\r\n화면을 다시 열어 설정을 불러온 뒤 저장해주세요.");
const QString kLookAtTheSettings = QStringLiteral("다시 불러온 설정에서 저장되었는지 확인한 뒤 다시 시도해주세요.");

void KeepSaveOff(CmdPanel* save, bool off) { KeepCommandOff(save, off, kNotReadRefusal); }

bool SaveKeptOff(const CmdPanel* save) { return CommandKeptOff(save); }

bool RefuseRecordMarks(QWidget* parent, const QString& what, const QString& text, const ReplyMarks& marks) {
    // What counts is whether a mark was found, so the optional is tested, not its text.
    const std::optional<QString> mark = RecordMarkIn(text, marks);
    if (mark) ShowMessage(RecordMarkRefusal(what, *mark), parent);
    return mark.has_value();
}

bool RefuseUndecoded(QWidget* parent, const ReadBackTexts& read, const QList<QPair<QString, QString>>& now) {
    const QString refusal = read.Refusal(now);
    if (!refusal.isEmpty()) ShowMessage(refusal, parent);
    return !refusal.isEmpty();
}

ChangeOutcome TellSaveOutcome(QWidget* parent, const HttpReply& r, const CallSigns& call, const QString& failureText,
                              const QString& whereToLook) {
    // The empty first text keeps a finished save silent; failureText stands twice because refused
    // and never reached read the same to the user.
    return TellOutcome(parent, OutcomeOf(r, call), {QString(), whereToLook, failureText, failureText}, r);
}

ChangeOutcome TellSaveOutcome(QWidget* parent, const HttpReply& r, const QString& successWord, const QString& failureText,
                              const QString& whereToLook) {
    return TellSaveOutcome(parent, r, CallSigns{.word = successWord}, failureText, whereToLook);
}
}  // namespace settings_saves
