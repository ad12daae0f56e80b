/*
 * Sells prepaid points to one member: the opener puts the number in pht, the first activation
 * reads the member's name and held points, and a change of an entry or drop-down works the three
 * figures out again. EntriesShown gathers the widgets, point_purchase::Calc does the sums and
 * Calc_결제금액 writes the captions. The captions then feed the sale: Save checks and sends the
 * payment and the bonus as shown. Both commands share Save and differ in type and question.
 */
#include "ledgers/ui/frm_point_purchase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "foundation/ui/service_wait.h"
#include "foundation/lib_log.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "ledgers/point_purchase.h"
#include "foundation/member_record.h"

namespace {
const QString kName = QStringLiteral("frmMvk포인트구매");
const QColor kCaption(0x50, 0x50, 0x50);

QComboBox* DropDown(QWidget* parent, int x, int y, int w, int h, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setGeometry(x, y, w, h);
    c->setFont(ScreenFont(14.25));
    c->addItems(items);
    return c;
}
}  // namespace

frmMvk포인트구매::frmMvk포인트구매() : MemberDialogFrame("frmMvk포인트구매") {
    lbl폰 = AddLabel(QString(), 45, 60, 381, 30, 21.75, QColor(0x40, 0x40, 0x40));
    QFont phoneFont(QStringLiteral("여기어때 잘난체"));
    phoneFont.setPointSizeF(21.75);
    phoneFont.setBold(true);
    lbl폰->setFont(phoneFont);
    // lower() puts the panel beneath its siblings, so it does not cover the labels laid over it.
    AddFramePanel(40, 115, 390, 47)->lower();
    lbl이름 = AddLabel(QString(), 46, 126, 182, 22, 14.25, kCaption);
    lbl성별 = AddLabel(QString(), 240, 126, 182, 22, 14.25, kCaption);
    AddCaptionRow(40, 175, 390, 47, QStringLiteral("충전금액"));
    txt충전금액 = AddTextBox(150, 181, 241, 35, 15.75, Qt::AlignRight | Qt::AlignVCenter);
    AddFramePanel(40, 225, 390, 47)->lower();
    // EntriesShown goes by the index, not the text: the first item must stay the discount here and
    // won in Combo2.
    Combo1 = DropDown(this, 46, 232, 92, 33, {QStringLiteral("할인"), QStringLiteral("덤")});
    txt추가충전금액 = AddTextBox(150, 231, 153, 35, 15.75, Qt::AlignRight | Qt::AlignVCenter);
    Combo2 = DropDown(this, 309, 232, 82, 33, {QStringLiteral("원 "), QStringLiteral("% ")});
    const auto figure = [this](int top, const QString& caption) {
        AddCaptionRow(40, top, 390, 47, caption);
        return AddLabel(QString(), 150, top + 5, 177, 32, 21.75, QColor(0x20, 0x20, 0x20), Qt::AlignRight | Qt::AlignVCenter);
    };
    lbl결제금액 = figure(285, QStringLiteral("결제금액"));
    lbl보너스 = figure(340, QStringLiteral("보 너 스"));
    lbl보유포인트 = figure(395, QStringLiteral("보유포인트"));
    lbl충전후포인트 = figure(450, QStringLiteral("충전 후 포인트"));
    AddFrameCmd(0, QStringLiteral("카드결제"), 38, 525, 185, 68, 20.25);
    AddFrameCmd(1, QStringLiteral("현금결제"), 250, 525, 185, 68, 20.25);
    pht = AddHiddenLabel("pht", 20, 625);
    // Connected only now because Calc_결제금액 reads both drop-downs and writes the figure labels,
    // which must exist by then.
    for (QLineEdit* box : {txt충전금액, txt추가충전금액}) {
        AllowDigitsOnly(box);
        connect(box, &QLineEdit::textChanged, this, [this] { Calc_결제금액(); });
    }
    Form_Load();
    for (QLabel* l : {lbl이름, lbl성별, lbl결제금액, lbl보너스, lbl보유포인트}) l->clear();
    // Each selection made here works the figures out once, so the dialog opens on 0.
    for (QComboBox* c : {Combo1, Combo2}) {
        // A filled box already stands on its first item, so this sends no change signal; hence the
        // explicit call below it.
        c->setCurrentIndex(0);
        Calc_결제금액();
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Calc_결제금액(); });
    }
}

void frmMvk포인트구매::OnFirstActivate() {
    // The result is not needed: a failed read still leaves the dialog ready for a sale.
    Load_포인트();
    DoEvents();
    txt충전금액->setFocus();
}

bool frmMvk포인트구매::Load_포인트() {
    bool done = false;
    Trap(kName, QStringLiteral("Load_포인트"), [&] {
        // The wait picture shows while the member is read: no sale starts in the middle of it.
        const HttpReply reply = WithWait([&] {
            return PostLogged(QStringLiteral("Load_포인트"), QString::fromUtf8(kMemberDetailPath), MemberDetailBody(pht->text()));
        });
        // Set before the answer is checked: true means the request has run its course, not that
        // the member was read.
        done = true;
        // Without an answer the held points are unknown, not zero: the figures built on them
        // stay empty. The sale still goes: it sends only the opener's member number and the
        // typed figures, nothing this read would have given.
        if (!reply.ok()) {
            ShowMessage(NoServerText(), this);
            return;
        }
        const MemberRecord m = ReadMemberRecord(reply.text);
        // An absent value leaves its label as it was.
        if (m.pointnumbers) lbl보유포인트->setText(*m.pointnumbers);
        // Nothing has been charged yet, so the points after start equal to the points held; the
        // next change of an entry puts Calc's sum there.
        lbl충전후포인트->setText(lbl보유포인트->text());
        for (QLabel* l : {lbl보유포인트, lbl충전후포인트}) FitFigure(l);
        if (m.phone) lbl폰->setText(*m.phone);
        if (m.name) lbl이름->setText(*m.name);
        if (m.sex) lbl성별->setText(*m.sex);
    });
    return done;
}

point_purchase::Entries frmMvk포인트구매::EntriesShown() const {
    point_purchase::Entries in;
    in.charge = txt충전금액->text();
    in.extra = txt추가충전금액->text();
    // No selection, index -1, counts as the first item, so kind and unit are defined in every
    // case.
    in.kind = Combo1->currentIndex() <= 0 ? point_purchase::Kind::Discount : point_purchase::Kind::Bonus;
    in.unit = Combo2->currentIndex() <= 0 ? point_purchase::Unit::Won : point_purchase::Unit::Percent;
    in.held = lbl보유포인트->text();
    return in;
}

void frmMvk포인트구매::Calc_결제금액() {
    // A figure that cannot be worked out shows empty, never the one before.
    const point_purchase::Figures f = point_purchase::Calc(EntriesShown());
    lbl결제금액->setText(f.payment.value_or(QString()));
    lbl보너스->setText(f.bonus.value_or(QString()));
    lbl충전후포인트->setText(f.after.value_or(QString()));
    for (QLabel* l : {lbl결제금액, lbl보너스, lbl충전후포인트}) FitFigure(l);
}

void frmMvk포인트구매::RunCommand(int i) {
    const bool closes = i == 0 ? Save_카드결제() : i == 1 ? Save_현금결제() : false;
    if (closes) Unload();
}

bool frmMvk포인트구매::Save_카드결제() {
    return Save(QStringLiteral("Save_카드결제"), QStringLiteral("카드"), QStringLiteral("포인트를 카드결제 하시겠습니까?"));
}

bool frmMvk포인트구매::Save_현금결제() {
    return Save(QStringLiteral("Save_현금결제"), QStringLiteral("현금"), QStringLiteral("포인트를 현금결제 하시겠습니까?"));
}

// With a charge of 10000 and a 10 percent bonus, lbl결제금액 shows 10000 and lbl보너스 1000: money goes
// out as 11000 and moneypay as 10000. The result is PostNewRecord's answer on whether the dialog
// closes; a refusal or a "no" returns false and keeps the entries.
bool frmMvk포인트구매::Save(const QString& proc, const QString& type, const QString& question) {
    bool closes = false;
    Trap(kName, proc, [&] {
        const QString refusal = point_purchase::SaleRefusal(EntriesShown(), lbl결제금액->text(), lbl보너스->text());
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(question, this)) return;
        // The figures as they stand when the button is pressed; they are not worked out again
        // (the refusal above took out a sum beyond 32 bits).
        const qint32 money = point_purchase::Money(txt충전금액->text(), lbl보너스->text()).value();
        const RequestBody body = point_purchase::PurchaseBody(type, money, lbl결제금액->text(), pht->text());
        closes = PostNewRecord(proc, QString::fromUtf8(point_purchase::kPurchasePath), body,
                               {.done = QStringLiteral("구매완료"),
                                .whereToLook = QStringLiteral(
                                    "포인트 구매가 처리되었는지 회원의 포인트를 확인한 뒤 다시 시도해주세요.")});
    });
    // Outside the Trap block, so it also runs after an early return.
    HideWait();
    return closes;
}
