#pragma once
// Registration by SMS join code: the shop asks the service to send the number an invitation
// with the purchase in hand; the points it earns are previewed.
//
// The opener sets m_FirstActivated, then the captions of PhoneT, PerCashT, percardt,
// percashcardt (the login's default rates as decimal text) and pastsavingt (empty), and shows
// the dialog modally. Nothing is handed back.
#include <QString>
#include <functional>

#include "foundation/change_outcome.h"
#include "foundation/ui/screen_base.h"
#include "platform/ui/text_label.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// A label whose caption changes run a handler (the dialog's change events of its hidden
// labels). setText hides QLabel's, so writes through this type reach the handler.
class CaptionLabel : public TextLabel {
public:
    using TextLabel::TextLabel;
    void setText(const QString& text);
    std::function<void()> onChange;
};

// The dialog's rules, free of widgets.
namespace sms_join {
// Points for amount at rate percent: floor(amount * (rate / 100)), texts read by their
// leading number.
double PreviewPoints(const QString& amount, const QString& rate);
// "적립예정 : " points "P"
QString PointsCaption(double points);
// "과거 적립예정 : " past "P , 도합적립예정 : " (points + past) "P"
QString TotalCaption(double points, const QString& past);
// The payment word of index 0..2 ("현금", "카드", "현금영수증").
QString PayWord(int index);
// Bodies of the two requests.
QString InviteBody(const QString& amount, const QString& payWord, const QString& phone);
QString ResendBody(const QString& code, const QString& amount, const QString& payWord, const QString& phone);
// The invitation's answer: "성공"; "코드있어" (a code went out before: the resend question),
// "실패" and "이미가입" (a member already) are each a verdict of their own.
CallSigns InviteSigns();
// The resend's answer: "성공"; "실패" and "이미가입".
CallSigns ResendSigns();
}  // namespace sms_join

class frmMvk회원등록_문자 : public ScreenBase {
public:
    frmMvk회원등록_문자();

    CaptionLabel* PhoneT = nullptr;
    CaptionLabel* PerCashT = nullptr;
    CaptionLabel* percardt = nullptr;
    CaptionLabel* percashcardt = nullptr;
    CaptionLabel* pastsavingt = nullptr;

    // Controls (for tests and the layout).
    QLabel* Label9 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text5 = nullptr;
    QComboBox* Combo2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;

protected:
    void RunCommand(int i) override;
    void OnFirstActivate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Func_ReadSkin();
    bool 초청장_발송();
    // An invitation's exchange that brought no answer of the service: says so (and marks an
    // unknown outcome); false when the service answered.
    bool SaidNoAnswer(const struct HttpReply& reply, const CallSigns& call);
    void Combo2_Click();
    void Text5_Change();
    void RefreshPoints();
    void RefreshTotal();
    QString RateFor(int index) const;

    QString mRateCash, mRateCard, mRateCashReceipt;
    QString mPastSaving;
    bool mJoinCodeSent = false;
    bool mUnanswered = false;  // the last invitation may have gone out without an answer
};
