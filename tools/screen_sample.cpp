// Draws a sample work screen and a sample dialog with the default skin into PNG files, for
// people to look at the look (run under Xvfb or offscreen): qenta_screen_sample <out-folder>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTimer>

#include "foundation/app_globals.h"
#include "foundation/ui/gui_hooks.h"
#include "foundation/ui/grid_style.h"
#include "foundation/ui/screen_base.h"
#include "foundation/skin_art.h"

namespace {
// Builds three sample screens from the same helpers, shows them and saves a picture of each. Each
// constructor sets its size, places its controls at fixed pixel positions and then calls
// ReadSkinCommon, so the skin folder has to be written before the first screen is constructed. The
// main function keeps that order and takes the pictures from a timer once the event loop runs.
class SampleWork : public ScreenBase {
public:
    SampleWork() : ScreenBase(QStringLiteral("frm견본")) {
        resize(1022, 654);
        SetBackColor(QColor(0xEE, 0xF0, 0xF4));
        auto* grid = new SpreadGrid(this);
        grid->setObjectName(QStringLiteral("SPR(2)"));
        grid->setGeometry(10, 50, 342, 550);
        GridLayout l;
        l.cols = 5;
        l.rowHeight = 40;
        l.hidden = {1};
        // Headers and widths start with an entry for the row header, so cols = 5 needs six of
        // them, while codes has just five. Column 1, "AN", is hidden, which is why the texts below
        // start at column 2. The visible widths add up to 320, 22 less than the grid's 342.
        l.headers = {"NO", "AN", "일시", "구분", "휴대번호", "선택"};
        l.widths = {30, 50, 40, 125, 95, 30};
        l.codes = {4, 4, 4, 4, 4};
        SetUpGrid(*grid, l);
        grid->SetMaxRows(6);
        const char* kinds[] = {"적립 1,200", "사용 3,000", "적립 450", "쿠폰 사용", "적립 2,000", "사용 500"};
        for (int r = 1; r <= 6; ++r) {
            // Row 3 reads "13:03". In the phone number below, arg() replaces both %1 marks at
            // once, so row 3 gives "010-1234-5633".
            grid->SetText(2, r, QStringLiteral("1%1:0%2").arg(r).arg(r));
            grid->SetText(3, r, QString::fromUtf8(kinds[r - 1]));
            grid->SetText(4, r, QStringLiteral("010-1234-56%1%1").arg(r));
            grid->SetText(5, r, QStringLiteral("→"));
        }
        auto* coupons = new SpreadGrid(this);
        coupons->setGeometry(361, 330, 357, 205);
        GridLayout c;
        c.cols = 8;
        c.mode = GridMode::ReadOnly;
        c.fontSize = 8;
        // Hides "AN", "사용기간" and "진행여부", so no text is set for them. The eighth code, 14, belongs
        // to column 8, whose cells are filled with SetChecked instead of SetText.
        c.hidden = {1, 7, 3};
        c.headers = {"NO", "AN", "쿠폰명", "진행여부", "할인", "적립", "상품", "사용기간", "사용"};
        c.widths = {25, 50, 90, 50, 50, 50, 90, 200, 30};
        c.codes = {4, 4, 4, 4, 4, 4, 4, 14};
        SetUpGrid(*coupons, c);
        coupons->SetMaxRows(2);
        coupons->SetText(2, 1, QStringLiteral("생일 쿠폰"));
        coupons->SetText(4, 1, QStringLiteral("10%"));
        coupons->SetChecked(8, 1, true);
        coupons->SetText(2, 2, QStringLiteral("첫 방문"));
        coupons->SetText(5, 2, QStringLiteral("500"));
        coupons->SetChecked(8, 2, false);
        AddLabel(QStringLiteral("검색일"), 10, 14, 62, 27);
        AddCmd(14, QStringLiteral("조 회"), 279, 10, 73, 35, 2);
        AddCmd(15, QStringLiteral("취 소"), 10, 610, 342, 37, 2);
        AddCmd(0, QStringLiteral("정 보\r\n수 정"), 664, 10, 54, 58, 2);
        // The three arrays run in parallel, and the control number is the index plus one. The
        // empty sixth name is skipped, so number 6 is not used and its zero position never
        // matters.
        const char* names[] = {"포인트 증정", "포인트 구매", "쿠폰 증정", "보유 쿠폰", "보유 포인트", "", "문자 전송", "내  역"};
        const int xs[] = {360, 482, 605, 360, 482, 0, 360, 482}, ys[] = {545, 545, 545, 580, 580, 0, 615, 615};
        for (int i = 0; i < 8; ++i)
            if (*names[i]) AddCmd(i + 1, QString::fromUtf8(names[i]), xs[i], ys[i], 115, 32, 5);
        AddCmd(13, QStringLiteral("주문링크 보내기"), 605, 615, 115, 32, 5);
        auto* search = AddTextBox(781, 14, 155, 27, 11.25, Qt::AlignCenter);
        search->setText(QStringLiteral("010-1234"));
        AddLabel(QStringLiteral("입 력"), 728, 14, 50, 27);
        AddCmd(10, QStringLiteral("조 회"), 943, 10, 73, 35, 2);
        AddCmd(16, QStringLiteral("문자인증"), 774, 236, 75, 27, 0)->ShowFace(4);
        AddCmd(17, QStringLiteral("바코드인증"), 851, 236, 75, 27, 0)->ShowFace(1);
        AddCmd(18, QStringLiteral("무인증"), 928, 236, 75, 27, 0)->ShowFace(1);
        AddCmd(12, QStringLiteral("계산 완료"), 730, 603, 280, 44, 4)->SetFontSize(18);
        // Three keys to a row, 70 apart across and 50 down. For k = 4 this gives control 104 with
        // the text "5" at x 800, y 409. Numbering from 100 keeps the keys clear of the other
        // controls, which end at 18.
        for (int k = 0; k < 12; ++k) {
            auto* pad = AddCmd(100 + k, QString::number((k + 1) % 10), 730 + (k % 3) * 70, 359 + (k / 3) * 50, 68, 47, 1);
            pad->SetForeColor(Qt::black);
            pad->SetFontSize(15.75);
        }
        picShadow();
        ReadSkinCommon();
        ShowWait();
    }
};

// A small dialog with one amount field and two buttons; at 470 wide, the buttons leave the same 60
// pixels free on the left and right.
class SampleDialog : public ScreenBase {
public:
    SampleDialog() : ScreenBase(QStringLiteral("frmMvk포인트구매")) {
        resize(470, 620);
        AddTerminateLabel(430, 6, 34, 32);
        AddLabel(QStringLiteral("충전 금액"), 40, 90, 100, 30);
        AddTextBox(150, 90, 260, 30, 12, Qt::AlignRight | Qt::AlignVCenter)->setText(QStringLiteral("50,000"));
        AddCmd(0, QStringLiteral("구 매"), 60, 540, 160, 44, 1);
        AddCmd(1, QStringLiteral("닫 기"), 250, 540, 160, 44, 1);
        ReadSkinCommon(QStringLiteral("F0005.gif"));
    }
};
class SampleLogin : public ScreenBase {
public:
    SampleLogin() : ScreenBase(QStringLiteral("frmLogin")) {
        resize(450, 515);
        for (int y : {243, 309}) {
            auto* e = AddTextBox(51, y, 342, 38, 24, Qt::AlignCenter);
            e->setFrame(false);
            // Replaces the font AddTextBox was given. Where this family is not installed Qt picks
            // a substitute, so the picture can differ between machines.
            e->setFont(QFont(QStringLiteral("여기어때 잘난체"), 24, QFont::Bold));
        }
        ReadSkinCommon(QStringLiteral("0001.gif"));
    }
};
}  // namespace

int main(int argc, char** argv) {
    InstallGuiHooks();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Has to come before the screens below, whose constructors read the skin. With the argument
    // "shots" the skin goes to shots/skin and the pictures to shots itself.
    gSkinPath = out + QStringLiteral("/skin");
    WriteDefaultSkin(gSkinPath);
    SampleWork work;
    work.show();
    SampleDialog dlg;
    dlg.show();
    SampleLogin login;
    login.show();
    // Fires once app.exec() is running, which gives the shown windows 300 ms to be laid out and
    // painted. The captured locals stay valid because main does not leave exec() until quit() is
    // called here.
    QTimer::singleShot(300, [&] {
        login.grab().save(out + QStringLiteral("/sample_login.png"));
        work.grab().save(out + QStringLiteral("/sample_work.png"));
        dlg.grab().save(out + QStringLiteral("/sample_dialog.png"));
        app.quit();
    });
    return app.exec();
}
