#pragma once
// In-store registration: registers the person at the counter as a member of the shop, with or
// without an SMS confirmation code, or as an associate member (준회원) when name or birthday
// is missing; previews the points of a purchase booked with the registration.
//
// Openers (counter screen, member list): set m_FirstActivated, optionally the text of txt번호,
// show the dialog modally. Nothing is handed back; the dialog's own boxes tell the user.
#include <QString>
#include <QStringList>
#include <QVector>

#include "foundation/ui/screen_base.h"
#include "members/register_shop_rules.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTimer;
class QTreeWidget;


class frmMvk회원등록_매장 : public ScreenBase {
public:
    frmMvk회원등록_매장();

    QLineEdit* txt번호 = nullptr;

    // Controls (for tests and the layout).
    QLineEdit* txt고객명 = nullptr;
    QLineEdit* txt생년월일 = nullptr;
    QRadioButton* Option1 = nullptr;  // 남성
    QRadioButton* Option2 = nullptr;  // 여성
    QRadioButton* Option3 = nullptr;  // 양력
    QRadioButton* Option4 = nullptr;  // 음력
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check5 = nullptr;   // 등급유지
    QCheckBox* Check6 = nullptr;   // 포인트선물가능
    QComboBox* Combo1 = nullptr;   // grade names
    QListWidget* List1 = nullptr;  // grade numbers (hidden)
    QComboBox* Combo2 = nullptr;   // payment kind (hidden)
    QPlainTextEdit* Text8 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QFrame* fr비밀번호 = nullptr;
    QLineEdit* txt비밀번호 = nullptr;
    QCheckBox* chk비밀번호_문자보내기 = nullptr;
    QFrame* fr문자인증 = nullptr;
    QLineEdit* txt인증번호 = nullptr;
    QTreeWidget* L1 = nullptr;
    QTreeWidget* L2 = nullptr;
    QTimer* Timer1 = nullptr;

    int ConfirmMode() const { return mConfirmMode; }
    const QString& PastSaving() const { return mPastSaving; }
    bool Registered() const { return mRegistered; }
    bool PasswordPaneShown() const { return mPasswordPane; }

protected:
    void RunCommand(int i) override;
    void OnFirstActivate() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Func_ReadSkin();
    void 번호_조회();
    void 토글_인증버튼(bool fromButtons);
    void 인증번호_전송();
    void 회원_생성();
    void 준회원_등록(const QString& phone);
    // A registration's exchange that brought no answer of the service: says so (and marks an
    // unknown outcome); false when the service answered.
    bool SaidNoAnswer(const struct HttpReply& reply, const CallSigns& call);
    void Timer1_Timer();
    void Combo1_Click();
    void UpdateAccrualPreview();
    void Text5_Change();
    store_reg::MemberInput Input() const;

    int mConfirmMode = 0;
    bool mRegistered = false;
    bool mUnanswered = false;  // the last registration may have been taken without an answer
    QString mPastSaving;
    QString mRateCash, mRateCard, mRateCashReceipt;
    bool mTimerStarted = false;
    bool mPasswordPane = false;
    bool mClosedByCheck = false;
};
