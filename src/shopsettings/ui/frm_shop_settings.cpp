/*
 * Runs the shop's basic-settings tab: it builds the controls, fills them from five service replies
 * and posts each group of settings on its own. The constructor builds and paints, then
 * OnFirstActivate calls the loads; Load_설정 also reads the referral record as its last step. The
 * loads leave mFunctionsRead, mPolicyRead, mButtonsRead and m_매장추천설정 behind, and saves of a part
 * that was not read are kept off or refused. Button presses arrive in RunCommand by index. Cleanup
 * stands after Trap, counting on it to return when a step inside raises.
 */
#include "shopsettings/ui/frm_shop_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/ui/main_window_link.h"
#include "foundation/ui/picture_box.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_picture.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "foundation/ui/window_effects.h"
#include "foundation/menu_pictures.h"
#include "platform/ui/click_label.h"
#include "platform/image_list.h"
#include "platform/own_file.h"
#include "platform/ui/spread_grid.h"
#include "shopsettings/admin_app.h"
#include "shopsettings/ui/frm_admin_app_approval.h"
#include "shopsettings/point_policy.h"
#include "shopsettings/referral_switch.h"
#include "foundation/ui/settings_saves.h"
#include "foundation/ui/settings_tabs.h"
#include "foundation/shop_function_settings.h"
#include "shopsettings/shop_logo.h"

namespace {
const QString kScreen = QStringLiteral("frm회원_기본설정");
const QString kSaveFailed = QStringLiteral("저장 실패, 잠시 후 다시 이용해주세요!");
// Filled by a call during static initialisation. C++ does not fix that order between source files,
// so RetryLaterText must not depend on a global that another file initialises at run time.
const QString kExchangeFailed = RetryLaterText();
const QString kLogoLook = QStringLiteral("앱에서 로고를 확인한 뒤 다시 시도해주세요.");
// The largest signed 32-bit integer, given as the upper bound to the rules for points and days.
constexpr qint64 kIntMax = 2147483647;

// The buttons kept off while the read of their part has not succeeded.
constexpr int kFunctionSaves[] = {9, 15, 16};
// These are AddCmd indexes. A new policy row needs its index here and in RunCommand, and a setting
// number that kPolicyKey yields and point_policy::RuleFor knows.
constexpr int kPolicySaves[] = {4, 5, 6, 7, 8, 17};
constexpr int kButtonsSave = 10;
const QColor kLabelText(80, 80, 80);
const QColor kTitleText(23, 67, 155);

// Point-policy save buttons and their setting numbers.
constexpr int kPolicyKey(int cmd) { return cmd == 17 ? 13 : cmd - 4; }

// A grey label plate at the left of a row.
QLabel* Plate(ScreenBase& s, QWidget* row, const QString& text, int x, int y, int w, int h, double points = 11.25) {
    QLabel* l = s.AddLabel(text, x, y, w, h, points, kLabelText, Qt::AlignCenter, row);
    l->setWordWrap(true);
    // A child label does not paint its Window colour by itself; without this the parent would show
    // through and the palette set below would have no effect.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, QColor(0xEE, 0xF0, 0xF4));
    l->setPalette(pal);
    return l;
}

QLabel* PaneTitle(ScreenBase& s, const QString& text, int x, int y, int w, int h) {
    QFrame* f = s.AddFramePanel(x, y, w, h);
    return s.AddLabel(text, 0, 0, w, h, 12, kTitleText, Qt::AlignCenter, f);
}

void WhiteBack(QWidget* w) { w->setStyleSheet(QStringLiteral("background: white;")); }

// A service row's switch: its picture stretched over it, drawn alike when it is disabled (the
// always-on rows show a plain ON).
class SwitchPicture : public ClickLabel {
public:
    using ClickLabel::ClickLabel;

protected:
    // The base class's painting is not called, so its look for disabled labels never applies.
    // Without a pixmap only the grey ground is seen.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(224, 224, 224));
        if (!pixmap().isNull()) p.drawPixmap(rect(), pixmap());
    }
};
}  // namespace

// ---- loading -----------------------------------------------------------------------------------

frm회원_기본설정::frm회원_기본설정(QWidget* parent) : ScreenBase(kScreen, parent) {
    // Holds off the two gift handlers while controls are created and set. It is cleared as the
    // last step, outside Trap, so an error during the build cannot leave them muted.
    m_EventPrevent = true;
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        SetActivateErrorsReported(true);
        TakeMainWindowIcon(this);
        // Twips divided by twips per pixel give pixels: with 15 to a pixel, 15330 twips become
        // 1022 pixels.
        const int w = gMdiClientWidth / gTwipsPerPixelX, h = gMdiClientHeight / gTwipsPerPixelY;
        setGeometry(0, 0, w, h);
        BuildLayout();
        Func_ReadSkin();
        // Only the switch is hidden. The name and order boxes of these rows stay in use, and
        // Save_앱표시 sends them like the others.
        for (int row : {1, 2, 3, 4, 8}) p기능상태[row]->hide();
        pic조견표->setGeometry(500, 90, 475, 472);
        pic조견표->hide();
        // The mask cuts off whatever lies outside it, so its size has to follow the 475 x 472
        // geometry set above.
        pic조견표->setMask(RoundedWindowRegion(475, 472, 18));
        업종선택->clear();
        // Index 17 is empty, and cells 20 to 24 get an empty caption below. ToggleBusinessType
        // ignores a blank caption, so pressing one of these cells changes nothing.
        const char* captions[20] = {"한식",  "양식",      "분식",      "중식",   "아시안푸드", "피자",      "치킨",
                                    "찜/탕", "족발/보쌈", "해물/회",   "고깃집", "도시락",     "죽",        "카페/디저트",
                                    "반찬",  "돈까스",    "참치/일식", "",       "프랜챠이즈", "패스트푸드"};
        for (int i = 0; i < 25; ++i) ssp업종[i]->SetCaption(i < 20 ? QString::fromUtf8(captions[i]) : QString());
        // One pixel larger than the grid on each side and lowered beneath it, so that its border
        // shows as the grid's frame. It must follow the grid's geometry, which BuildLayout has set
        // by now.
        BD0->setGeometry(SPR0->x() - 1, SPR0->y() - 1, SPR0->width() + 2, SPR0->height() + 2);
        BD0->lower();
    });
    // The rows get their keys before a reply is read. A button the reply leaves out is therefore
    // still sent under its own key by Save_앱표시.
    for (int k = 0; k < kServiceRows; ++k) m_앱표시[k].funtion = app_buttons::RowKey(k);
    m_EventPrevent = false;
}

frm회원_기본설정::~frm회원_기본설정() = default;

// Creates the controls at fixed pixel positions. The indexes given to AddCmd are those that
// RunCommand, EnableAfterCommand and the lists of kept-off saves work with, so an index changed
// here must change there too. The grid, the service rows and the picker have to exist before
// Func_ReadSkin paints them, which is why the constructor calls this first.
void frm회원_기본설정::BuildLayout() {
    setFont(ScreenFont(11.25));
    SetKeyPreview(true);
    // Enter moves on first, then pending events run (in the address box too: no new line).
    SetEnterSendsFirst(true);
    settings_tabs::AddTabButtons(*this, settings_tabs::k기본설정);

    // Shop information pane.
    PaneTitle(*this, QStringLiteral("매장정보 (*는 필수입력사항)"), 20, 48, 217, 30);
    AddCmd(11, QStringLiteral("저 장"), 242, 48, 95, 30);
    // Neighbouring rows overlap by one pixel: the first starts at 79 with height 32 and ends at
    // 111, while the next starts at 110.
    auto infoRow = [&](int top, int h, const QString& caption) {
        QFrame* f = AddFramePanel(20, top, 317, h);
        Plate(*this, f, caption, 2, 2, 77, h - 4);
        return f;
    };
    auto infoBox = [&](QFrame* row, int w, const char* name, bool hint) {
        QLineEdit* e = AddTextBox(80, 2, w, 27, 12, Qt::AlignLeft | Qt::AlignVCenter, row);
        e->setObjectName(QString::fromUtf8(name));
        if (hint) AddLabel(QStringLiteral("( - 없이 입력 )"), 220, 2, 95, 27, 9.75, kLabelText, Qt::AlignCenter, row);
        return e;
    };
    txt상호 = infoBox(infoRow(79, 32, QStringLiteral("*   상 호   ")), 236, "txt상호", false);
    txt사업자번호 = infoBox(infoRow(110, 32, QStringLiteral("사업자번호")), 136, "txt사업자번호", true);
    txt업종 = infoBox(infoRow(141, 32, QStringLiteral("   업 종  ")), 136, "txt업종", false);
    // The text comes from the picker, where panel 26 copies the selection into this box, so typing
    // is not allowed.
    txt업종->setReadOnly(true);
    // The button is placed on the screen and not inside the row, so the row's origin 20, 141 is
    // added by hand.
    AddCmd(12, QStringLiteral("조견표"), 20 + 222, 141 + 3, 90, 26);
    txt전화번호 = infoBox(infoRow(172, 32, QStringLiteral("   전화번호")), 136, "txt전화번호", true);
    txt휴대번호 = infoBox(infoRow(203, 32, QStringLiteral("* 휴대번호")), 136, "txt휴대번호", true);
    QFrame* addr = infoRow(234, 47, QStringLiteral("*   주 소   "));
    txt주소 = new QPlainTextEdit(addr);
    txt주소->setObjectName(QStringLiteral("txt주소"));
    txt주소->setGeometry(80, 2, 236, 44);
    txt주소->setFont(ScreenFont(12));

    // Logo pane.
    QFrame* logo = AddFramePanel(340, 48, 156, 233);
    txt로고 = AddTextBox(5, 5, 146, 24, 9, Qt::AlignCenter, logo);
    txt로고->setObjectName(QStringLiteral("txt로고"));
    txt로고->setReadOnly(true);
    img로고 = new TextLabel(logo);
    img로고->setObjectName(QStringLiteral("img로고"));
    img로고->setGeometry(5, 35, 146, 146);
    img로고->setFrameStyle(QFrame::Box | QFrame::Plain);
    img로고->setScaledContents(true);
    WhiteBack(img로고);
    AddCmd(13, QStringLiteral("불러오기"), 345, 235, 71, 41);
    AddCmd(14, QStringLiteral("로고 삭제"), 420, 235, 71, 41);

    // Setting rows: a label plate, the controls from x 112, a save button at the right end.
    auto settingRow = [&](int top, int h, const QString& caption) {
        QFrame* f = AddFramePanel(20, top, 476, h);
        // Captions longer than seven characters get the smaller font, as the plate is only 105
        // pixels wide: "적립포인트 유효기간" has ten characters, "최소 포인트" six.
        if (!caption.isEmpty()) Plate(*this, f, caption, 2, 2, 105, h - 4, caption.size() > 7 ? 10 : 11.25);
        return f;
    };
    // The left edge comes to 20 + 476 - 93 = 403; with a width of 90 the button ends at 493, three
    // pixels short of the row's right edge.
    auto saveButton = [&](int i, int top, int h = 29) { AddCmd(i, QStringLiteral("저 장"), 20 + 476 - 93, top + 2, 90, h); };
    // Serves the map link as well, which is free text. The limit to digits is set for each box
    // separately by AllowDigitsOnly.
    auto numberBox = [&](QFrame* row, int w, const char* name) {
        QLineEdit* e = AddTextBox(112, 3, w, 27, 12, Qt::AlignCenter, row);
        e->setObjectName(QString::fromUtf8(name));
        return e;
    };
    auto list = [&](QFrame* row, const QStringList& items, const char* name) {
        auto* c = new QComboBox(row);
        c->setObjectName(QString::fromUtf8(name));
        c->setGeometry(112, 3, 160, 27);
        c->setFont(ScreenFont(12));
        c->addItems(items);
        // Adding items to an empty QComboBox selects the first one. Going back to -1 keeps a
        // setting that was never read from looking like a real choice.
        c->setCurrentIndex(-1);
        return c;
    };
    auto unit = [&](QFrame* row, const QString& text, int x, int w) {
        AddLabel(text, x, 3, w, 27, 12, kLabelText, Qt::AlignLeft | Qt::AlignVCenter, row);
    };

    QFrame* r = settingRow(287, 33, QStringLiteral("포인트"));
    chk포인트선물가능 = AddCheckBox(QStringLiteral("선물 가능"), 112, 3, 105, 27, 12, r);
    opt전체회원 = AddOption(QStringLiteral("전체회원"), 222, 3, 105, 27, 12, r);
    opt지정회원 = AddOption(QStringLiteral("지정회원"), 332, 3, 105, 27, 12, r);
    for (QWidget* w :
         {static_cast<QWidget*>(chk포인트선물가능), static_cast<QWidget*>(opt전체회원), static_cast<QWidget*>(opt지정회원)})
        WhiteBack(w);
    auto* giftGroup = new QButtonGroup(this);
    giftGroup->addButton(opt전체회원);
    giftGroup->addButton(opt지정회원);
    // clicked fires for the user's press but not for setChecked, while toggled, used for the two
    // options below, fires for both. The option handler therefore depends on m_EventPrevent while
    // Load_설정 sets the controls.
    QObject::connect(chk포인트선물가능, &QCheckBox::clicked, this, [this] { chk포인트선물가능_Click(); });
    // Changing the choice toggles both options, one off and one on. Reacting only to the one
    // turned on keeps it to a single save.
    for (QRadioButton* o : {opt전체회원, opt지정회원})
        QObject::connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) opt선물대상_Click();
        });

    r = settingRow(318, 33, QStringLiteral("최소 포인트"));
    txt최소포인트 = numberBox(r, 120, "txt최소포인트");
    AllowDigitsOnly(txt최소포인트, false, true);
    unit(r, QStringLiteral("P"), 237, 30);
    saveButton(16, 318);
    r = settingRow(353, 33, QStringLiteral("적립포인트 유효기간"));
    txt적립포인트_유효일수 = numberBox(r, 80, "txt적립포인트_유효일수");
    AllowDigitsOnly(txt적립포인트_유효일수);
    unit(r, QStringLiteral("일간 유효"), 197, 100);
    saveButton(4, 353);
    r = settingRow(386, 33, QStringLiteral("구매포인트 유효기간"));
    txt구매포인트_유효일수 = numberBox(r, 80, "txt구매포인트_유효일수");
    AllowDigitsOnly(txt구매포인트_유효일수);
    unit(r, QStringLiteral("일간 유효"), 197, 100);
    saveButton(17, 386);
    r = settingRow(419, 33, QStringLiteral("적립 방법"));
    cob적립방법 = list(r, {QStringLiteral("구매총금액"), QStringLiteral("받을금액")}, "cob적립방법");
    saveButton(5, 419);
    r = settingRow(452, 33, QStringLiteral("포인트 사용"));
    txt포인트_제한 = numberBox(r, 80, "txt포인트_제한");
    AllowDigitsOnly(txt포인트_제한, false, true);
    unit(r, QStringLiteral("포인트 이상시 사용"), 197, 170);
    saveButton(6, 452);
    r = settingRow(485, 33, QStringLiteral("사용시 적립"));
    chk사용시_적립 = AddCheckBox(QStringLiteral("포인트/쿠폰 사용시 적립 사용"), 112, 3, 260, 27, 12, r);
    WhiteBack(chk사용시_적립);
    saveButton(7, 485);
    r = settingRow(518, 33, QStringLiteral("포인트 구매시"));
    cob포인트_구매시 = list(r, {QStringLiteral("할인율적용"), QStringLiteral("추가충전적용"), QStringLiteral("구입금액그대로")},
                            "cob포인트_구매시");
    saveButton(8, 518);
    r = settingRow(551, 33, QStringLiteral("매장지도 링크"));
    txt매장지도_링크 = numberBox(r, 269, "txt매장지도_링크");
    saveButton(9, 551);
    r = settingRow(584, 62, QString());
    chk매장링크버튼 = AddCheckBox(QStringLiteral("매장 링크\n버튼 사용"), 4, 4, 103, 54, 12, r);
    WhiteBack(chk매장링크버튼);
    AddLabel(QStringLiteral("버튼 이름"), 112, 3, 70, 27, 11.25, kLabelText, Qt::AlignCenter, r);
    AddLabel(QStringLiteral("버튼 링크"), 112, 32, 70, 27, 11.25, kLabelText, Qt::AlignCenter, r);
    txt매장링크_이름 = AddTextBox(185, 3, 195, 27, 12, Qt::AlignLeft | Qt::AlignVCenter, r);
    txt매장링크_이름->setObjectName(QStringLiteral("txt매장링크_이름"));
    txt매장링크_링크 = AddTextBox(185, 32, 195, 27, 12, Qt::AlignLeft | Qt::AlignVCenter, r);
    txt매장링크_링크->setObjectName(QStringLiteral("txt매장링크_링크"));
    saveButton(15, 584 + 15, 28);

    // Right column: the admin-app users ...
    PaneTitle(*this, QStringLiteral("관리자용 앱 승인관리"), 510, 8, 494, 30);
    BD0 = new QFrame(this);
    BD0->setObjectName(QStringLiteral("BD(0)"));
    // Parentheses in the object name must be escaped in a style sheet selector. Selecting by name
    // keeps the border off other frames.
    BD0->setStyleSheet(QStringLiteral("QFrame#BD\\(0\\) { border: 1px solid #a0a0a0; }"));
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(511, 38, 492, 229);
    SPR0->Click = [this](int col, int row) { SPR_Click(col, row); };

    // ... and the services the members' app shows.
    PaneTitle(*this, QStringLiteral("사용 중인 서비스"), 510, 276, 312, 36);
    AddCmd(10, QStringLiteral("앱표시 & 순서 저장"), 827, 276, 175, 32);
    QFrame* head = AddFramePanel(510, 311, 492, 29);
    const struct {
        const char* text;
        int x, w;
    } heads[] = {{"이벤트/공지", 2, 95}, {"사 용", 100, 75}, {"앱 표 시", 180, 254}, {"순서", 438, 50}};
    for (const auto& hd : heads) Plate(*this, head, QString::fromUtf8(hd.text), hd.x, 2, hd.w, 25);
    const char* names[kServiceRows] = {"포 인 트",    "포     장", "예     약",   "웨 이 팅", "배     달",
                                       "고객의 소리", "매장추천",  "이벤트/공지", "셀러코드"};
    // Rows start 34 pixels apart and are 35 high: row 0 lies at y 339, row 8 at y 611. The index i
    // is the row number shared by app_buttons::RowKey, m_앱표시, m_기능상태 and the three control arrays,
    // so the names above must stay in the same order as the keys there.
    for (int i = 0; i < kServiceRows; ++i) {
        QFrame* row = AddFramePanel(510, 339 + 34 * i, 492, 35);
        lbl서비스[i] = AddLabel(QString::fromUtf8(names[i]), 2, 2, 95, 31, 12, kLabelText, Qt::AlignCenter, row);
        auto* sw = new SwitchPicture(row);
        sw->setObjectName(QStringLiteral("p기능상태(%1)").arg(i));
        sw->setGeometry(100, 2, 75, 30);
        sw->onClick = [this, i] { p기능상태_Click(i); };
        p기능상태[i] = sw;
        txt앱표시[i] = AddTextBox(180, 4, 254, 27, 12, Qt::AlignCenter, row);
        txt앱표시[i]->setObjectName(QStringLiteral("txt앱표시(%1)").arg(i));
        txt순서[i] = AddTextBox(440, 4, 46, 27, 12, Qt::AlignCenter, row);
        txt순서[i]->setObjectName(QStringLiteral("txt순서(%1)").arg(i));
        AllowDigitsOnly(txt순서[i]);
    }
    // Row 0 takes its order from Load_앱표시 and not from typing, yet it counts in the completeness
    // check: if it holds 0, the other rows must share 1 to 8 between them.
    txt순서[0]->setReadOnly(true);

    BuildPicker();

    picSave = new TextLabel(this);
    picSave->setObjectName(QStringLiteral("picSave"));
    picSave->setGeometry(0, 700, 192, 192);
    picShadow();

    ReleaseAllFacesOnMouseUp();
}

void frm회원_기본설정::BuildPicker() {
    pic조견표 = new TextLabel(this);
    pic조견표->setObjectName(QStringLiteral("pic조견표"));
    pic조견표->setAutoFillBackground(true);
    QPalette pal = pic조견표->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    pic조견표->setPalette(pal);
    pic조견표->setScaledContents(true);
    업종선택 = AddTextBox(55, 80, 366, 29, 14.25, Qt::AlignCenter, pic조견표);
    업종선택->setObjectName(QStringLiteral("업종선택"));
    업종선택->setReadOnly(true);
    업종선택->setFrame(false);
    // Panels 0 to 24 form a grid of five columns and five rows, 25 closes and 26 confirms. Panel
    // 7, for example, falls in column 2 and row 1, both counted from 0, so it sits at x 28 + 170 =
    // 198 and y 135 + 50 = 185.
    for (int i = 0; i < 27; ++i) {
        auto* p = new CmdPanel(pic조견표);
        p->setObjectName(QStringLiteral("ssp업종(%1)").arg(i));
        if (i < 25)
            p->setGeometry(28 + 85 * (i % 5), 135 + 50 * (i / 5), 80, 45);
        else
            p->setGeometry(i == 25 ? 283 : 368, 390, 80, 45);
        p->setFont(ScreenFont(11.25));
        p->SetReleasedFace(i < 25 ? 1 : 2);
        QObject::connect(p, &QAbstractButton::clicked, this, [this, i] { ssp업종_Click(i); });
        ssp업종[i] = p;
    }
    ssp업종[25]->SetCaption(QStringLiteral("닫 기"));
    ssp업종[26]->SetCaption(QStringLiteral("확 인"));
}

bool frm회원_기본설정::Func_ReadSkin() {
    return SkinTrap([&] {
        // If the picture cannot be had, the pale yellow ground set in BuildPicker stays in view.
        const QPixmap picker = LoadSkinPicture(QStringLiteral("0413.gif"));
        if (!picker.isNull()) pic조견표->setPixmap(picker);
        ReadSkinCommon();
        // The switches start as on and disabled. Load_설정 enables rows 1 to 4 after a good read,
        // and Load_매장추천설정 enables row 6 after its request; no load enables rows 0, 5, 7 and 8.
        for (int i = 0; i <= 8; ++i) m_기능상태[i] = true;
        for (int i = 0; i < kServiceRows; ++i) {
            PaintSwitch(i);
            p기능상태[i]->setEnabled(false);
        }
        for (CmdPanel* p : ssp업종) p->ShowFace(p->ReleasedFace());
        // The headers name one column more than cols, because the first, NO, is column 0. Column 1
        // holds the record number: it is hidden from the user, but SPR_Click reads it to tell the
        // dialog which entry to save.
        GridLayout grid;
        grid.cols = 5;
        grid.mode = GridMode::SingleRow;
        grid.rowHeight = 28;
        grid.headerHeight = 25;
        grid.fontSize = 11;
        grid.hidden = {1};
        grid.headers = {QStringLiteral("NO"),       QStringLiteral("AN"),   QStringLiteral("이름"),
                        QStringLiteral("휴대번호"), QStringLiteral("사용"), QStringLiteral("수정")};
        grid.widths = {35, 35, 150, 144, 70, 70};
        grid.codes = {4, 4, 4, 4, 4};
        grid.scheme = GridScheme::List41F;
        SetUpGrid(*SPR0, grid);
    });
}

void frm회원_기본설정::OnFirstActivate() {
    // One word for the whole opening, however many of its reads failed.
    bool read = Load_설정();
    // Joined with &= so that this and the later loads run even after an earlier one failed; &&
    // would skip them and leave their parts of the screen empty.
    read &= Load_알림톡설정();
    // Load_설정 changes the states of rows 1 to 4 and 6 without painting them, so the pictures have
    // to be brought in line here.
    PaintSwitches();
    read &= Load_관리자용앱_현황();
    read &= Load_앱표시();
    if (!read) ShowMessage(settings_saves::kReadFailed, this);
}

// ---- the switches ------------------------------------------------------------------------------

void frm회원_기본설정::PaintSwitch(int row) { p기능상태[row]->setPixmap(ImgBtn3().ListImage(m_기능상태[row] ? 10 : 11)); }

void frm회원_기본설정::PaintSwitches() {
    for (int i = 0; i < kServiceRows; ++i) PaintSwitch(i);
}

// Rows 1 to 4 flip one shop function and then load the settings again; row 6 sends the referral
// record back with a new flag; other rows do nothing. The switch stays disabled during the
// exchange, so a second click on it cannot start another save. The early returns leave only the
// lambda, so the switch is enabled again on those paths too.
void frm회원_기본설정::p기능상태_Click(int row) {
    if (row < 0 || row >= kServiceRows) return;
    ClickLabel* sw = p기능상태[row];
    sw->setEnabled(false);
    Trap(kScreen, QStringLiteral("p기능상태_Click"), [&] {
        if (row >= 1 && row <= 4) {
            if (!mFunctionsRead) {
                ShowMessage(settings_saves::kNotReadRefusal, this);
                return;
            }
            m_기능상태[row] = !m_기능상태[row];
            // The result needs no handling here: Load_설정 follows whether or not the save was taken
            // and, when it can read, overwrites the flipped state with the one the service holds.
            Save_OnOff(row, m_기능상태[row] ? QStringLiteral("ON") : QStringLiteral("OFF"));
            if (!Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
            PaintSwitches();
        } else if (row == 6) {
            // Without the record there is nothing to send back with the new flag.
            if (m_매장추천설정.isEmpty()) {
                ShowMessage(settings_saves::kNotReadRefusal, this);
                return;
            }
            const bool before = m_기능상태[6];
            m_기능상태[6] = !before;
            // Until the service is known to have taken it, the switch keeps what it showed; the
            // reload then shows what the service holds.
            if (!Save_매장추천설정(m_기능상태[6] ? QStringLiteral("Y") : QStringLiteral("N"))) m_기능상태[6] = before;
            // Runs after a failed save as well. Besides the state it renews m_매장추천설정, so the next
            // click sends back the record as the service then holds it.
            if (!Load_매장추천설정()) ShowMessage(settings_saves::kReadFailed, this);
            PaintSwitch(6);
        }
    });
    sw->setEnabled(true);
}

// ---- shop function settings --------------------------------------------------------------------

void frm회원_기본설정::SetLogoButtons(bool logoShown) {
    // The two buttons exclude each other: while a logo is shown it can be deleted, and another can
    // be loaded only once it is gone.
    CMD(13)->setEnabled(!logoShown);
    CMD(14)->setEnabled(logoShown);
}

// The choice of receivers matters only while gifts are allowed, and can be trusted only after a
// read. Both conditions may change, so this runs after each Load_설정 and after a click on the gift
// box.
void frm회원_기본설정::EnableGiftOptions() {
    const bool on = mFunctionsRead && chk포인트선물가능->isChecked();
    opt전체회원->setEnabled(on);
    opt지정회원->setEnabled(on);
}

// Loads the cached logo, then the shop functions, then the referral record. mFunctionsRead is
// lowered first and raised as the last step of the block, so a missing record or an error halfway
// leaves the gift options disabled and the saves 9, 15 and 16 off. True means that both service
// reads succeeded; a missing logo does not count as a failure.
bool frm회원_기본설정::Load_설정() {
    mFunctionsRead = false;
    Trap(kScreen, QStringLiteral("Load_설정"), [&] {
        txt로고->setText(gStoreNumber);
        bool logo = false;
        const QString logoFile = MenuImageFile(QStringLiteral("logo.png"));
        if (FileExists(logoFile)) {
            // A cache file that cannot be read counts as no logo; the settings still load.
            logo = Trap(kScreen, QStringLiteral("Load_설정"), [&] { LoadPngToImage(logoFile, img로고); });
        }
        // Takes away a logo from an earlier load when its file has gone or cannot be read, so that
        // the label and the two buttons agree.
        if (!logo) img로고->clear();
        SetLogoButtons(logo);

        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_설정"), shop_functions::kLoadPath, RequestBody()); });
        const ShopFunctionSettings s = ReadShopFunctionSettings(reply.page());
        // Leaves only the lambda: the controls keep what they showed, while the buttons are still
        // adjusted and the referral record is still read below.
        if (!s.present) return;
        // Earlier texts are dropped only once a usable reply is in hand. After a failed load the
        // boxes still hold the old texts, and m_read still matches them.
        m_read.Clear();
        WatchBox(m_read, txt매장지도_링크, QStringLiteral("매장지도 링크"));
        WatchBox(m_read, txt매장링크_이름, QStringLiteral("버튼 이름"));
        WatchBox(m_read, txt매장링크_링크, QStringLiteral("버튼 링크"));
        {
            // Setting an option from code emits toggled. Without this guard opt선물대상_Click would
            // answer by posting a save of the values just read.
            EventPrevent quiet(*this);
            if (s.PointGiftYN) chk포인트선물가능->setChecked(*s.PointGiftYN == QStringLiteral("Y"));
            // "0" selects all members, and any other value that came selects the chosen ones. A
            // missing tag leaves both options alone.
            if (s.PointGiftType) (*s.PointGiftType == QStringLiteral("0") ? opt전체회원 : opt지정회원)->setChecked(true);
        }
        if (s.PresentMinpoint) txt최소포인트->setText(*s.PresentMinpoint);
        for (int row = 1; row <= 4; ++row) {
            m_기능상태[row] = shop_functions::RowState(s, row);
            p기능상태[row]->setEnabled(true);
        }
        // Links show from their start.
        if (s.mapLink) {
            m_read.Read(QStringLiteral("매장지도 링크"), *s.mapLink);
            txt매장지도_링크->setText(*s.mapLink);
            txt매장지도_링크->setCursorPosition(0);
        }
        if (s.maplinkb) {
            // This setting is one value with tags of its own inside. Name, link and shown flag may
            // each be missing separately, and a missing one leaves its control as it was.
            const MapLinkButton b = ReadMapLinkButton(*s.maplinkb);
            if (b.name) txt매장링크_이름->setText(*b.name);
            if (b.name) m_read.Read(QStringLiteral("버튼 이름"), *b.name);
            if (b.link) m_read.Read(QStringLiteral("버튼 링크"), *b.link);
            if (b.link) {
                txt매장링크_링크->setText(*b.link);
                txt매장링크_링크->setCursorPosition(0);
            }
            if (b.shown) chk매장링크버튼->setChecked(*b.shown == QStringLiteral("Y"));
        }
        mFunctionsRead = true;
    });
    // These steps stand outside Trap so that they also run after an early return or an error;
    // otherwise the controls could stay usable with a flag that says nothing was read.
    EnableGiftOptions();
    for (int i : kFunctionSaves) settings_saves::KeepSaveOff(CMD(i), !mFunctionsRead);
    // Called even when the functions could not be read, because the referral switch does not
    // depend on them. Putting the call into the return expression after && would skip it in that
    // case.
    const bool recommendRead = Load_매장추천설정();
    return mFunctionsRead && recommendRead;
}

namespace {
// One save of the settings screens: "성공" anywhere is success; a refusal or a save that never
// reached the service says the failure text, one that may have been taken that its answer did
// not come.
ChangeOutcome SaveAndCheck(ScreenBase& s, const QString& proc, const QString& path, const RequestBody& body) {
    const HttpReply r = s.WithWait([&] { return PostLogged(proc, path, body); });
    return settings_saves::TellSaveOutcome(&s, r, QStringLiteral("성공"), kSaveFailed, settings_saves::kLookAtTheSettings);
}
// Takes log name, path and body together from a shop_functions builder, so that a caller cannot
// pair the body of one setting with the path of another.
ChangeOutcome SaveAndCheck(ScreenBase& s, const shop_functions::Save& save) {
    return SaveAndCheck(s, save.proc, save.path, save.body);
}
// A number box as the rule reads it; the refusal said otherwise.
std::optional<qint64> TypedOrRefused(QWidget* screen, const QLineEdit* box, const NumberRule& rule) {
    // The message is shown here, so a caller only has to stop when the result is empty and must
    // not show one of its own.
    const TypedNumber n = ReadTypedNumber(box->text(), rule);
    if (!n.ok()) ShowMessage(n.refusal, screen);
    return n.value;
}
}  // namespace

// The box has already flipped when this runs, so the refusal path inverts it once more to restore
// it. On the normal path the receiver options follow the new state first, then the box and the
// receiver choice go out in one save.
void frm회원_기본설정::chk포인트선물가능_Click() {
    if (m_EventPrevent) return;
    if (!mFunctionsRead) {
        // Its state is not the shop's: the box goes back and nothing is sent.
        EventPrevent quiet(*this);
        chk포인트선물가능->setChecked(!chk포인트선물가능->isChecked());
        ShowMessage(settings_saves::kNotReadRefusal, this);
        return;
    }
    EnableGiftOptions();
    Save_포인트_선물가능();
}

// Needs no test of mFunctionsRead, because EnableGiftOptions keeps both options disabled after a
// failed read.
void frm회원_기본설정::opt선물대상_Click() {
    if (m_EventPrevent) return;
    Save_포인트_선물가능();
}

// The outcome starts as NotReached, so an error before an answer is treated like a save that never
// got to the service. ReadAgainAfter decides from the outcome whether the controls are filled
// again, and true is returned for Done alone. The other saves of shop functions are built the same
// way.
bool frm회원_기본설정::Save_포인트_선물가능() {
    ChangeOutcome o = ChangeOutcome::NotReached;
    Trap(kScreen, QStringLiteral("Save_포인트_선물가능"),
         [&] { o = SaveAndCheck(*this, shop_functions::GiftSave(chk포인트선물가능->isChecked(), opt전체회원->isChecked())); });
    if (settings_saves::ReadAgainAfter(o) && !Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
    return o == ChangeOutcome::Done;
}

// The typed text is checked against the bounds 0 and 2147483647. After a refusal nothing is posted
// and the outcome stays NotReached.
bool frm회원_기본설정::Save_최소포인트() {
    ChangeOutcome o = ChangeOutcome::NotReached;
    Trap(kScreen, QStringLiteral("Save_최소포인트"), [&] {
        const auto points = TypedOrRefused(this, txt최소포인트, {QStringLiteral("최소 포인트"), 0, kIntMax, false, 0, true});
        if (points) o = SaveAndCheck(*this, shop_functions::MinPointSave(*points));
    });
    if (settings_saves::ReadAgainAfter(o) && !Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
    return o == ChangeOutcome::Done;
}

bool frm회원_기본설정::Save_매장지도_링크() {
    ChangeOutcome o = ChangeOutcome::NotReached;
    Trap(kScreen, QStringLiteral("Save_매장지도_링크"), [&] {
        const QString link = txt매장지도_링크->text();
        // Joined with || so that once the first check has refused, the second is not made. The
        // link goes into a tagged record, where one of the record's own marks inside it would be
        // taken for structure.
        if (settings_saves::RefuseRecordMarks(this, QStringLiteral("매장지도 링크"), link, {shop_functions::RecordTags()}) ||
            settings_saves::RefuseUndecoded(this, m_read, {{QStringLiteral("매장지도 링크"), link}}))
            return;
        o = SaveAndCheck(*this, shop_functions::MapLinkSave(link));
    });
    // A success keeps the typed link; without an answer the box shows what the service holds.
    if (o == ChangeOutcome::Unknown && !Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
    return o == ChangeOutcome::Done;
}

// Name, link and the check box go out together even if only one of them changed, so a refusal of
// either text holds back the whole save.
bool frm회원_기본설정::Save_매장링크() {
    ChangeOutcome o = ChangeOutcome::NotReached;
    Trap(kScreen, QStringLiteral("Save_매장링크"), [&] {
        const QString name = txt매장링크_이름->text(), link = txt매장링크_링크->text();
        if (settings_saves::RefuseRecordMarks(this, QStringLiteral("버튼 이름"), name, {shop_functions::LinkButtonTags()}) ||
            settings_saves::RefuseRecordMarks(this, QStringLiteral("버튼 링크"), link, {shop_functions::LinkButtonTags()}) ||
            settings_saves::RefuseUndecoded(this, m_read,
                                            {{QStringLiteral("버튼 이름"), name}, {QStringLiteral("버튼 링크"), link}}))
            return;
        o = SaveAndCheck(*this, shop_functions::MapLinkButtonSave(name, link, chk매장링크버튼->isChecked()));
    });
    if (settings_saves::ReadAgainAfter(o) && !Load_설정()) ShowMessage(settings_saves::kReadFailed, this);
    return o == ChangeOutcome::Done;
}

// A row without a key in shop_functions sends nothing and counts as not saved. Exactly "ON"
// switches on; any other text switches off.
bool frm회원_기본설정::Save_OnOff(int row, const QString& value) {
    bool saved = false;
    Trap(kScreen, QStringLiteral("Save_OnOff"), [&] {
        if (shop_functions::OnOffKey(row).isEmpty()) return;
        saved = SaveAndCheck(*this, shop_functions::OnOffSave(row, value == QStringLiteral("ON"))) == ChangeOutcome::Done;
    });
    return saved;
}

// ---- point policy ------------------------------------------------------------------------------

bool frm회원_기본설정::Load_알림톡설정() {
    // What is read here is the point policy. The flag is lowered first, so an early exit or an
    // error leaves the six policy saves off.
    mPolicyRead = false;
    Trap(kScreen, QStringLiteral("Load_알림톡설정"), [&] {
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_알림톡설정"), point_policy::kLoadPath, RequestBody()); });
        if (!reply.ok()) return;
        // Tags are applied one by one. A missing tag, or a list index that PolicyListIndex
        // rejects, leaves its control as it was, and the load still counts as done.
        const ShopPointPolicy p = ReadShopPointPolicy(reply.text);
        if (p.PointReg) txt적립포인트_유효일수->setText(*p.PointReg);
        if (p.PointRegs2) txt구매포인트_유효일수->setText(*p.PointRegs2);
        // The test asks whether there is a result, not whether it is nonzero: 0 and -1 are both
        // valid and have to reach setCurrentIndex.
        if (auto i = PolicyListIndex(p.PointUSE, cob적립방법->count())) cob적립방법->setCurrentIndex(*i);
        if (p.PointLimit) txt포인트_제한->setText(*p.PointLimit);
        if (p.PointUSEYN) chk사용시_적립->setChecked(*p.PointUSEYN == QStringLiteral("Y"));
        if (auto i = PolicyListIndex(p.PointBuyType, cob포인트_구매시->count())) cob포인트_구매시->setCurrentIndex(*i);
        mPolicyRead = true;
    });
    for (int i : kPolicySaves) settings_saves::KeepSaveOff(CMD(i), !mPolicyRead);
    return mPolicyRead;
}

// Sends the one rule picked by n, although all six controls are gathered first. The result says
// that a request was attempted, not that the service accepted it; RunCommand uses it to decide
// whether to read the policy again. An unknown n or a refused number sends nothing and gives
// false.
bool frm회원_기본설정::Save_포인트_설정(int n) {
    bool sent = false;
    Trap(kScreen, QStringLiteral("Save_포인트_설정"), [&] {
        // The typed rows go out as the numbers they hold, or not at all.
        const struct {
            int n;
            QLineEdit* box;
            const char* what;
            bool thousands;
        } typed[] = {{0, txt적립포인트_유효일수, "적립포인트 유효기간", false},
                     {13, txt구매포인트_유효일수, "구매포인트 유효기간", false},
                     {2, txt포인트_제한, "포인트 사용 기준", true}};
        point_policy::Rows rows;
        rows.regDays = txt적립포인트_유효일수->text();
        rows.buyDays = txt구매포인트_유효일수->text();
        rows.useIndex = cob적립방법->currentIndex();
        rows.limit = txt포인트_제한->text();
        rows.accumulateOnUse = chk사용시_적립->isChecked();
        rows.buyTypeIndex = cob포인트_구매시->currentIndex();
        point_policy::Rule rule = point_policy::RuleFor(n, rows);
        if (rule.key.isEmpty()) return;
        for (const auto& t : typed) {
            // At most one entry matches. For 1, 3 and 4, which come from lists and a check box,
            // none does, and the value chosen by RuleFor is sent as it stands.
            if (t.n != n) continue;
            const auto v = TypedOrRefused(this, t.box, {QString::fromUtf8(t.what), 0, kIntMax, false, 0, t.thousands});
            if (!v) return;
            // Replaces the raw text that RuleFor took from the box: a typed "0030", once read as
            // 30, goes out as "30".
            rule.value = QString::number(*v);
        }
        // Set before the exchange, so that an error during it still makes RunCommand read the
        // policy again and show what the service holds.
        sent = true;
        SaveAndCheck(*this, QStringLiteral("Save_포인트_설정"), point_policy::kSavePath, point_policy::SaveBody(rule));
    });
    return sent;
}

// ---- referral switch ---------------------------------------------------------------------------

bool frm회원_기본설정::Load_매장추천설정() {
    bool read = false;
    Trap(kScreen, QStringLiteral("Load_매장추천설정"), [&] {
        // The old record is dropped before the request. If the exchange fails, p기능상태_Click and
        // Save_매장추천설정 find it empty and cannot send back outdated values.
        m_매장추천설정.clear();
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_매장추천설정"), referral_switch::kLoadPath, RequestBody()); });
        // Enabled before the reply is judged, so that after a failed load the switch can still be
        // pressed and then tells the user that the setting was not read.
        p기능상태[6]->setEnabled(true);
        // A failed exchange is no record: the switch stays as it was, and nothing can be sent back.
        if (!reply.ok()) return;
        // A reply without YNS keeps the state already shown and still counts as read.
        if (auto running = referral_switch::Running(reply.text)) m_기능상태[6] = *running;
        m_매장추천설정 = referral_switch::Tail(reply.text);
        read = true;
    });
    return read;
}

// Sends the kept record with yns as its new flag. Neither the record nor the switch state changes
// here: the caller puts the state back when this returns false, and loads the record again in
// either case.
bool frm회원_기본설정::Save_매장추천설정(const QString& yns) {
    bool saved = false;
    Trap(kScreen, QStringLiteral("Save_매장추천설정"), [&] {
        // p기능상태_Click makes the same test first. Repeating it here keeps any other caller from
        // sending a flag without the record it belongs to.
        if (m_매장추천설정.isEmpty()) return;
        const HttpReply r = WithWait([&] {
            return PostLogged(QStringLiteral("Save_매장추천설정"), referral_switch::kSavePath,
                              referral_switch::SaveBody(m_매장추천설정, yns));
        });
        // The service's word is not known here: done unless "실패".
        saved = settings_saves::TellSaveOutcome(this, r, QString(), kExchangeFailed, settings_saves::kLookAtTheSettings) ==
                ChangeOutcome::Done;
    });
    return saved;
}

// ---- admin-app users and app buttons -----------------------------------------------------------

bool frm회원_기본설정::Load_관리자용앱_현황() {
    bool read = false;
    Trap(kScreen, QStringLiteral("Load_관리자용앱_현황"), [&] {
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_관리자용앱_현황"), admin_app::kLoadPath, admin_app::LoadBody()); });
        // A failed exchange is no empty list: the rows shown stay.
        if (!reply.ok()) return;
        const QVector<AdminAppUserRow> rows = admin_app::ReadAdminAppUsers(reply.text);
        SPR0->SetReDraw(false);
        // The grid is sized to the reply before it is filled, so rows of a longer earlier list
        // disappear. Its data rows count from 1, hence list item 0 goes to grid row 1.
        SPR0->SetMaxRows(int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const int r = i + 1;
            SPR0->SetText(1, r, rows[i].num);
            SPR0->SetText(2, r, rows[i].memo);
            SPR0->SetText(3, r, rows[i].ph);
            SPR0->SetText(4, r, admin_app::ApprovalText(rows[i].YN));
            SPR0->SetText(5, r, QStringLiteral("→"));
        }
        read = true;
    });
    // Stands outside Trap, so an error while the rows are filled cannot leave the grid without
    // redrawing.
    SPR0->SetReDraw(true);
    return read;
}

// A click in a data cell makes it the active one, but only column 5, the arrow, opens the approval
// dialog. The cell texts are copied before it opens, and the list is read again after it closes
// whether or not something was saved, because an approval without an answer may still have been
// taken. Errors are caught here and written to the log without a message.
void frm회원_기본설정::SPR_Click(int col, int row) {
    try {
        DoEvents();
        if (row < 1 || row > SPR0->MaxRows() || col < 1 || col > SPR0->MaxCols()) return;
        DoEvents();
        SPR0->SetActiveCell(col, row);
        if (col != 5) return;
        const QString an = SPR0->Text(1, row), name = SPR0->Text(2, row), phone = SPR0->Text(3, row), approval = SPR0->Text(4, row);
        ShowDimmedModal(picShadow(), [&] {
            frm관리자용앱_승인 dlg;
            dlg.m_FirstActivated = true;
            dlg.m_AN = an;
            dlg.m_이름 = name;
            dlg.m_휴대번호 = phone;
            dlg.m_승인 = approval;
            dlg.ShowModal();
        });
        if (!Load_관리자용앱_현황()) ShowMessage(kExchangeFailed, this);
    } catch (const RaisedError& e) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_Click[Erl:=0](Eno:=") + QString::number(e.number) +
                 QStringLiteral(")") + e.description);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_Click[Erl:=0](Eno:=0)") + QString::fromUtf8(e.what()));
    }
}

bool frm회원_기본설정::Load_앱표시() {
    mButtonsRead = false;
    Trap(kScreen, QStringLiteral("Load_앱표시"), [&] {
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_앱표시"), app_buttons::kLoadPath, RequestBody()); });
        if (!reply.ok()) return;
        m_readApp.Clear();
        for (const AppButtonRecord& b : app_buttons::ReadAppButtons(reply.text)) {
            // Records are placed by key and not by position. A button that came third gets order
            // "2", shown in whichever row owns its key. An unknown key is skipped, and a row
            // without a record keeps its old texts.
            const int row = app_buttons::RowOfKey(b.funtion);
            if (row < 0) continue;
            m_앱표시[row] = b;
            txt앱표시[row]->setText(b.name);
            // Each row on its own: the user's edit of one row does not vouch for another.
            m_readApp.Read(app_buttons::NameBoxName(row), b.name);
            WatchBox(m_readApp, txt앱표시[row], app_buttons::NameBoxName(row));
            txt순서[row]->setText(b.order);
        }
        mButtonsRead = true;
    });
    settings_saves::KeepSaveOff(CMD(kButtonsSave), !mButtonsRead);
    return mButtonsRead;
}

// Checks the nine orders, then sends all nine buttons in the typed sequence. Since each order must
// be a number from 0 to 8 and all nine digits must occur, the orders form a full sequence without
// repeats before SaveOrder sorts them. The first refusal ends the save before anything is posted.
bool frm회원_기본설정::Save_앱표시() {
    bool saved = false;
    Trap(kScreen, QStringLiteral("Save_앱표시"), [&] {
        QStringList orders;
        for (QLineEdit* t : txt순서) {
            const auto order = TypedOrRefused(this, t, {QStringLiteral("순서"), 0, 8});
            if (!order) return;
            // Written anew from the number, so each text is a single digit without leading zeros.
            // The digit search in OrdersComplete proves completeness only for such texts.
            orders << QString::number(*order);
        }
        if (!app_buttons::OrdersComplete(orders)) {
            ShowMessage(QStringLiteral("순서는 0~8번까지 모두 있어야합니다."), this);
            return;
        }
        for (int k = 0; k < kServiceRows; ++k) m_앱표시[k].order = orders[k];
        // The names as typed: the button's caption promises that what is shown in the app is saved.
        QVector<AppButtonRecord> list;
        // If row 1 holds order 2 and row 2 holds order 1, the rows are visited as 0, 2, 1, 3 and
        // so on, and the list is sent in that sequence. Key and colours come from the loaded
        // record, the name from the box.
        for (int k : app_buttons::SaveOrder(orders)) {
            AppButtonRecord b = m_앱표시[k];
            b.name = txt앱표시[k]->text();
            if (settings_saves::RefuseRecordMarks(this, QStringLiteral("앱 표시 이름"), b.name, {app_buttons::RecordTags()}) ||
                settings_saves::RefuseUndecoded(this, m_readApp, {{app_buttons::NameBoxName(k), b.name}}))
                return;
            list << b;
        }
        const HttpReply r = WithWait(
            [&] { return PostLogged(QStringLiteral("Save_앱표시"), app_buttons::kSavePath, app_buttons::SaveBody(list)); });
        saved = settings_saves::TellSaveOutcome(this, r, QStringLiteral("성공"), kSaveFailed,
                                                settings_saves::kLookAtTheSettings) == ChangeOutcome::Done;
        if (saved) ShowMessage(QStringLiteral("저장완료!"), this);
    });
    return saved;
}

// ---- business type and logo ----------------------------------------------------------------------

void frm회원_기본설정::ssp업종_Click(int i) {
    // Clicks on captions change only the picker's own text box, so closing with panel 25 leaves
    // the business type of the shop pane untouched.
    if (i >= 0 && i < 25) {
        업종선택->setText(shop_logo::ToggleBusinessType(업종선택->text(), ssp업종[i]->Caption()));
    } else if (i == 25) {
        pic조견표->hide();
    } else if (i == 26) {
        txt업종->setText(업종선택->text());
        pic조견표->hide();
    }
}

// Uploads a chosen picture and only then replaces the logo shown. LogoPicture gives the 146-pixel
// picture for the label, Thumbnail the 192-pixel one, and WriteThumbnail the bytes that are both
// uploaded and kept as logo.png. A missing name, a cancelled choice, an unreadable file and a
// refused upload all end with uploaded false.
bool frm회원_기본설정::Save_로고() {
    EventPrevent guard(*this);
    // Until the upload has gone through, the picture, logo.png and both buttons stay as they
    // were before the press.
    const bool deleteBefore = CMD(14)->isEnabled();
    bool uploaded = false;
    const bool ok = Trap(kScreen, QStringLiteral("Save_로고"), [&] {
        // Checked before the file dialog opens, so the user is not asked to choose a picture for
        // which no upload name can be formed.
        const QString name = shop_logo::UploadName(gStoreNumber);
        if (name.isEmpty()) {
            ShowMessage(kExchangeFailed, this);
            return;
        }
        const QString path = AskOpenFileName(QStringLiteral("로고파일 (*.png *.jpg)"), this);
        if (path.isEmpty()) return;
        QImage picture;
        // Caught here and not left to Trap, so that the message can be made from the path of the
        // chosen file.
        try {
            picture = shop_logo::LogoPicture(path);
        } catch (const RaisedError&) {
            ShowMessage(PictureLoadFailure(QStringLiteral("로고 파일을 불러올 수 없습니다."), path), this);
            return;
        }
        txt로고->setProperty("Tag", path);
        const QImage thumb = shop_logo::Thumbnail(picture);
        picSave->setPixmap(QPixmap::fromImage(thumb));
        // Raises when the file cannot be written or read back, which ends the block before a
        // request is made.
        const QByteArray bytes = shop_logo::WriteThumbnail(thumb);
        const QString url = ServiceUrl(shop_logo::kUploadPath);
        const HttpReply r = WithWait([&] {
            // This exchange does not go through PostLogged, so the request and its answer are
            // logged around the call.
            LogRequestBefore(QStringLiteral("UploadImage"), url, QString(), QStringLiteral("_WinHttp_3"));
            HttpReply reply = UploadImage(url, name, bytes, UploadPartHead::Plain);
            LogRequestAfter(QStringLiteral("UploadImage"), reply.text, QStringLiteral("_WinHttp_3"));
            return reply;
        });
        // The answer has no known success word: done unless "실패".
        if (settings_saves::TellSaveOutcome(this, r, QString(), kExchangeFailed, kLogoLook) != ChangeOutcome::Done) return;
        const QString cache = MenuImageFile(QStringLiteral("logo.png"));
        WriteOwnFile(cache, bytes);  // the picture sent, as a file of our own
        img로고->setPixmap(QPixmap::fromImage(picture));
        uploaded = true;
    });
    if (uploaded) {
        SetLogoButtons(true);
    } else {
        CMD(13)->setEnabled(true);
        // EnableAfterCommand returns the present state of the pressed logo button, so what is set
        // here remains once the command has ended.
        CMD(14)->setEnabled(deleteBefore);
    }
    WaitMs(200);
    return ok && uploaded;
}

// Keeps two results apart. The flag removed says that the local picture and cache are gone, and it
// decides the buttons; deleted says that the service confirmed, and it is returned. A refusal by
// the service thus still ends with an empty label and "불러오기" enabled.
bool frm회원_기본설정::로고_삭제() {
    bool deleted = false, removed = false;
    Trap(kScreen, QStringLiteral("로고_삭제"), [&] {
        if (!AskYesNo(QStringLiteral("로고를 삭제하시겠습니까?"), this)) return;
        RequestBody body;
        body.add(QStringLiteral("nums"), gStoreNumber);
        const HttpReply r = WithWait(
            [&] { return PostLogged(QStringLiteral("로고_삭제"), shop_logo::kDeletePath, body, QStringLiteral("_WinHttp_3")); });
        // The cache files go whatever the service answered; the logo shows what they hold.
        const ChangeOutcome o = settings_saves::TellSaveOutcome(this, r, shop_logo::DeleteSigns(), kExchangeFailed, kLogoLook);
        txt로고->setProperty("Tag", QString());
        img로고->clear();
        for (const char* f : {"logo_s.png", "logo.png"}) RemoveOwnFile(MenuImageFile(QString::fromLatin1(f)));
        removed = true;
        deleted = o == ChangeOutcome::Done;
    });
    // No, or a failing step before the cache went: the logo stays, and so does "로고 삭제".
    SetLogoButtons(!removed);
    return deleted;
}

// ---- the dispatcher ----------------------------------------------------------------------------

// The logo procedures set both logo buttons themselves: the pressed one keeps what they gave it.
// A save whose part could not be read again stays off.
bool frm회원_기본설정::EnableAfterCommand(int i) {
    if (i == 13 || i == 14) return CMD(i)->isEnabled();
    // Other buttons come back on unless KeepSaveOff holds them off after a failed read, so that
    // values which were never read cannot be sent.
    return !settings_saves::SaveKeptOff(CMD(i));
}

// Maps a button index to its action. The saves of shop functions load their settings again
// themselves, while the point policy and the app buttons are loaded again from here, after their
// save has returned.
void frm회원_기본설정::RunCommand(int i) {
    switch (i) {
    case 0:
    case 1:
    case 2:
    case 3: settings_tabs::SwitchTab(settings_tabs::k기본설정, i); break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 17:
        // Index 4 becomes setting 0, 8 becomes 4 and 17 becomes 13. The && skips the load when no
        // request was attempted, which leaves a refused number in its box to be corrected.
        if (Save_포인트_설정(kPolicyKey(i)) && !Load_알림톡설정()) ShowMessage(settings_saves::kReadFailed, this);
        break;
    case 9: Save_매장지도_링크(); break;
    case 10:
        Save_앱표시();
        // Follows a refused or failed save too, so the rows show the names and orders the service
        // holds again.
        if (!Load_앱표시()) ShowMessage(settings_saves::kReadFailed, this);
        break;
    case 11: ShowMessage(QStringLiteral("준비 중 ..."), this); break;
    case 12:
        // Each opening starts with an empty selection and not with the type now in txt업종, so
        // confirming without a choice empties that box.
        업종선택->clear();
        pic조견표->show();
        pic조견표->raise();
        break;
    case 13: Save_로고(); break;
    case 14: 로고_삭제(); break;
    case 15: Save_매장링크(); break;
    case 16: Save_최소포인트(); break;
    default: break;
    }
}
