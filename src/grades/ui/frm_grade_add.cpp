#include "grades/ui/frm_grade_add.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/service_wait.h"
#include "foundation/lib_log.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/main_window_link.h"
#include "foundation/ui/window_effects.h"
#include "foundation/ui/settings_saves.h"

using namespace grades;

namespace {
const QString kName = QStringLiteral("frm회원_등급추가");
const QString kLookAtTheList = QStringLiteral("등급 목록을 다시 불러옵니다. 새 등급이 추가되었는지 목록에서 확인해주세요.");
}  // namespace

frm회원_등급추가::frm회원_등급추가() : GradeDialogFrame(kName, QStringLiteral("회원 등급 추가")) {
    lbl등급적용기준 = AddLabel(QString(), 205, 10, 130, 19, 11.25, QColor(160, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                               frThreshold);
    lbl등급적용기준->setObjectName(QStringLiteral("lbl등급적용기준"));
    AddCmd(0, QStringLiteral("추 가"), 25, 335, 582, 44);
    WireButton(0);
    Form_Load();
    CMD(0)->setEnabled(false);
}

void frm회원_등급추가::OpeningWork() {
    TryStep([&] {
        ClearBoxes();
        lbl등급적용기준->clear();
    });
    TryStep([&] { Load_회원등급_설정(); });
    DoEvents();
    TryStep([&] { txt회원등급->setFocus(); });
}

bool frm회원_등급추가::Load_회원등급_설정() {
    return Trap(kName, QStringLiteral("Load_회원등급_설정"), [&] {
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_회원등급_설정"), kAddLoadPath, RequestBody()); });
        // A reply that did not come is no "no grade yet": its hint would offer a threshold below
        // the shop's grades.
        if (!reply.ok()) {
            settings_saves::KeepSaveOff(CMD(0), true);
            ShowMessage(kExchangeFailed, this);
            return;
        }
        TryStep([&] { GetTagValue(reply.text, QStringLiteral("point"), m_FirstT); });
        TryStep([&] { lbl등급적용기준->setText(AddHint(m_FirstT, false)); });
        CMD(0)->setEnabled(true);
    });
}

void frm회원_등급추가::Action(int i) {
    if (i == 0) Save_회원등급();
}

bool frm회원_등급추가::Save_회원등급() {
    return Trap(kName, QStringLiteral("Save_회원등급"), [&] {
        const QString name = txt회원등급->text();
        // A name that would cut the records it comes back in is refused before the question.
        if (const auto mark = NameMark(name)) {
            ShowMessage(RecordMarkRefusal(QStringLiteral("회원등급"), *mark), this);
            return;
        }
        if (!AskYesNo(QStringLiteral("회원등급을 생성 하시겠습니까?"), this)) return;
        if (QString(name).remove(QLatin1Char(' ')).isEmpty()) {
            ShowMessage(QStringLiteral("회원등급명은 빈칸이 될수없습니다."), this);
            return;
        }
        const std::optional<Rates> rates = CheckedRates();
        if (!rates) return;
        if (txt등급적용기준->text().isEmpty()) txt등급적용기준->setText(QString::number(NextThreshold(m_FirstT)));
        const TypedNumber threshold = ReadThreshold(txt등급적용기준->text());
        if (!threshold.ok()) {
            ShowMessage(threshold.refusal, this);
            return;
        }
        RequestBody body = WithWait([&] { return AddBody(name, *rates, QString::number(*threshold.value)); });
        const HttpReply reply = PostLogged(QStringLiteral("Save_회원등급"), kAddPath, body);
        const AddOutcome o = reply.ok() ? ReadAddOutcome(reply.text) : AddOutcome::Failed;
        if (o == AddOutcome::Failed) {
            // No marker of the dialog's: "실패" or a 4xx is a refusal; an empty answer, an error
            // page or a lost one may have made the grade, and nothing here may send it again.
            // The tab reads its list again once the dialog has closed.
            if (TellOutcome(this, OutcomeOf(reply, AddSigns()), {QString(), kLookAtTheList, AddMessage(o), kExchangeFailed},
                            reply) == ChangeOutcome::Unknown)
                mClose = true;
            return;
        }
        if (o == AddOutcome::Added) {
            mClose = true;
            return;
        }
        ShowMessage(AddMessage(o), this);
        if (o == AddOutcome::TooLow) {
            TryStep([&] { GetTagValue(reply.text, QStringLiteral("point"), m_FirstT); });
            TryStep([&] { lbl등급적용기준->setText(AddHint(m_FirstT, true)); });
        }
    });
}
