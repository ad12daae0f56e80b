/*
 * Edits or deletes one member grade in a modal dialog, or edits the nine rates of the associate.
 * The opener fills the public fields before showing it; an empty m_NumT then selects the
 * associate's path both when loading and when saving. For a real grade the load fetches the boxes'
 * contents and the threshold bounds, and the save checks against those bounds before it sends.
 * mClose is set only when a reply reads as done, so after other outcomes the dialog stays open
 * with its message.
 */
#include "grades/ui/frm_grade_edit.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/service_wait.h"
#include "foundation/lib_log.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/main_window_link.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/ui/window_effects.h"
#include "foundation/ui/settings_saves.h"

using namespace grades;

namespace {
const QString kName = QStringLiteral("frm회원_등급수정");
const QString kAsk = QStringLiteral("회원등급을 수정하시겠습니까?");
const QString kLookAtTheList = QStringLiteral("창을 닫으면 등급 목록을 다시 불러옵니다. 목록에서 확인한 뒤 다시 시도해주세요.");
const QString kNotReadDelete = QStringLiteral(
    "등급을 불러오지 못해 삭제할 수 없습니다.\r\n창을 다시 열어 등급을 불러온 뒤 삭제해주세요.");
}  // namespace

// Index 0 is delete and index 1 is save; Action branches on the same numbers.
frm회원_등급수정::frm회원_등급수정() : GradeDialogFrame(kName, QStringLiteral("회원 등급 수정")) {
    AddCmd(0, QStringLiteral("삭 제"), 25, 335, 287, 44);
    AddCmd(1, QStringLiteral("수 정"), 320, 335, 287, 44);
    WireButton(0);
    WireButton(1);
    Form_Load();
}

// The boxes are emptied before the load because the load fills only those whose value the reply
// holds.
void frm회원_등급수정::OpeningWork() {
    TryStep([&] { ClearBoxes(); });
    TryStep([&] { Load_회원등급(); });
    DoEvents();
    TryStep([&] { txt회원등급->setFocus(); });
}

bool frm회원_등급수정::Load_회원등급() {
    return Trap(kName, QStringLiteral("Load_회원등급"), [&] {
        // Level number 1 stands for both the base grade and 준회원, so both get no delete and a
        // read-only threshold. The base grade starts with 0 in that box, while the associate's
        // branch below clears it again.
        const bool base = m_LevelNumT == QStringLiteral("1");
        CMD(0)->setEnabled(!base);
        txt등급적용기준->setReadOnly(base);
        if (base) txt등급적용기준->setText(QStringLiteral("0"));
        // The associate needs no exchange here, since its rates come from the opener. The
        // threshold bounds stay unset on this path, and Save_회원등급_준회원 uses neither of them.
        if (m_NumT.isEmpty()) {
            txt회원등급->setText(QStringLiteral("준회원"));
            ShowRates(m_AssociateRates);
            txt등급적용기준->clear();
            // Rates never read would be saved as the empty boxes' zeros over the associate's.
            settings_saves::KeepSaveOff(CMD(1), !m_AssociateRead);
            return;
        }
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_회원등급"), kDetailPath, DetailBody(m_LevelNumT, m_NumT)); });
        if (!reply.ok()) {
            // Empty boxes saved would wipe the grade, and a grade not read is not deleted:
            // nothing changes from this opening.
            settings_saves::KeepSaveOff(CMD(1), true);
            // The base grade's delete button is already disabled above, so only other grades need
            // it kept off here with a reason.
            if (!base) KeepCommandOff(CMD(0), true, kNotReadDelete);
            ShowMessage(kExchangeFailed, this);
            return;
        }
        const GradeDetail d = ReadGradeDetail(reply.text);
        // Texts of an earlier load are dropped first. Reading, watching the box and the check in
        // Save_회원등급 share the key 회원등급, so it must be changed in all three places at once.
        m_read.Clear();
        if (d.levelname) {
            txt회원등급->setText(*d.levelname);
            m_read.Read(QStringLiteral("회원등급"), *d.levelname);
            WatchBox(m_read, txt회원등급, QStringLiteral("회원등급"));
        }
        for (int k = 0; k < 9; ++k)
            if (d.rates[k]) RateBox(k)->setText(*d.rates[k]);
        if (d.point) txt등급적용기준->setText(*d.point);
        // The bounds are exclusive, so a lower bound of 0 would refuse the base grade's own
        // threshold of 0. With -1 it passes, as 0 lies above -1.
        if (base)
            m_FirstT = QStringLiteral("-1");
        else if (d.first)
            m_FirstT = *d.first;
        if (d.last) m_LastT = *d.last;
    });
}

void frm회원_등급수정::Action(int i) {
    if (i == 0)
        Delete_회원등급();
    else if (i == 1)
        m_NumT.isEmpty() ? Save_회원등급_준회원() : Save_회원등급();
}

// Checks run from the name through the question to the rates and the threshold, and the first one
// that fails returns before anything is sent.
bool frm회원_등급수정::Save_회원등급() {
    return Trap(kName, QStringLiteral("Save_회원등급"), [&] {
        const QString name = txt회원등급->text();
        // The name's own checks come before the question.
        if (const auto mark = NameMark(name)) {
            ShowMessage(RecordMarkRefusal(QStringLiteral("회원등급"), *mark), this);
            return;
        }
        if (settings_saves::RefuseUndecoded(this, m_read, {{QStringLiteral("회원등급"), name}})) return;
        if (!AskYesNo(kAsk, this)) return;
        const std::optional<Rates> rates = CheckedRates();
        if (!rates) return;
        const TypedNumber threshold = ReadThreshold(txt등급적용기준->text());
        if (!threshold.ok()) {
            ShowMessage(threshold.refusal, this);
            return;
        }
        const QString point = QString::number(*threshold.value);
        // The parsed number, turned back into text, is what gets checked and sent, not the raw
        // box. With bounds 100 and 500, a threshold of 100 or 500 is refused and 101 passes.
        if (!ThresholdInRange(point, m_FirstT, m_LastT)) {
            ShowMessage(RangeMessage(m_FirstT, m_LastT), this);
            return;
        }
        RequestBody body = WithWait([&] { return EditBody(name, *rates, point, m_LevelNumT, m_NumT); });
        const HttpReply reply = PostLogged(QStringLiteral("Save_회원등급"), kEditPath, body);
        const EditOutcome o = reply.ok() ? ReadEditOutcome(reply.text) : EditOutcome::Nothing;
        if (o == EditOutcome::Nothing) {
            // No marker: a refusal, or an answer that tells nothing. Saving the same change again
            // changes nothing: the dialog stays for another try either way.
            TellOutcome(this, OutcomeOf(reply, EditSigns()), {QString(), kLookAtTheList, kExchangeFailed, kExchangeFailed}, reply);
            return;
        }
        switch (o) {
        case EditOutcome::Saved: mClose = true; break;
        // The service judged by other bounds than the ones held here, so its bounds replace them
        // and the next try is checked against the new pair. A reply that lacks one raises an error
        // instead of showing a range.
        case EditOutcome::OutOfRange: {
            QString first, last;
            if (!GetTagValue(reply.text, QStringLiteral("first"), first))
                Raise(5, kName, QStringLiteral("limit확인 without first"));
            m_FirstT = first;
            if (!GetTagValue(reply.text, QStringLiteral("last"), last)) Raise(5, kName, QStringLiteral("limit확인 without last"));
            m_LastT = last;
            ShowMessage(RangeMessage(m_FirstT, m_LastT), this);
            break;
        }
        case EditOutcome::Duplicate: ShowMessage(kDuplicateName, this); break;
        // Nothing has already returned above; the case only completes the switch.
        case EditOutcome::Nothing: break;
        }
    });
}

// Sends the rates alone: the name and threshold boxes are not read on this path.
bool frm회원_등급수정::Save_회원등급_준회원() {
    return Trap(kName, QStringLiteral("Save_회원등급_준회원"), [&] {
        if (!AskYesNo(kAsk, this)) return;
        const std::optional<Rates> rates = CheckedRates();
        if (!rates) return;
        const std::optional<QString> text = AssociateRateText(*rates);
        if (!text) {
            ShowMessage(QStringLiteral("적립률을 확인해주세요."), this);
            return;
        }
        RequestBody body = WithWait([&] { return AssociateEditBody(*text); });
        const HttpReply reply = PostLogged(QStringLiteral("Save_회원등급_준회원"), kAssociateEditPath, body);
        // Any other text of the service ("적립률 범위 초과", "적립률 저장 오류") is shown as it
        // wrote it; an empty answer or an HTML page tells nothing. The save sets all nine rates,
        // so a second one changes nothing more: it stays offered after every outcome.
        const ChangeOutcome o = TellOutcome(this, AssociateSaveOutcome(reply),
                                            {QString(), kLookAtTheList, reply.ok() ? ShownReplyText(reply.text) : kExchangeFailed,
                                             kExchangeFailed},
                                            reply);
        if (o == ChangeOutcome::Done) mClose = true;
    });
}

bool frm회원_등급수정::Delete_회원등급() {
    return Trap(kName, QStringLiteral("Delete_회원등급"), [&] {
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Delete_회원등급"), kDeletePath, DeleteBody(m_LevelNumT, m_NumT)); });
        // A failed exchange is folded into Failed so that one branch handles it together with a
        // reply read as failed. OutcomeOf then looks at the reply itself to choose what is told.
        const DeleteOutcome o = reply.ok() ? ReadDeleteOutcome(reply.text) : DeleteOutcome::Failed;
        if (o == DeleteOutcome::Failed) {
            const QString failed = DeleteMessage(o);
            TellOutcome(this, OutcomeOf(reply, DeleteSigns()), {QString(), kLookAtTheList, failed, failed}, reply);
            return;
        }
        if (o == DeleteOutcome::Deleted)
            mClose = true;
        else
            ShowMessage(DeleteMessage(o), this);
    });
}
