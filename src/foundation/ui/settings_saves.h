#pragma once
// What the member-settings tabs and the grade dialogs do around a save: how its exchange ended
// and what the user is told, and a save kept off while its pane, tab or dialog could not be
// read (it would write defaults over the shop's data).
#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/change_outcome.h"
#include "foundation/typed_input.h"

class CmdPanel;
class QWidget;

namespace settings_saves {
// A read that failed: "설정을 불러오지 못했습니다." and to try again later.
extern const QString kReadFailed;
// A save pressed while its read has not succeeded.
extern const QString kNotReadRefusal;

// Where to look after a save whose answer did not come, when the screen has read the settings
// again: "다시 불러온 설정에서 저장되었는지 확인한 뒤 다시 시도해주세요."
extern const QString kLookAtTheSettings;

// The save `save` is kept off (shown disabled) while `off`, and on again once a read succeeded;
// a press on it meanwhile says kNotReadRefusal (KeepCommandOff).
void KeepSaveOff(CmdPanel* save, bool off);
bool SaveKeptOff(const CmdPanel* save);

// Taken, or perhaps taken: a screen that shows the saved settings reads them again.
inline bool ReadAgainAfter(ChangeOutcome o) { return o == ChangeOutcome::Done || o == ChangeOutcome::Unknown; }

// A text to be stored in a record that holds one of the marks its reader cuts by: refused, with
// RecordMarkRefusal(what, mark) said. True when refused.
bool RefuseRecordMarks(QWidget* parent, const QString& what, const QString& text, const ReplyMarks& marks);
// A box that came undecoded and still is: refused with read.Refusal said. True when refused.
bool RefuseUndecoded(QWidget* parent, const ReadBackTexts& read, const QList<QPair<QString, QString>>& now);

// A save judged by its success word (empty where the endpoint's word is not known: done only on
// a yes) or by the call's signs, and told: nothing when done, `failureText` when refused or never
// reached, UnknownText(r, whereToLook) when it may have been taken.
ChangeOutcome TellSaveOutcome(QWidget* parent, const HttpReply& r, const CallSigns& call, const QString& failureText,
                              const QString& whereToLook);
ChangeOutcome TellSaveOutcome(QWidget* parent, const HttpReply& r, const QString& successWord, const QString& failureText,
                              const QString& whereToLook);
}  // namespace settings_saves
