/*
 * Builds the screen for choosing which events members are notified of and over which channel, and
 * moves those choices between the widgets and the service's record. The key of a switch ties the
 * steps together: the constructor files the check box in chk under it, Load_설정 checks the box from
 * the reply by it, and Save_설정 collects the states by it into one body. m_read keeps the wordings
 * of the last accepted reply and is consulted before a save. A failed read keeps the save button
 * off until a later one succeeds.
 */
#include "grades/ui/frm_notify_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/typed_boxes.h"
#include "grades/notify_rules.h"
#include "foundation/ui/settings_saves.h"
#include "foundation/ui/settings_tabs.h"

namespace {
const QString kScreen = QStringLiteral("frm회원_알림톡설정");
const QColor kLabelText(80, 80, 80);

// A QButtonGroup is exclusive by default, so checking one of the two buttons clears the other. The
// owner becomes the group's parent and deletes it.
QButtonGroup* Pair(QWidget* owner, QRadioButton* a, QRadioButton* b) {
    auto* g = new QButtonGroup(owner);
    g->addButton(a);
    g->addButton(b);
    return g;
}
}  // namespace

frm회원_알림톡설정::frm회원_알림톡설정(QWidget* parent) : ScreenBase(kScreen, parent) {
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        settings_tabs::SetUpTabWindow(*this, settings_tabs::k알림톡설정);
        AddLabel(QStringLiteral("아래 기능별로 카톡 또는 문자를 발송할 수 있습니다."), 25, 65, 420, 20, 11.25, kLabelText,
                 Qt::AlignLeft | Qt::AlignVCenter);
        AddLabel(QStringLiteral("( 앱으로 주문한 고객은 자동으로 앱 푸쉬로 전달 됩니다 )"), 30, 85, 420, 20, 11.25, kLabelText,
                 Qt::AlignLeft | Qt::AlignVCenter);
        AddCmd(4, QStringLiteral("설정 저장"), 377, 64, 130, 32)->SetFontSize(14.25);

        // Tops and heights are absolute, so a change of height means moving the groups below: this
        // one ends at 119 + 117 = 236 and the next starts at 240.
        QFrame* point = Group(119, 117, QStringLiteral("포인트"), -1);
        QFrame* reserve = Group(240, 87, QStringLiteral("예  약"), -1);
        // The caption stands at 17 instead of being centred because the two channel buttons share
        // its panel, at 50 and 75.
        QFrame* takeout = Group(331, 117, QStringLiteral("포  장"), 17);
        QFrame* waiting = Group(451, 87, QStringLiteral("웨이팅"), -1);
        QFrame* delivery = Group(542, 87, QStringLiteral("배  달"), -1);
        // x and y count from the corner of the group, not of the screen. A box is 108 wide, so
        // PC_6 at 336 ends at 444, inside the group's 492; the smallest x, 110, clears the caption
        // panel, which ends at 89.
        const struct {
            const char *key, *caption;
            QFrame* group;
            int x, y;
        } switches[] = {
            {"PC_1", "포인트 적립", point, 110, 15},      {"PC_2", "포인트 사용", point, 223, 15},
            {"PC_3", "포인트 증정", point, 110, 47},      {"PC_4", "포인트 구매", point, 223, 47},
            {"PC_5", "포인트 선물", point, 110, 79},      {"PC_6", "쿠폰 사용", point, 336, 80},
            {"PC_7", "쿠폰 증정", point, 223, 80},        {"ZC_1", "주문거절", reserve, 228, 10},
            {"ZC_2", "접수완료", reserve, 115, 10},       {"ZC_3", "예약수정", reserve, 228, 42},
            {"ZC_4", "예약취소", reserve, 115, 42},       {"TC_1", "완료", takeout, 115, 79},
            {"TC_2", "접수완료", takeout, 115, 15},       {"TC_3", "준비완료", takeout, 228, 15},
            {"TC_4", "픽업완료", takeout, 115, 47},       {"TC_5", "주문거절", takeout, 228, 47},
            {"TC_6", "접수취소", takeout, 341, 47},       {"TC_7", "주문수정", takeout, 228, 79},
            {"WC_1", "접수", waiting, 115, 10},           {"WC_2", "고객호출", waiting, 341, 10},
            {"WC_3", "접수취소", waiting, 115, 42},       {"WC_4", "안내", waiting, 228, 10},
            {"DC_1", "접수", delivery, 341, 15},          {"DC_2", "접수완료", delivery, 115, 15},
            {"DC_3", "배송출발", delivery, 228, 15},      {"DC_4", "배송완료", delivery, 115, 47},
            {"DC_5", "주문거절/취소", delivery, 228, 47},
        };
        for (const auto& sw : switches) {
            const QString key = QString::fromLatin1(sw.key);
            QCheckBox* c = AddCheckBox(QString::fromUtf8(sw.caption), sw.x, sw.y, 108, 27, 11.25, sw.group);
            c->setObjectName(key);
            c->setStyleSheet(key == QStringLiteral("DC_1") ? QStringLiteral("background: rgb(192, 192, 192);")
                                                           : QStringLiteral("background: white;"));
            // Loading and saving look the box up by this record key; the caption is for display
            // only.
            chk.insert(key, c);
        }
        // Never shown; loaded and saved all the same so their stored values pass through.
        chk[QStringLiteral("ZC_1")]->hide();
        chk[QStringLiteral("DC_1")]->hide();

        // Found by the object name that Group gives the caption panel, so the two names must stay
        // the same.
        QWidget* channel = takeout->findChild<QWidget*>(QStringLiteral("caption"));
        opt문자 = AddOption(QStringLiteral("문자"), 5, 50, 77, 22, 11.25, channel);
        opt카카오톡 = AddOption(QStringLiteral("카카오톡"), 5, 75, 77, 22, 11.25, channel);
        for (QRadioButton* o : {opt문자, opt카카오톡})
            o->setStyleSheet(QStringLiteral("color: rgb(64, 64, 64); background: rgb(212, 255, 212);"));
        Pair(this, opt문자, opt카카오톡);

        const char* titles[3] = {"예약 문구 설정", "포장 문구 설정", "배달 문구 설정"};
        const char* names[3] = {"fr예약문구", "fr포장문구", "fr배달문구"};
        // Index i stands for the same wording in titles, names, the widget arrays and the record,
        // so their orders must agree. The panels get the tops 119, 289 and 459 and are hidden, yet
        // Load_설정 fills them and Save_설정 reads them.
        for (int i = 0; i < 3; ++i) {
            QFrame* f = AddFramePanel(520, 119 + 170 * i, 480, 160);
            f->setObjectName(QString::fromUtf8(names[i]));
            AddLabel(QString::fromUtf8(titles[i]), 5, 2, 200, 22, 11.25, kLabelText, Qt::AlignLeft | Qt::AlignVCenter, f);
            auto* box = new QPlainTextEdit(f);
            // The three boxes share this name, by which OnEnterKey recognises a wording box.
            box->setObjectName(QStringLiteral("txt문자문구"));
            box->setGeometry(5, 26, 470, 96);
            box->setFont(ScreenFont(9.75));
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            txt문자문구[i] = box;
            AddLabel(QStringLiteral("위  치"), 5, 128, 60, 25, 11.25, kLabelText, Qt::AlignCenter, f);
            opt내용상단[i] = AddOption(QStringLiteral("내용 상단"), 75, 128, 110, 25, 11.25, f);
            opt내용하단[i] = AddOption(QStringLiteral("내용 하단"), 190, 128, 110, 25, 11.25, f);
            Pair(f, opt내용상단[i], opt내용하단[i]);
            fr문구[i] = f;
            f->hide();
        }

        picShadow();
        ReleaseAllFacesOnMouseUp();
        Func_ReadSkin();
    });
}

// Returns the outer frame, on which the caller places its controls. A negative captionY centres
// the caption over the whole caption panel; otherwise it is a 22 high line at that height. The
// panel is 5 shorter than the group: 117 gives 112, from 2 to 114.
QFrame* frm회원_알림톡설정::Group(int top, int height, const QString& caption, int captionY) {
    QFrame* g = AddFramePanel(15, top, 492, height);
    QFrame* c = AddFramePanel(2, 2, 87, height - 5, QColor(0xEE, 0xF0, 0xF4), QColor(0xD7, 0xDB, 0xE3), g);
    c->setObjectName(QStringLiteral("caption"));
    if (captionY < 0)
        AddLabel(caption, 0, 0, 87, height - 5, 11.25, kLabelText, Qt::AlignCenter, c);
    else
        AddLabel(caption, 0, captionY, 87, 22, 11.25, kLabelText, Qt::AlignCenter, c);
    return g;
}

bool frm회원_알림톡설정::Func_ReadSkin() {
    return SkinTrap([&] { ReadSkinCommon(); });
}

void frm회원_알림톡설정::OnFirstActivate() {
    if (!Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
}

// Telling the user about a failed read is left to the callers. When the reply is refused, the
// widgets and m_read stay as they were and only the save button changes.
bool frm회원_알림톡설정::Load_설정() {
    bool read = false;
    Trap(kScreen, QStringLiteral("Load_설정"), [&] {
        const HttpReply reply = WithWait([&] { return PostLogged(QStringLiteral("Load_설정"), notify::kLoadPath, RequestBody()); });
        // Without a read the save would write over the shop's record.
        if (!reply.ok() || !notify::ReadSucceeded(reply.text)) return;
        read = true;
        const notify::NotificationSettings n = notify::ReadNotificationSettings(reply.text);
        std::array<QString, 3> asRead;
        // A wording the reply lacks counts as empty here, while its box is left untouched further
        // down.
        for (int i = 0; i < 3; ++i) asRead[i] = n.texts[i].value_or(QString());
        // Emptied only once the reply was accepted, so texts of two reads never mix and a refused
        // reply loses nothing.
        m_read.Clear();
        // From here to the end of the lambda this name means the list, not the outer flag, which
        // is already set.
        const QList<QPair<QString, QString>> read = notify::WordingTexts(asRead);
        m_read.Read(read);
        for (int i = 0; i < 3; ++i) WatchBox(m_read, txt문자문구[i], read[i].first);
        for (int i = 0; i < 3; ++i) {
            if (n.texts[i]) SetBoxText(txt문자문구[i], *n.texts[i]);
            (n.top[i] ? opt내용상단[i] : opt내용하단[i])->setChecked(true);
        }
        // A key that n.on does not hold yields false, so its switch is unchecked.
        for (auto it = chk.cbegin(); it != chk.cend(); ++it) it.value()->setChecked(n.on.value(it.key()));
        (n.on.value(notify::kTok) ? opt카카오톡 : opt문자)->setChecked(true);
    });
    // Stands outside the trap so that it runs after success and failure alike: a good read lifts
    // the block an earlier failed one had set.
    settings_saves::KeepSaveOff(CMD(4), !read);
    return read;
}

bool frm회원_알림톡설정::Save_설정() {
    // Keeps this value when a text is refused or the question is answered with No, so the method
    // then returns false.
    ChangeOutcome o = ChangeOutcome::NotReached;
    Trap(kScreen, QStringLiteral("Save_설정"), [&] {
        std::array<QString, 3> texts;
        for (int i = 0; i < 3; ++i) texts[i] = BoxText(txt문자문구[i]);
        // The program's own refusals come before the question.
        QString refusal = notify::WordingRefusal(texts);
        // Asked only when the first check passed, so one refusal is shown at a time. Both m_read
        // and this check get their texts through WordingTexts, which keeps the pairs comparable.
        if (refusal.isEmpty()) refusal = m_read.Refusal(notify::WordingTexts(texts));
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("포인트 설정을 저장하시겠습니까?"), this)) return;
        QMap<QString, bool> on;
        for (auto it = chk.cbegin(); it != chk.cend(); ++it) on.insert(it.key(), it.value()->isChecked());
        // One flag stores the channel: SMS checked gives false, otherwise true, matching how
        // Load_설정 picks the button.
        on.insert(notify::kTok, !opt문자->isChecked());
        std::array<bool, 3> top{};
        for (int i = 0; i < 3; ++i) top[i] = opt내용상단[i]->isChecked();
        const RequestBody body = notify::SaveBody(notify::SwitchRecord(on), notify::WordingRecord(texts, top));
        const HttpReply r = WithWait([&] { return PostLogged(QStringLiteral("Save_설정"), notify::kSavePath, body); });
        o = settings_saves::TellSaveOutcome(this, r, QStringLiteral("성공"),
                                            QStringLiteral("저장 실패, 잠시 후 다시 이용해주세요!"),
                                            settings_saves::kLookAtTheSettings);
    });
    // For some outcomes the record is read again, so that the screen shows what the service holds.
    // A failure of that read is told here but does not alter the result returned for the save.
    if (settings_saves::ReadAgainAfter(o) && !Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
    return o == ChangeOutcome::Done;
}

// The reread inside Save_설정 may have blocked the button while its own command was running;
// enabling it afterwards regardless would undo that.
bool frm회원_알림톡설정::EnableAfterCommand(int i) { return !settings_saves::SaveKeptOff(CMD(i)); }

// Tab numbers are tested first, so kLastTab has to stay below 4 for the save to be reached.
void frm회원_알림톡설정::RunCommand(int i) {
    if (i <= settings_tabs::kLastTab)
        settings_tabs::SwitchTab(settings_tabs::k알림톡설정, i);
    else if (i == 4)
        Save_설정();
}

bool frm회원_알림톡설정::OnEnterKey(QWidget* focus) {
    // In a wording box Enter makes a line break, as typed.
    auto* box = qobject_cast<QPlainTextEdit*>(focus);
    // A null focus fails the cast as well and ends here, leaving Enter to the caller.
    if (!box || box->objectName() != QStringLiteral("txt문자문구")) return false;
    // The cursor is a copy but edits the same document; selected text is replaced by the break.
    box->textCursor().insertText(QStringLiteral("\n"));
    return true;
}
