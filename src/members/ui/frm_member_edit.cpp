/*
 * Shows one member's values in a frameless dialog and sends the changed values back. The opener
 * puts the member number into the hidden label pht before showing the dialog; the first activation
 * then calls Load_회원, which fills the controls and records the received texts in m_read. The save
 * button leads through RunCommand to 회원_수정, which checks the input against m_read, asks for
 * confirmation and posts it. The dialog closes itself when the save succeeded or its outcome is
 * unknown.
 */
#include "members/ui/frm_member_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_log.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/ui/window_effects.h"
#include "foundation/member_record.h"
#include "members/ui/register_common.h"
#include "platform/ui/text_label.h"

using namespace member_forms;

namespace {
const QString kName = QStringLiteral("frmMvk회원수정");

QLabel* Value(QWidget* parent, int x, int y, int w, int h, const char* name) {
    auto* l = new TextLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(x, y, w, h);
    l->setFont(ScreenFont(12));
    return l;
}

// A missing tag leaves the box as it was; a tag that is present but not "Y" unticks it.
void Tick(QCheckBox* box, bool has, const QString& value) {
    if (has) box->setChecked(value == QStringLiteral("Y"));
}
}  // namespace

frmMvk회원수정::frmMvk회원수정() : ScreenBase(kName) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);  // not in the task bar
    setFixedSize(485, 710);

    QFrame* r = FieldRow(this, 40, 80, 405, 42, QStringLiteral("고 객 명"));
    txt고객명 = new QLineEdit(r);
    txt고객명->setObjectName(QStringLiteral("txt고객명"));
    txt고객명->setGeometry(105, 6, 291, 29);
    txt고객명->setFont(ScreenFont(12));
    r = FieldRow(this, 40, 130, 405, 42, QStringLiteral("성      별"));
    lbl성별 = Value(r, 110, 10, 120, 24, "lbl성별");
    Check6 = AddCheckBox(QStringLiteral("포인트선물가능"), 254, 7, 140, 27, 11.25, r);
    r = FieldRow(this, 40, 180, 405, 42, QStringLiteral("생년월일"));
    lbl생년월일 = Value(r, 110, 10, 240, 24, "lbl생년월일");
    r = FieldRow(this, 40, 230, 405, 42, QStringLiteral("전화번호"));
    lbl전화 = Value(r, 110, 10, 240, 24, "lbl전화");
    r = FieldRow(this, 40, 280, 405, 72, QStringLiteral("회원등급"));
    Combo1 = new QComboBox(r);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(105, 6, 233, 35);
    Combo1->setFont(ScreenFont(15.75));
    Check5 = AddCheckBox(QStringLiteral("등급유지"), 105, 42, 113, 27, 11.25, r);
    r = FieldRow(this, 40, 360, 405, 87, QStringLiteral("메      모"));
    Text8 = new QPlainTextEdit(r);
    Text8->setObjectName(QStringLiteral("Text8"));
    Text8->setGeometry(105, 6, 296, 73);
    Text8->setFont(ScreenFont(9.75));
    Text8->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text8->setTabChangesFocus(true);
    r = FieldRow(this, 40, 455, 405, 72, QStringLiteral("주문금지"));
    lbl노쇼 = Value(r, 110, 10, 240, 24, "lbl노쇼");
    Option1 = AddOption(QStringLiteral("적용"), 110, 40, 82, 30, 12, r);
    Option2 = AddOption(QStringLiteral("미적용"), 198, 40, 82, 30, 12, r);
    r = FieldRow(this, 40, 540, 405, 42, QString());
    Check1 = AddCheckBox(QStringLiteral("인스타"), 20, 7, 83, 27, 11.25, r);
    Check2 = AddCheckBox(QStringLiteral("페이스북"), 108, 7, 99, 27, 11.25, r);
    Check3 = AddCheckBox(QStringLiteral("블로그"), 212, 7, 83, 27, 11.25, r);
    Check4 = AddCheckBox(QStringLiteral("기타"), 300, 7, 74, 27, 11.25, r);
    // Index 0 is the number RunCommand tests for and the button Load_회원 disables when the member
    // could not be read.
    AddCmd(0, QStringLiteral("저 장"), 40, 620, 406, 55, 6);
    AddTerminateLabel(425, 0, 60, 55);

    // Never shown: it carries the member number from the opener to both requests.
    pht = new TextLabel(this);
    pht->setObjectName(QStringLiteral("pht"));
    pht->hide();
    // Never shown: it holds the grade numbers that belong to the names in Combo1, entry for entry.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    SetKeyPreview(true);

    Trap(kName, QStringLiteral("Form_Load"), [&] {
        // The size repeats the setFixedSize call above, since PlaceOnMain fixes the size again and
        // centres by it.
        PlaceOnMain(this, 485, 710, 10);
        FormRound(this, 11);
        Func_ReadSkin();
        txt고객명->clear();
    });
}

bool frmMvk회원수정::Func_ReadSkin() {
    return SkinTrap([&] {
        SetBackgroundPicture(QStringLiteral("F0012.gif"));
        ReadSkinCommon();
        for (int i : CmdIndexes()) CMD(i)->ShowFace(6);
    });
}

// Loading waits for the first activation because the opener sets pht after construction; in the
// constructor the member number would still be empty.
void frmMvk회원수정::OnFirstActivate() {
    ShowWait();
    Load_회원();
    HideWait();
    DoEvents();
    // For a temporary member Load_회원 has disabled the name box, so it cannot take the focus.
    if (txt고객명->isEnabled()) txt고객명->setFocus();
}

// Returns true once a usable reply was read. Lists and recorded texts are emptied first, so a
// repeated call would not add the grades twice.
bool frmMvk회원수정::Load_회원() {
    bool read = false;
    Trap(kName, QStringLiteral("Load_회원"), [&] {
        Combo1->clear();
        List1->clear();
        m_read.Clear();
        const HttpReply reply = PostLogged(QStringLiteral("Load_회원"), QStringLiteral("/program/SearchMember1Detail2.php"),
                                           RequestBody().add(QStringLiteral("numt"), pht->text()));
        const member_edit::EditView v = member_edit::ReadEditView(reply.text);
        // The name tag serves as proof that the reply really describes a member; a reply that
        // arrived without it is handled like a failure, with its own message.
        if (!reply.ok() || !v.hasNames) {
            // Without the member's values a save would write the empty form over them.
            CMD(0)->setEnabled(false);
            ShowMessage(reply.ok() ? QStringLiteral("회원 정보를 받지 못했습니다!\r\n잠시후 다시 시도해주세요.")
                                   : QStringLiteral("서버에 연결할 수 없습니다!"),
                        this);
            return;
        }
        read = true;
        // These records are the reference 회원_수정 checks the outgoing texts against, under the same
        // three labels, so a label must be spelled alike in both places.
        m_read.Read(QStringLiteral("고객명"), v.names);
        m_read.Read(QStringLiteral("메모"), v.memo);
        // A grade name that came unreadable may not be sent, whichever grade is picked.
        m_read.Read(QStringLiteral("회원등급"), v.gradeNames.join(QString()));
        WatchBox(m_read, txt고객명, QStringLiteral("고객명"));
        WatchBox(m_read, Text8, QStringLiteral("메모"));
        WatchBox(m_read, Combo1, QStringLiteral("회원등급"));
        // From here a value that cannot be read leaves its control as it was.
        Combo1->addItems(v.gradeNames);
        // Filled in the same order as Combo1, because 회원_수정 takes the grade number by Combo1's
        // index.
        List1->addItems(v.gradeNums);
        // Without a level tag nothing is selected, and the save then reports that no grade was
        // chosen.
        Combo1->setCurrentIndex(v.hasLevel ? member_edit::GradeIndex(v.gradeNames, v.level) : -1);
        // A stored grade the list does not hold is shown greyed; a save keeps it.
        Combo1->setPlaceholderText(v.hasLevel && Combo1->currentIndex() < 0 ? v.level : QString());
        Tick(Check5, v.hasLevelfrozen, v.levelfrozen);
        if (v.hasNames) txt고객명->setText(v.names);
        if (v.hasSex) lbl성별->setText(v.sex);
        if (v.hasBirthday) lbl생년월일->setText(v.birthday);
        if (v.hasMemo) Text8->setPlainText(v.memo);
        if (v.hasNoshow) lbl노쇼->setText(QStringLiteral("noshow 횟수 : ") + v.noshowcount + QStringLiteral("회"));
        // Any value other than "Y" selects 미적용; without the tag neither option is touched.
        if (v.hasDeny) (v.deny == QStringLiteral("Y") ? Option1 : Option2)->setChecked(true);
        Tick(Check1, v.hasSnsi, v.snsi);
        Tick(Check2, v.hasSnsf, v.snsf);
        Tick(Check3, v.hasSnsb, v.snsb);
        Tick(Check4, v.hasSnse, v.snse);
        Tick(Check6, v.hasPointcheck, v.pointcheck);
        // A temporary member: only the memo can be changed.
        if (txt고객명->text() == QStringLiteral("임시") && lbl성별->text() == QStringLiteral("임시")) {
            for (QWidget* w : std::initializer_list<QWidget*>{txt고객명, Check6, Combo1, Check5, Option1, Option2, Check1, Check2,
                                                              Check3, Check4})
                w->setEnabled(false);
        }
    });
    return read;
}

void frmMvk회원수정::RunCommand(int i) {
    // The dialog stays open when the save returns false, so the typed values are kept for another
    // try.
    if (i == 0 && 회원_수정()) Unload();
}

// Checks run from cheap to final: empty name, text rules, received texts, then the question to the
// user. Each failed check returns from the trapped block with closes still false, so nothing is
// sent.
bool frmMvk회원수정::회원_수정() {
    bool closes = false;
    Trap(kName, QStringLiteral("회원_수정"), [&] {
        if (txt고객명->text().isEmpty()) {
            ShowMessage(QStringLiteral("고객명은 빈칸 일 수 없습니다!"), this);
            return;
        }
        if (const QString refusal = MemberTextRefusal(txt고객명->text(), Text8->toPlainText()); !refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        // The grade is passed as empty text when none is selected, so a greyed stored grade is not
        // checked as if it had been picked.
        if (const QString refusal = m_read.Refusal(
                {{QStringLiteral("고객명"), txt고객명->text()},
                 {QStringLiteral("메모"), Text8->toPlainText()},
                 {QStringLiteral("회원등급"), Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString()}});
            !refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("회원을 수정하시겠습니까?"), this)) return;
        member_edit::EditInput in;
        in.memberNum = pht->text();
        in.name = txt고객명->text();
        in.levelname = Combo1->currentText();
        const int k = Combo1->currentIndex();
        // With no selection, or an index outside List1, the number stays empty instead of reading
        // a missing item.
        in.levelnum = k >= 0 && k < List1->count() ? List1->item(k)->text() : QString();
        // Tells SaveBody whether the two grade fields are a real choice or just empty.
        in.gradeChosen = k >= 0;
        in.levelFrozen = Check5->isChecked();
        in.memo = Text8->toPlainText();
        in.deny = Option1->isChecked();
        in.pointGift = Check6->isChecked();
        in.insta = Check1->isChecked();
        in.facebook = Check2->isChecked();
        in.blog = Check3->isChecked();
        in.other = Check4->isChecked();
        const QString body = member_edit::SaveBody(in);
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("회원_수정"), QStringLiteral("/program/MemberInfoEdit.php"), body); });
        // A refusal and a server that was not reached share this text, since the user can simply
        // save again in both cases.
        const QString failed = QStringLiteral("실패! 다시 시도해주세요.");
        const ChangeOutcome outcome = TellOutcome(this, OutcomeOf(reply, QStringLiteral("성공")),
                                                  {.done = QStringLiteral("수정 완료!"),
                                                   .whereToLook = QStringLiteral(
                                                       "회원 정보를 다시 열어 수정되었는지 확인해주세요."),
                                                   .refused = failed,
                                                   .notReached = failed},
                                                  reply);
        // An unknown outcome closes the dialog as well, because the member may already have been
        // changed; staying open would invite sending the same save twice.
        closes = outcome == ChangeOutcome::Done || outcome == ChangeOutcome::Unknown;
    });
    // Stands after the trapped block so that the wait display is also removed when that block
    // returned early.
    HideWait();
    return closes;
}
