/*
 * Builds the tab's controls in code and moves their values between the screen and the shop's
 * service. The first activation runs Load_설정, which makes two requests: the settings record, then
 * the shop function record that holds the pop-up flag. Each request has its own read flag, and a
 * flag still down keeps its save button off: command 4 for the settings, command 5 for the pop-up.
 * Both saves turn the reply into a ChangeOutcome, which decides whether the tab is read again and
 * what the caller gets back. m_read links the two directions: the load records the received texts
 * there, and the settings save checks the typed ones against it.
 */
#include "shopsettings/ui/frm_tablet_settings.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextOption>

#include "foundation/ui/main_window_link.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/settings_saves.h"
#include "foundation/ui/settings_tabs.h"
#include "foundation/shop_function_settings.h"
#include "foundation/ui/typed_boxes.h"
#include "shopsettings/tablet_settings.h"

namespace {
const QString kScreen = QStringLiteral("frm회원_적립태블릿");
const QString kSaveFailed = QStringLiteral("저장 실패, 잠시 후 다시 이용해주세요!");
const QColor kLabelText(80, 80, 80);

// Only ever checks a button: the exclusive QButtonGroup around the pair clears the other one.
// Unchecking the current button directly would have no effect in such a group.
void Choose(QRadioButton* yes, QRadioButton* no, bool on) { (on ? yes : no)->setChecked(true); }
}  // namespace

// Only builds the controls; the requests wait for OnFirstActivate.
frm회원_적립태블릿::frm회원_적립태블릿(QWidget* parent) : ScreenBase(kScreen, parent) {
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        TakeMainWindowIcon(this);
        setGeometry(0, 0, gMdiClientWidth / gTwipsPerPixelX, gMdiClientHeight / gTwipsPerPixelY);
        SetKeyPreview(true);
        SetActivateErrorsReported(true);
        settings_tabs::AddTabButtons(*this, settings_tabs::k적립태블릿);

        QFrame* title = AddFramePanel(35, 54, 262, 32);
        AddLabel(QStringLiteral("적립 태블릿 설정"), 0, 0, 262, 32, 12, QColor(23, 67, 155), Qt::AlignCenter, title);
        AddCmd(4, QStringLiteral("설정 저장"), 305, 54, 192, 32)->SetFontSize(14.25);

        // The fill must be switched on for the palette's Window colour to show, since a label
        // paints no background of its own by default.
        auto plate = [&](QWidget* row, const QString& text, int x, int y, int w, int h, Qt::Alignment align) {
            QLabel* l = AddLabel(text, x, y, w, h, 11.25, kLabelText, align, row);
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, QColor(0xEE, 0xF0, 0xF4));
            l->setPalette(pal);
            l->setIndent(6);
            return l;
        };
        // The first option's width ends 4 px before the second one starts: with x1 = 131 and x2 =
        // 212 it is 77 wide. The two buttons are handed back through the pointers, and the group
        // belongs to the row, so it is destroyed with it.
        auto pair = [&](QWidget* row, int x1, int x2, const QString& a, const QString& b, QRadioButton** first,
                        QRadioButton** second) {
            *first = AddOption(a, x1, 9, x2 - x1 - 4, 29, 12, row);
            *second = AddOption(b, x2, 9, 110, 29, 12, row);
            for (QRadioButton* o : {*first, *second}) o->setStyleSheet(QStringLiteral("background: white;"));
            auto* g = new QButtonGroup(row);
            g->addButton(*first);
            g->addButton(*second);
        };
        // appRow picks the wide, left-aligned caption, which ends at 9 + 245 = 254; the short
        // centred one ends at 9 + 105 = 114. The options passed to pair must start to the right of
        // that, hence 286 in the app rows and 131 in the others.
        auto row = [&](int y, const QString& caption, bool appRow) {
            QFrame* f = AddFramePanel(35, y, 462, 47);
            plate(f, caption, 9, 9, appRow ? 245 : 105, 29, appRow ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            return f;
        };
        const QString use = QStringLiteral("사용"), notUse = QStringLiteral("사용 안함");
        pair(row(110, QStringLiteral("QR 코드"), false), 131, 212, use, notUse, &optQR_사용, &optQR_사용안함);
        QFrame* name = row(170, QStringLiteral("상      호"), false);
        txt상호 = AddTextBox(115, 9, 264, 29, 12, Qt::AlignCenter, name);
        txt상호->setObjectName(QStringLiteral("txt상호"));
        AddLabel(QStringLiteral("20자 이하"), 390, 9, 70, 29, 9.75, kLabelText, Qt::AlignCenter, name);
        pair(row(230, QStringLiteral("(앱) 메인버튼 화면 스킵"), true), 286, 347, use, notUse, &optSavingHideMain[0],
             &optSavingHideMain[1]);
        pair(row(285, QStringLiteral("(앱) 적립화면 QR이미지 보이기"), true), 286, 347, use, notUse, &optSavingShowQRimg[0],
             &optSavingShowQRimg[1]);
        pair(row(340, QStringLiteral("(앱) 폰번호 마스킹 처리"), true), 286, 347, use, notUse, &optSavingMaskingR[0],
             &optSavingMaskingR[1]);
        QFrame* popup = row(465, QStringLiteral("태블릿 팝업창"), false);
        pair(popup, 131, 212, use, notUse, &opt팝업창_사용, &opt팝업창_사용안함);
        // The position is the pop-up row's origin (35, 465) plus an offset of (363, 7), so it has
        // to move together with that row.
        AddCmd(5, QStringLiteral("저 장"), 35 + 363, 465 + 7, 92, 32)->SetFontSize(12);

        // Returns the text box and hands back the two options through the pointers. The caption
        // plate takes the left 4 to 109 px of the frame, so the box starts at 110.
        auto guidance = [&](int y, const QString& caption, QRadioButton** byDefault, QRadioButton** typed, const char* boxName) {
            QFrame* f = AddFramePanel(525, y, 462, 277);
            plate(f, caption, 4, 4, 105, 269, Qt::AlignCenter);
            *byDefault = AddOption(QStringLiteral("기본값 사용"), 131, 4, 115, 29, 12, f);
            *typed = AddOption(QStringLiteral("입력값 사용"), 252, 4, 115, 29, 12, f);
            for (QRadioButton* o : {*byDefault, *typed}) o->setStyleSheet(QStringLiteral("background: white;"));
            auto* g = new QButtonGroup(f);
            g->addButton(*byDefault);
            g->addButton(*typed);
            auto* box = new QPlainTextEdit(f);
            box->setObjectName(QString::fromUtf8(boxName));
            box->setGeometry(110, 35, 349, 239);
            box->setFont(ScreenFont(12));
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // defaultTextOption returns a copy, so it has to be set back after the change. As the
            // document's default, the centring also holds for text put in later.
            QTextOption centred = box->document()->defaultTextOption();
            centred.setAlignment(Qt::AlignHCenter);
            box->document()->setDefaultTextOption(centred);
            return box;
        };
        txt적립안내 = guidance(55, QStringLiteral("적립 안내"), &opt적립안내_기본값, &opt적립안내_입력값, "txt적립안내");
        txt조회안내 = guidance(340, QStringLiteral("조회 안내"), &opt조회안내_기본값, &opt조회안내_입력값, "txt조회안내");

        picShadow();
        ReleaseAllFacesOnMouseUp();
        Func_ReadSkin();
    });
}

bool frm회원_적립태블릿::Func_ReadSkin() {
    return SkinTrap([&] { ReadSkinCommon(); });
}

void frm회원_적립태블릿::OnFirstActivate() {
    if (!Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
}

// Both flags go down first, so a read that stops halfway leaves the matching save off. A return
// inside the lambda leaves only the lambda; the button states below it are still set.
bool frm회원_적립태블릿::Load_설정() {
    mSettingsRead = false;
    mPopupRead = false;
    Trap(kScreen, QStringLiteral("Load_설정"), [&] {
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_설정(1)"), tablet_settings::kLoadPath, RequestBody()); });
        const TabletSettings t = ReadTabletSettings(reply.page());
        // Without a read the save would write defaults over the shop's settings.
        if (!t.success) return;
        // Raised before the second request: if only the pop-up flag fails to arrive, the settings
        // can still be saved and just command 5 stays off.
        mSettingsRead = true;
        // Only an exact "Y" picks the first option; any other value picks the second. The choices
        // below compare in the same way.
        Choose(optQR_사용, optQR_사용안함, t.qrsetting == QStringLiteral("Y"));
        txt상호->setText(t.ShopName());
        // Emptied first, so that no text recorded by an earlier load is left beside the new ones.
        m_read.Clear();
        m_read.Read(QStringLiteral("상호"), t.ShopName());
        // The two guidance texts are optional in the reply. One that is absent is not recorded
        // here and not put in its box below, which then keeps what it held.
        if (t.savingoptiontext) m_read.Read(QStringLiteral("적립 안내"), *t.savingoptiontext);
        if (t.searchtoptiontext) m_read.Read(QStringLiteral("조회 안내"), *t.searchtoptiontext);
        WatchBox(m_read, txt상호, QStringLiteral("상호"));
        WatchBox(m_read, txt적립안내, QStringLiteral("적립 안내"));
        WatchBox(m_read, txt조회안내, QStringLiteral("조회 안내"));
        // "Y" stands for the default text here, so any other value selects the typed text.
        Choose(opt적립안내_기본값, opt적립안내_입력값, t.savingtoption == QStringLiteral("Y"));
        Choose(opt조회안내_기본값, opt조회안내_입력값, t.searchtoption == QStringLiteral("Y"));
        if (t.savingoptiontext) SetBoxText(txt적립안내, *t.savingoptiontext);
        if (t.searchtoptiontext) SetBoxText(txt조회안내, *t.searchtoptiontext);
        Choose(optSavingHideMain[0], optSavingHideMain[1], t.SavingHideMain == QStringLiteral("Y"));
        Choose(optSavingShowQRimg[0], optSavingShowQRimg[1], t.SavingShowQRimg == QStringLiteral("Y"));
        // "Y" means no masking: "사용 안함".
        Choose(optSavingMaskingR[1], optSavingMaskingR[0], t.SavingNoMasking == QStringLiteral("Y"));

        const HttpReply fn = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_설정(2)"), shop_functions::kLoadPath, RequestBody()); });
        const ShopFunctionSettings s = ReadShopFunctionSettings(fn.page());
        // The pop-up options stay as they were, and the function returns false although the
        // settings above are already on the screen.
        if (!s.present) return;
        mPopupRead = true;
        Choose(opt팝업창_사용, opt팝업창_사용안함, IsYes(s.tabletsavingpopupYN));
    });
    settings_saves::KeepSaveOff(CMD(4), !mSettingsRead);
    settings_saves::KeepSaveOff(CMD(5), !mPopupRead);
    return mSettingsRead && mPopupRead;
}

// Collects the input, refuses unsuitable texts, asks, and only then posts. A refusal or a "no"
// leaves the outcome at NotReached, so the result is false and nothing was sent.
bool frm회원_적립태블릿::Save_설정() {
    ChangeOutcome o = ChangeOutcome::NotReached;
    Trap(kScreen, QStringLiteral("Save_설정"), [&] {
        TabletInput in;
        in.qr = optQR_사용->isChecked();
        in.shopName = txt상호->text();
        in.savingDefault = opt적립안내_기본값->isChecked();
        in.savingText = BoxText(txt적립안내);
        in.searchDefault = opt조회안내_기본값->isChecked();
        in.searchText = BoxText(txt조회안내);
        in.hideMain = optSavingHideMain[0]->isChecked();
        in.showQrImage = optSavingShowQRimg[0]->isChecked();
        // The input holds the positive sense while the reply's SavingNoMasking holds the reverse:
        // a "Y" there checks index 1 at load, so an unchanged screen gives masking = false here.
        in.masking = optSavingMaskingR[0]->isChecked();
        const ReplyMarks tags{tablet_settings::RecordTags()};
        // The chain stops at the first refused text, so the later ones are not looked at until
        // that one is corrected. Both guidance texts are checked even while their default option
        // is chosen.
        if (settings_saves::RefuseRecordMarks(this, QStringLiteral("상호"), in.shopName, tags) ||
            settings_saves::RefuseRecordMarks(this, QStringLiteral("적립 안내"), in.savingText, tags) ||
            settings_saves::RefuseRecordMarks(this, QStringLiteral("조회 안내"), in.searchText, tags))
            return;
        // The names must be the ones Load_설정 used for m_read, because they pair each typed text
        // with the one received.
        if (settings_saves::RefuseUndecoded(this, m_read,
                                            {{QStringLiteral("상호"), in.shopName},
                                             {QStringLiteral("적립 안내"), in.savingText},
                                             {QStringLiteral("조회 안내"), in.searchText}}))
            return;
        // The program's own refusals come first: the question is asked of a save that can go.
        if (!AskYesNo(QStringLiteral("설정을 저장하시겠습니까?"), this)) return;
        const HttpReply r = WithWait(
            [&] { return PostLogged(QStringLiteral("Save_설정"), tablet_settings::kSavePath, tablet_settings::SaveBody(in)); });
        o = settings_saves::TellSaveOutcome(this, r, QStringLiteral("성공"), kSaveFailed, settings_saves::kLookAtTheSettings);
    });
    // Reading again replaces the whole tab with the service's values and sets both save buttons
    // anew.
    if (settings_saves::ReadAgainAfter(o) && !Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
    return o == ChangeOutcome::Done;
}

// Sends the one flag without a question or text checks. A reload afterwards covers the settings
// record too, so unsaved entries in the other rows are replaced.
bool frm회원_적립태블릿::Save_팝업창_저장() {
    ChangeOutcome o = ChangeOutcome::NotReached;
    Trap(kScreen, QStringLiteral("Save_팝업창_저장"), [&] {
        const HttpReply r = WithWait([&] {
            return PostLogged(QStringLiteral("Save_팝업창_저장"), tablet_settings::kPopupSavePath,
                              tablet_settings::PopupSaveBody(opt팝업창_사용->isChecked()));
        });
        o = settings_saves::TellSaveOutcome(this, r, QStringLiteral("성공"), kSaveFailed, settings_saves::kLookAtTheSettings);
    });
    if (settings_saves::ReadAgainAfter(o) && !Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
    return o == ChangeOutcome::Done;
}

bool frm회원_적립태블릿::EnableAfterCommand(int i) { return !settings_saves::SaveKeptOff(CMD(i)); }

// Indexes up to kLastTab are the tab buttons; the two saves added in the constructor must
// therefore keep numbers above it.
void frm회원_적립태블릿::RunCommand(int i) {
    if (i <= settings_tabs::kLastTab)
        settings_tabs::SwitchTab(settings_tabs::k적립태블릿, i);
    else if (i == 4)
        Save_설정();
    else if (i == 5)
        Save_팝업창_저장();
}

// Returns true when the key was dealt with here. Any focus other than the two guidance boxes,
// including none, gives false. Typing "abc" and Enter three times gives one line break, then two,
// and at the third both are removed, leaving "abc" and moving the focus on.
bool frm회원_적립태블릿::OnEnterKey(QWidget* focus) {
    auto* box = qobject_cast<QPlainTextEdit*>(focus);
    if (box != txt적립안내 && box != txt조회안내) return false;
    const QString text = box->toPlainText();
    if (!text.endsWith(QStringLiteral("\n\n"))) {
        box->textCursor().insertText(QStringLiteral("\n"));
        return true;
    }
    // A third Enter after two empty lines: the two go, and the focus moves on.
    QTextCursor c = box->textCursor();
    // Works on a copy of the cursor and selects the last two characters from the end of the text,
    // wherever the caret stands. Removing them this way keeps the box's undo history, which
    // setting the whole text would clear.
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, 2);
    c.removeSelectedText();
    MoveToNextField();
    DoEvents();
    return true;
}
