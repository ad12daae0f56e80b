// frm메뉴설정's commands: the dispatcher of the fourteen buttons, the three dialogs, the saves and
// the pictures.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPainter>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/picture_box.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_log.h"
#include "foundation/ui/long_run.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_picture.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/window_effects.h"
#include "menu/ui/frm_menu_category.h"
#include "menu/ui/frm_menu_options.h"
#include "menu/ui/frm_menu_order.h"
#include "menu/ui/frm_menu_settings.h"
#include "menu/ui/lib_menu_add.h"
#include "foundation/menu_pictures.h"
#include "menu/ui/menu_saving.h"
#include "platform/own_file.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/main_window_link.h"

namespace {
// Stands as the source in this file's LogError and Raise calls, so the error lines of the free
// helpers below carry the same name as those of the methods.
const QString kScreen = QStringLiteral("frm메뉴설정");
const QString kLog = QStringLiteral("_WinHttp_3");
const QString kNotChosen = QStringLiteral("메뉴가 선택되지 않았습니다!");
const QString kLookAtPictures = QStringLiteral("'서버 이미지 모두 불러오기'로 메뉴 이미지를 확인한 뒤 다시 시도해주세요.");

// The error line of a procedure that cannot go on with a number that names no file.
void RefuseNumber(const QString& proc, const QString& number) {
    // Only the log hears of it: no message is shown and nothing is raised, so each caller has to
    // leave its own path after the call.
    LogError(kScreen, proc, QStringLiteral("Bad file name or number: ") + number, 52);
}
}  // namespace

// ---- the dispatcher ----------------------------------------------------------------------------

bool frm메뉴설정::ReadCategories() {
    const bool read = Read_대분류_전체();
    // The flag only ever goes from false to true. A later failed read still returns false to its
    // caller, but it does not lock the saves again, because a list from an earlier read exists.
    m_categoriesRead = m_categoriesRead || read;
    return read;
}

bool frm메뉴설정::ReadMenus() {
    const bool read = Read_메뉴(QStringLiteral("전체"));
    m_menusRead = m_menusRead || read;
    return read;
}

bool frm메뉴설정::CatalogueReadOrSay() {
    if (m_categoriesRead && m_menusRead) return true;
    ShowMessage(QStringLiteral("메뉴 목록을 읽지 못했습니다!\r\n화면을 다시 열어 목록을 읽은 뒤 이용해주세요."), this);
    return false;
}

// Maps a button index to its action. The guards differ by what an action needs: a stored number
// (AN) for modify and delete, a number or at least a typed name for the option dialog and the
// picture buttons.
void frm메뉴설정::RunCommand(int i) {
    const bool noItem = AN->text().isEmpty();
    // A new dish has no number yet but may have a name. With AN empty and a name typed, noItem is
    // true and nothing is false: command 4 opens the option dialog, while 7 and 8 answer with
    // kNotChosen.
    const bool nothing = noItem && 상품명->text().isEmpty();
    // Everything but the paging, the category dialog and the bulk download acts on the lists read.
    if ((i == 4 || (i >= 5 && i <= 10) || i == 12 || i == 13) && !CatalogueReadOrSay()) return;
    switch (i) {
    case 0:
        // Choosing button 0 afterwards makes the chosen category one of those now on the buttons,
        // instead of one left over from the page before.
        ShowMenuTitle(+1);
        ssrMenuTitle_Click(0);
        break;
    case 1:
    case 2: MenuDISP(sspMenuTitle->property("Caption").toString(), i == 1 ? -1 : +1); break;
    case 3: OpenCategoryDialog(); break;
    case 4:
        if (nothing)
            ShowMessage(kNotChosen, this);
        else
            OpenOptionDialog();
        break;
    case 5: OpenOrderDialog(); break;
    case 6: Save_메뉴등록(); break;
    case 7:
    case 8:
        if (noItem)
            ShowMessage(kNotChosen, this);
        else if (i == 7)
            Save_메뉴수정();
        else
            Save_메뉴삭제();
        break;
    case 9:
    case 10:
    case 12:
        if (nothing) {
            ShowMessage(kNotChosen, this);
        } else if (i == 9) {
            이미지_불러오기();
        } else if (i == 10) {
            // This path picks no file: it sends the "_s" thumbnail expected in the picture folder,
            // announced under the plain name. For dish 12 the file 12_s.png goes out as 12.png.
            const QString n = AN->text();
            if (!IsMenuFileNumber(n))
                RefuseNumber(QStringLiteral("UploadImage"), n);
            else
                UploadImage(MenuImageFile(n + QStringLiteral("_s.png")), n + QStringLiteral(".png"));
        } else {
            이미지_삭제();
        }
        break;
    case 11: 서버이미지_불러오기(); break;
    case 13: 대분류프린터_설정(); break;
    default: break;
    }
}

// Counterpart of the SetReDraw(false) in OpenOptionDialog, which does not switch drawing on again
// itself. Anything else that switches it off during a command relies on this too.
void frm메뉴설정::AfterCommand(int) { SPR0->SetReDraw(true); }

// For the three picture buttons the state is worked out afresh and handed back, so the general
// answer of true cannot turn on a button that the cache says must be off. Asking for any one of
// them sets all three.
bool frm메뉴설정::EnableAfterCommand(int i) {
    if (i != 9 && i != 10 && i != 12) return true;
    // The picture buttons follow the shown item's cache, whatever the command did.
    SetPictureButtons();
    return CMD(i)->isEnabled();
}

// Only the plain file decides, not the "_s" thumbnail. For dish 12 with 12.png on disk, 9 and 10
// go off and 12 goes on; without it the other way round. A number that fails IsMenuFileNumber
// counts as not cached, so 9 and 10 stay on and their handlers refuse it.
void frm메뉴설정::SetPictureButtons() {
    const QString n = AN->text();
    const bool shown = !n.isEmpty();
    const bool cached = IsMenuFileNumber(n) && FileExists(MenuImageFile(n + QStringLiteral(".png")));
    CMD(9)->setEnabled(shown && !cached);
    CMD(10)->setEnabled(shown && !cached);
    CMD(12)->setEnabled(shown && cached);
}

// The label is emptied first, so the picture of the dish before cannot remain when neither file
// exists. LoadPngToImage can raise and nothing is caught here; the caller needs a handler for
// RaisedError.
void frm메뉴설정::ShowCachedPicture() {
    img이미지->clear();
    const QString n = AN->text();
    const QString own = MenuImageFile(n + QStringLiteral(".png"));
    const QString noImage = MenuImageFile(QStringLiteral("NoImage.gif"));
    if (IsMenuFileNumber(n) && FileExists(own))
        LoadPngToImage(own, img이미지);
    else if (FileExists(noImage))
        LoadPngToImage(noImage, img이미지);
}

// The index has to be worked out before the call, as the callers do with ChosenCategoryButton. The
// result of the read is not looked at: the category is chosen again even when the service gave no
// new list. The focus is set last, after DoEvents has handled the waiting events.
void frm메뉴설정::ReloadAndChoose(int index) {
    WithWait([&] { return ReadMenus(); });
    ssrMenuTitle_Click(index);
    DoEvents();
    상품명->setFocus();
}

// ---- the dialogs -------------------------------------------------------------------------------

namespace {
// Runs one dialog of the given type modally. The dialog lives only inside the inner lambda and is
// gone when this returns, so a result must leave through pointers or references that setUp hands
// over. setUp runs before the dialog is shown.
template <class Dialog, class SetUp>
void OpenOverShadow(ScreenBase& opener, SetUp setUp) {
    ShowDimmedModal(opener.picShadow(), [&] {
        Dialog dlg;
        dlg.m_FirstActivated = true;
        setUp(dlg);
        RunModalScreen(&dlg);
    });
}
}  // namespace

// RunCommand lets this command through without the catalogue check, so its two reads are also a
// way to raise m_categoriesRead and m_menusRead after a failed start. Both lists are read however
// the dialog was closed, and the buttons are filled after that, from the new lists.
void frm메뉴설정::OpenCategoryDialog() {
    OpenOverShadow<frm메뉴설정_대분류>(*this, [](frm메뉴설정_대분류&) {});
    ReadCategories();
    WithWait([&] { return ReadMenus(); });
    ShowMenuTitle(0);
    ssrMenuTitle_Click(0);
    // Refilling would lose the selection, so the current name is passed along. A name that the
    // dialog removed or changed is no longer found, and the first entry is chosen instead.
    FillCategoryBox(대분류->currentText());
    DoEvents();
    상품명->setFocus();
}

void frm메뉴설정::OpenOptionDialog() {
    // A dialog left another way than its two buttons must not save the dish again.
    m_Ret_옵션메뉴_kind = 0;
    // Written by the dialog through m_EditedTarget. It is a local variable, which is sound only
    // because the modal call below returns before this method does.
    bool edited = false;
    OpenOverShadow<frm메뉴설정_옵션메뉴>(*this, [this, &edited](frm메뉴설정_옵션메뉴& d) {
        QString* mine[5] = {&m_OptionMenu0, &m_OptionMenu1, &m_OptionMenu2, &m_OptionMenu3, &m_OptionMenu4};
        QString* theirs[5] = {&d.m_OptionMenu0, &d.m_OptionMenu1, &d.m_OptionMenu2, &d.m_OptionMenu3, &d.m_OptionMenu4};
        // The dialog starts from copies of the five groups but gets pointers to this screen's own
        // strings as targets. What it writes there is in m_OptionMenu0 to m_OptionMenu4 when it
        // closes, with no copying back here. Both arrays must keep the same slot order.
        for (int s = 0; s < 5; ++s) {
            *theirs[s] = *mine[s];
            d.m_OptionTargets[s] = mine[s];
        }
        d.m_RetTarget = &m_Ret_옵션메뉴_kind;
        d.m_EditedTarget = &edited;
    });
    // Groups the user edited there are the user's, whatever came with the dish.
    if (edited) m_read.Edited(QStringLiteral("옵션메뉴"));
    // Drawing stays off beyond the end of this method; AfterCommand turns it on. The rows have to
    // be emptied here because ShowOptionSummary appends, and a second visit would otherwise list
    // the groups twice.
    SPR0->SetReDraw(false);
    SPR0->SetMaxRows(0);
    // A group text that cannot be taken apart raises. It is logged here and the method goes on, so
    // a save asked for in the dialog is still carried out below.
    try {
        ShowOptionSummary(OptionMenus());
    } catch (const RaisedError& e) {
        LogError(kScreen, QStringLiteral("CMD_Click"), e.description, int(e.number));
    }
    // A kind of 1 means the dialog asks for the dish to be saved. An enabled button 6 makes it a
    // new dish, otherwise it is a change. Going through CMD_Click instead of calling the save
    // directly keeps the checks of RunCommand in force.
    if (m_Ret_옵션메뉴_kind == 1) CMD_Click(CMD(6)->isEnabled() ? 6 : 7);
}

void frm메뉴설정::OpenOrderDialog() {
    const QString chosen = sspMenuTitle->property("Caption").toString();
    if (chosen.isEmpty()) {
        ShowMessage(QStringLiteral("분류가 선택되지 않았습니다!"), this);
        return;
    }
    // The first menu button stands for the whole list: no caption there is taken as a category
    // without dishes, which has nothing to reorder.
    if (sspMenu[0]->property("Caption").toString().isEmpty()) {
        ShowMessage(QStringLiteral("메뉴가 없습니다!"), this);
        return;
    }
    // Noted before the dialog opens, while the buttons still show the state the user left. The
    // reload follows on any way out of the dialog, so the buttons show the order the service
    // holds.
    const int noted = ChosenCategoryButton();
    OpenOverShadow<frm메뉴설정_순서변경>(*this, [&](frm메뉴설정_순서변경& d) { d.m_분류 = chosen; });
    ReloadAndChoose(noted);
}

// ---- saves -------------------------------------------------------------------------------------

MenuEditorValues frm메뉴설정::EditorValues() {
    // An index of -1 would otherwise go into hour1, minute1, hour2 or minute2 below. A list
    // without entries cannot be helped this way and still gives -1.
    for (QComboBox* c : {매진시[0], 매진시[1], 매진분[0], 매진분[1]})
        if (c->currentIndex() < 0 && c->count() > 0) c->setCurrentIndex(0);
    MenuEditorValues v;
    v.number = AN->text();
    v.perPortion = 인분단품[0]->isChecked();
    v.title = 상품명->text();
    v.price = 가격->text();
    v.category = 대분류->currentText();
    // The groups come from the m_OptionMenu members and not from the SPR0 grid, which only shows a
    // summary of them.
    v.groups = OptionMenus();
    v.discount = 할인적용->isChecked();
    v.saving = 적립적용->isChecked();
    v.hallCheck = 고객요청->isChecked();
    v.taxFree = 면세->isChecked();
    v.badge = 배지설정->currentIndex();
    v.minCount = 최소갯수->text();
    v.maxUse = 최대수량사용->isChecked();
    v.maxCount = 최대수량->text();
    v.info1 = 메뉴구성->text();
    v.info2 = 메뉴설명Text();
    v.takeout = 포장주문->isChecked();
    v.reservation = 예약주문->isChecked();
    v.waiting = 웨이팅주문->isChecked();
    v.delivery = 배달주문->isChecked();
    v.qr = QR주문->isChecked();
    v.soldOut = 매진사용->isChecked();
    v.soldTakeout = 포장매진->isChecked();
    v.soldReservation = 예약매진->isChecked();
    v.soldWaiting = 웨이팅매진->isChecked();
    v.soldDelivery = 배달매진->isChecked();
    v.soldQR = QR매진->isChecked();
    v.date1 = 매진일[0]->date();
    v.date2 = 매진일[1]->date();
    // Hours and minutes travel as list positions, not as the text shown, just like the badge
    // above. Reordering the entries of these boxes would change the meaning of what is saved.
    v.hour1 = 매진시[0]->currentIndex();
    v.minute1 = 매진분[0]->currentIndex();
    v.hour2 = 매진시[1]->currentIndex();
    v.minute2 = 매진분[1]->currentIndex();
    for (int i = 0; i < 3; ++i) v.printers[i] = 프린터[i]->currentText();
    return v;
}

// Both saves share this path, but the order of the checks differs. A change runs the refusals,
// then the question, then the empty-name check; a new dish has the name checked first, then the
// refusals, and no question. A new dish with no name and a printer called "a;b" therefore hears
// about the name first.
bool frm메뉴설정::SaveMenu(bool modify) {
    const QString proc = modify ? QStringLiteral("Save_메뉴수정") : QStringLiteral("Save_메뉴등록");
    try {
        // One snapshot serves the checks and the request, so what is sent is what was checked,
        // even if a field changes while the question is open.
        const MenuEditorValues v = EditorValues();
        // What the program refuses on its own comes before the question; the empty name, as
        // ever, after it.
        const auto refused = [&] {
            // Returns true when the save must stop, after the message has been shown. The first
            // hit ends it, so the user sees one reason at a time: printers, then texts, then
            // numbers.
            if (!PrintersAcceptable(v.printers)) {
                ShowMessage(QStringLiteral("프린터 이름에 ';'는 쓸 수 없습니다."), this);
                return true;
            }
            // The texts read from the service are compared only when the editor's own check has no
            // complaint. The first word of the message also picks the field that gets the focus,
            // so rewording a refusal can send the focus to 상품명 instead.
            QString refusal = MenuTextRefusal(v);
            if (refusal.isEmpty()) refusal = m_read.Refusal(MenuTexts(v));
            if (!refusal.isEmpty()) {
                ShowMessage(refusal, this);
                (refusal.startsWith(QStringLiteral("메뉴구성"))   ? static_cast<QWidget*>(메뉴구성)
                 : refusal.startsWith(QStringLiteral("메뉴설명")) ? static_cast<QWidget*>(메뉴설명)
                                                                  : static_cast<QWidget*>(상품명))
                    ->setFocus();
                return true;
            }
            // The same tie between wording and focus holds here: a message that starts with
            // neither 최대수량 nor 최소갯수 puts the focus in 가격.
            if (const QString numbers = MenuNumbersRefusal(v); !numbers.isEmpty()) {
                ShowMessage(numbers, this);
                (numbers.startsWith(QStringLiteral("최대수량"))   ? 최대수량
                 : numbers.startsWith(QStringLiteral("최소갯수")) ? 최소갯수
                                                                  : 가격)
                    ->setFocus();
                return true;
            }
            return false;
        };
        if (modify && (refused() || !AskYesNo(QStringLiteral("메뉴를 수정하시겠습니까?"), this))) return false;
        if (상품명->text().isEmpty()) {
            ShowMessage(QStringLiteral("상품명이 빈 란입니다!"), this);
            return false;
        }
        if (!modify && refused()) return false;
        const RequestBody body = MenuSaveBody(v, modify);
        const HttpReply r = WithWait([&] {
            return PostLogged(proc, modify ? QStringLiteral("/Admin/menuaddedit.php") : QStringLiteral("/Admin/menuadd.php"),
                              body, kLog);
        });
        const QString failed = modify ? QStringLiteral("수정에 실패했습니다!") : QStringLiteral("등록에 실패했습니다!");
        const QString look = modify ? QStringLiteral("메뉴 목록에서 확인한 뒤 다시 시도해주세요.") : MenuAddWhereToLook(v.category);
        const ChangeOutcome o = TellOutcome(this, OutcomeOf(r, QStringLiteral("성공")), {QString(), look, failed, failed}, r);
        // A dish that may be stored or changed: the list is read again and the editor starts
        // over, so a press again cannot add it twice, nor a later save bring the old values back.
        if (o == ChangeOutcome::Done || o == ChangeOutcome::Unknown) ReloadAndChoose(ChosenCategoryButton());
        // An unknown outcome reloads the list like a success, yet it is reported as false. Only a
        // confirmed save returns true.
        return o == ChangeOutcome::Done;
    } catch (const RaisedError& e) {
        LogError(kScreen, proc, e.description, int(e.number));
    }
    return false;
}

void frm메뉴설정::Save_메뉴등록() { SaveMenu(false); }
void frm메뉴설정::Save_메뉴수정() { SaveMenu(true); }

// The request carries nothing but the number in AN, which RunCommand has checked to be present.
// The name is only looked at to refuse an emptied editor, and that happens after the question.
void frm메뉴설정::Save_메뉴삭제() {
    try {
        if (!AskYesNo(QStringLiteral("메뉴를 삭제하시겠습니까?"), this)) return;
        if (상품명->text().isEmpty()) {
            ShowMessage(QStringLiteral("상품명이 빈 란입니다!"), this);
            return;
        }
        const RequestBody body = MenuDeleteBody(AN->text());
        const HttpReply r = WithWait(
            [&] { return PostLogged(QStringLiteral("Save_메뉴삭제"), QStringLiteral("/Admin/menuadddelete.php"), body, kLog); });
        const QString failed = QStringLiteral("삭제에 실패했습니다!");
        const ChangeOutcome o = TellOutcome(this, OutcomeOf(r, QStringLiteral("성공")),
                                            {QString(), QStringLiteral("메뉴 목록을 확인해주세요."), failed, failed}, r);
        // The dish may be gone: the list as the service holds it now.
        if (o == ChangeOutcome::Done || o == ChangeOutcome::Unknown) ReloadAndChoose(ChosenCategoryButton());
    } catch (const RaisedError& e) {
        LogError(kScreen, QStringLiteral("Save_메뉴삭제"), e.description, int(e.number));
    }
}

// ---- pictures ----------------------------------------------------------------------------------

namespace {
// Sends one question and reads the answer as a marker in the text. A false result has two
// meanings, told apart by failed: the service answered without "있음", or the exchange itself went
// wrong. Callers that do not care may pass null.
bool ExistCheck(ScreenBase& screen, const QString& proc, const QString& path, const RequestBody& body, bool* failed) {
    // Cleared at the start so that a flag reused over many calls, as in the bulk download, speaks
    // only of the latest one.
    if (failed) *failed = false;
    try {
        const HttpReply r = screen.WithWait([&] { return PostLogged(proc, path, body, kLog); });
        // No answer is no "없음".
        if (!r.ok()) {
            if (failed) *failed = true;
            return false;
        }
        return HasMarker(r.text, QStringLiteral("있음"));
    } catch (const RaisedError& e) {
        LogError(kScreen, proc, e.description, int(e.number));
    }
    return false;
}
}  // namespace

bool frm메뉴설정::LogoExistCheck(qint32 shopNumber, bool* failed) {
    RequestBody body;
    body.add(QStringLiteral("logonum"), shopNumber);
    return ExistCheck(*this, QStringLiteral("LogoExistCheck"), QStringLiteral("/logoexistCheck.php"), body, failed);
}

bool frm메뉴설정::MenuExistCheck(qint32 menuNumber, bool* failed) {
    // The service answers this one without a login.
    RequestBody body = RequestBody::WithoutLogin();
    body.add(QStringLiteral("menunum"), menuNumber);
    return ExistCheck(*this, QStringLiteral("MenuExistCheck"), QStringLiteral("/menuexistCheck.php"), body, failed);
}

bool frm메뉴설정::LoadURLMenuImage(const QString& url, bool logo) {
    // The logo has one fixed file name, so a new download takes the place of the old one; a dish
    // picture gets its name from the address.
    const QString target = MenuImageFile(logo ? QStringLiteral("logo.png") : PictureCacheName(url));
    QString error;
    // A download may wait up to its time-out: the picture (and a run's "n / N") shows meanwhile.
    if (WithWait([&] { return DownloadMenuPicture(url, target, &error); })) return true;
    LogError(kScreen, QStringLiteral("LoadURLMenuImage"), error + QStringLiteral(" ") + url);
    return false;
}

void frm메뉴설정::서버이미지_불러오기() {
    // Catches everything a step throws, so trouble with one dish does not end the run for those
    // after it. Stopping early goes through the failed flag or run.Next() instead.
    auto step = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
        }
    };
    // A copy: the table may be loaded anew while the checks let events run.
    const MenuTable rows = gMenuTable;
    // The logo, then two requests a dish: it shows how far it is, and the logout stops it
    // between two of them.
    LongRun run(*this, nullptr, int(rows.size()) + 1);
    // A check that got no answer ends the run: the service is not there for the rest either.
    bool failed = false;
    // Next() is called once for the logo and once for each row, which matches the total given
    // above: 30 dishes make 31 steps. A row skipped inside its step still counts.
    if (run.Next())
        step([&] {
            if (!LogoExistCheck(ToLongValue(gStoreNumber), &failed)) {
                if (!failed) LogWrite(QStringLiteral("서버에 로고 없음: ") + gStoreNumber);
                return;
            }
            // The shop number sits in the middle of the file name: shop 7 would ask for
            // logo7_1.png.
            const QString url = ServiceUrl(QStringLiteral("/logoimag/logo") + gStoreNumber + QStringLiteral("_1.png"));
            LogWrite((LoadURLMenuImage(url, true) ? QStringLiteral("서버에서 로고 다운로드 성공: ")
                                                  : QStringLiteral("서버에서 로고 다운로드 실패: ")) +
                     url);
        });
    for (const QStringList& row : rows) {
        // The failed flag is tested first, so no further step is counted once the service has
        // stopped answering.
        if (failed || !run.Next()) break;
        step([&] {
            const QString category = row.value(mcCategory);
            // Dishes of a category missing from gCategoryTable are passed over without a request
            // or a log line.
            bool listed = false;
            for (const QStringList& c : gCategoryTable) listed = listed || c.value(ccName) == category;
            if (!listed) return;
            LogWrite(category + QStringLiteral("→") + row.value(mcTitle));
            const QString number = row.value(mcNum);
            // The number names the cache file: digits only.
            if (!IsMenuFileNumber(number)) {
                RefuseNumber(QStringLiteral("서버이미지_불러오기"), number);
                return;
            }
            if (!MenuExistCheck(ToLongValue(number), &failed)) {
                if (!failed) LogWrite(QStringLiteral("서버에 이미지 없음: ") + number);
                return;
            }
            const QString url = ServiceUrl(QStringLiteral("/menuimag/") + number + QStringLiteral(".png"));
            LogWrite((LoadURLMenuImage(url, false) ? QStringLiteral("서버에서 이미지 다운로드 성공: ")
                                                   : QStringLiteral("서버에서 이미지 다운로드 실패: ")) +
                     url);
        });
    }
    // The picture goes before the word.
    HideWait();
    if (failed) ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
    if (run.WasStopped()) ShowMessage(QStringLiteral("이미지 불러오기를 중지했습니다."), this);
}

HttpReply frm메뉴설정::UploadImage(const QString& path, const QString& fileName) {
    HttpReply r;
    // Set before anything is read, so the early return below hands back a reply that counts as a
    // failed exchange and not as an empty success.
    r.transportFailed = true;
    QByteArray bytes;
    try {
        FileRead f = ReadWholeFile(path);
        // Raised inside its own try block so that an unreadable file takes the same road as other
        // errors: one log line and the prepared failure reply.
        if (!f.ok()) Raise(53, kScreen, QStringLiteral("File not found: ") + path);
        bytes = std::move(f.bytes);
    } catch (const RaisedError& e) {
        LogError(kScreen, QStringLiteral("UploadImage"), e.description, int(e.number));
        return r;
    }
    const QString url = ServiceUrl(QStringLiteral("/menuimag/index.php"));
    return WithWait([&] {
        LogRequestBefore(QStringLiteral("UploadImage"), url, QString(), kLog);
        // The leading colons call the free function that does the transfer. The bare name would
        // mean this method, which takes other arguments.
        HttpReply reply = ::UploadImage(url, fileName, bytes);
        LogRequestAfter(QStringLiteral("UploadImage"), reply.text, kLog);
        return reply;
    });
}

void frm메뉴설정::이미지_불러오기() {
    // Taken once and used for all file names and the upload. Events run while a request waits, so
    // AN may show another dish before the method ends.
    const QString number = AN->text();
    if (!IsMenuFileNumber(number)) {
        RefuseNumber(QStringLiteral("이미지_불러오기"), number);
        return;
    }
    // Raised only after the number check, because the return there would leave it set. Each path
    // from here on, a caught RaisedError included, must reach the reset at the end.
    m_EventPrevent = true;
    try {
        const QString chosen = AskOpenFileName(QStringLiteral("이미지파일 (*.png *.jpg)"), this);
        // A cancelled pick changes nothing and sends nothing.
        if (!chosen.isEmpty()) {
            // Loading has its own handler so that an unreadable picture is told to the user, while
            // errors of the later steps only go to the log.
            bool loaded = true;
            try {
                LoadPngToImage(chosen, img이미지);
            } catch (const RaisedError&) {
                loaded = false;
            }
            if (!loaded) {
                ShowMessage(PictureLoadFailure(QStringLiteral("이미지 파일을 불러올 수 없습니다."), chosen), this);
            } else {
                txt이미지->setProperty("Tag", chosen);
                // The picture is stretched over the full 400 by 267, whatever its proportions: an
                // 800 by 800 source comes out wider than high. The format has no transparency, so
                // the white fill shows through where the source is transparent.
                QImage thumb(400, 267, QImage::Format_RGB32);
                thumb.fill(Qt::white);
                {
                    // The surrounding block ends the painter before the image is converted and
                    // saved.
                    QPainter p(&thumb);
                    p.setRenderHint(QPainter::SmoothPixmapTransform);
                    p.drawPixmap(thumb.rect(), img이미지->pixmap());
                }
                picSave->setPixmap(QPixmap::fromImage(thumb));
                const QString small = MenuImageFile(number + QStringLiteral("_s.png"));
                ::picSave saver;
                saver.SavePicture(thumb, small, ::picSave::Png, 70);
                const HttpReply uploaded = UploadImage(small, number + QStringLiteral(".png"));
                const ChangeOutcome sent = TellOutcome(this, OutcomeWithoutSuccessWord(uploaded), {QString(), kLookAtPictures},
                                                       uploaded);
                if (sent == ChangeOutcome::Done) {
                    // The plain file marks the dish as having a picture, so it is written only
                    // after the service has taken the upload, and SetPictureButtons must come
                    // after it. For dish 12, 12_s.png is copied to 12.png, which switches the
                    // buttons to delete only.
                    const QString own = MenuImageFile(number + QStringLiteral(".png"));
                    CopyToOwnFile(small, own);
                } else {
                    // Only a taken picture is cached: the item shows what it showed.
                    ShowCachedPicture();
                }
                SetPictureButtons();
                WaitMs(200);
            }
        }
    } catch (const RaisedError& e) {
        LogError(kScreen, QStringLiteral("이미지_불러오기"), e.description, int(e.number));
    }
    m_EventPrevent = false;
}

void frm메뉴설정::이미지_삭제() {
    try {
        if (!AskYesNo(QStringLiteral("이미지를 삭제하시겠습니까?"), this)) return;
        const QString number = AN->text();
        if (!IsMenuFileNumber(number)) {
            RefuseNumber(QStringLiteral("이미지_삭제"), number);
            return;
        }
        RequestBody body;
        body.add(QStringLiteral("nums"), number);
        const HttpReply r = WithWait(
            [&] { return PostLogged(QStringLiteral("이미지_삭제"), QStringLiteral("/menuimag/deletefile.php"), body, kLog); });
        // The cache files go whatever the service answered; the outcome is told as it came.
        TellOutcome(this, OutcomeOf(r, MenuPictureDeleteSigns()), {QString(), kLookAtPictures}, r);
        // Another dish picked while the request waited keeps its picture.
        if (AN->text() == number) {
            txt이미지->clear();
            txt이미지->setProperty("Tag", QString());
            img이미지->clear();
        }
        // Uses the number the request was made for, not AN, so a dish chosen in the meantime keeps
        // its files. The buttons are set afterwards because they test whether the plain file
        // exists.
        for (const QString& name : {number + QStringLiteral("_s.png"), number + QStringLiteral(".png")})
            RemoveOwnFile(MenuImageFile(name));
        SetPictureButtons();
    } catch (const RaisedError& e) {
        LogError(kScreen, QStringLiteral("이미지_삭제"), e.description, int(e.number));
    }
}
