#pragma once
// frm포인트쿠폰: the point and coupon policy screen, five tabs over one window: SNS events,
// the members' SNS requests, referral rewards, coupons and the first-signup event.
//
// The window's frame (tabs, dispatcher, lists, keys, faces) lives in frm_point_coupon.cpp;
// each tab's procedures in a file of their own beside it (frm_point_coupon_<tab>.cpp), with
// their rules as plain functions in <tab>_rules.*.
#include <QString>
#include <functional>
#include <map>

#include "foundation/change_outcome.h"
#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"
#include "policy/coupon_rules.h"
#include "policy/referral_rules.h"
#include "policy/sns_rules.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class SpreadGrid;

class frm포인트쿠폰 : public ScreenBase {
public:
    explicit frm포인트쿠폰(QWidget* parent = nullptr);
    ~frm포인트쿠폰() override;

    // m_FirstActivated and m_EventPrevent come from the screen base.
    QString m_CurrentTab = QStringLiteral("0");
    QString m_SelectedNum;       // record number of the list row last opened, in any list
    QString m_EditCheck;         // "editcheck" of the coupon last loaded
    QString m_RequestMemberNum;  // "numm" of the request the request pane shows

    // The tab captions of the main window's current-screen label, by tab.
    static QString TabCaption(int tab);

    // ---- common controls
    QFrame* picFrame[5] = {};
    SpreadGrid* SPR[3] = {};
    QFrame* BD[3] = {};

    // ---- pane 0: SNS events
    QLineEdit* txtSNS명 = nullptr;
    QRadioButton *opt진행중 = nullptr, *opt진행중지 = nullptr;
    QLineEdit* txt이벤트명 = nullptr;
    QComboBox* cob혜택 = nullptr;
    QFrame* fr쿠폰 = nullptr;
    QComboBox* cob쿠폰 = nullptr;
    QFrame* fr지급 = nullptr;
    QLineEdit* txt지급 = nullptr;
    QPlainTextEdit *txt키워드 = nullptr, *txt참여방법 = nullptr, *txt기타사항 = nullptr, *txt평가방법 = nullptr;
    QRadioButton *opt사용 = nullptr, *opt미사용 = nullptr;

    // ---- pane 1: SNS requests
    QComboBox* cobKind = nullptr;
    QLabel *lbl고객명 = nullptr, *lbl현재상태 = nullptr, *lbl휴대번호 = nullptr;
    QPlainTextEdit *txt요청사항 = nullptr, *txtURL = nullptr, *txt혜택 = nullptr;
    QFrame* fr처리 = nullptr;
    QPlainTextEdit* txt전달사항 = nullptr;
    QFrame* fr처리결과 = nullptr;
    QLabel* lbl지급결과 = nullptr;
    QFrame* fr완료 = nullptr;
    QLabel* lbl완료제목 = nullptr;
    QPlainTextEdit* txt완료_전달사항 = nullptr;
    QFrame* B_fr포인트 = nullptr;
    QLineEdit* txt포인트 = nullptr;

    // ---- pane 2: referral rewards
    QRadioButton *opt진행 = nullptr, *opt중지 = nullptr;
    QLineEdit* txt추천이벤트명 = nullptr;
    QCheckBox* chk추천인_적립적용 = nullptr;
    QComboBox* cob적립방법1 = nullptr;
    QLineEdit *txt추천인_현금 = nullptr, *txt추천인_카드 = nullptr;
    QLabel *lbl단위1 = nullptr, *lbl단위2 = nullptr;
    QCheckBox* chk추천인_쿠폰증정 = nullptr;
    QComboBox* cob추천인_쿠폰 = nullptr;
    QCheckBox* chk피추천인_적립적용 = nullptr;
    QComboBox* cob적립방법2 = nullptr;
    QLineEdit *txt피추천인_현금 = nullptr, *txt피추천인_카드 = nullptr;
    QLabel *lbl단위3 = nullptr, *lbl단위4 = nullptr;
    QCheckBox* chk피추천인_쿠폰증정 = nullptr;
    QComboBox* cob피추천인_쿠폰 = nullptr;
    QComboBox* cob증정기간 = nullptr;
    QLineEdit* txt증정일 = nullptr;
    QLabel* lbl증정일 = nullptr;
    QPlainTextEdit *txt추천인_혜택 = nullptr, *txt피추천인_혜택 = nullptr;

    // ---- pane 3: coupons
    QRadioButton *optA진행중 = nullptr, *optA진행중지 = nullptr;
    QPlainTextEdit* txtA쿠폰명 = nullptr;
    QCheckBox* chkA할인적용 = nullptr;
    QComboBox* cobA할인 = nullptr;
    QLineEdit* txtA할인 = nullptr;
    QLabel* lblA할인 = nullptr;
    QLineEdit* txtA할인메모 = nullptr;
    QCheckBox* chkA적립적용 = nullptr;
    QComboBox* cobA적립 = nullptr;
    QLineEdit* txtA적립 = nullptr;
    QLabel* lblA적립 = nullptr;
    QCheckBox* chkA상품증정 = nullptr;
    QLineEdit* txtA상품메모 = nullptr;
    QComboBox* cobA사용기한 = nullptr;
    QDateEdit *기간A1 = nullptr, *기간A2 = nullptr;

    // ---- pane 4: first-signup event
    QRadioButton *optE진행 = nullptr, *optE중지 = nullptr;
    QCheckBox* chkE포인트지급 = nullptr;
    QLineEdit* txtE포인트 = nullptr;
    QCheckBox* chkE쿠폰지급 = nullptr;
    QComboBox* cobE쿠폰 = nullptr;

    // ---- frame procedures
    bool Func_ReadSkin();
    void SPR_Click(int grid, int col, int row);
    // Every panel's resting face (4 the shown tab, 5 the action panels, 6 the other tabs).
    void ShowRestingFaces();

    // ---- coupons (frm_point_coupon_coupons.cpp)
    void Clear_쿠폰설정();
    bool 쿠폰_채우기();
    bool Load_쿠폰설정();
    bool Load_쿠폰설정_A(const QString& num);
    // What a save came to: kept (refused by a check or by the service, or never sent: nothing
    // was saved and the pane stays for another try), declined by the user, sent, or sent
    // without an answer (it may have been saved).
    enum class SaveOutcome { Kept, Declined, Sent, Unknown };
    SaveOutcome Insert_쿠폰설정();
    SaveOutcome Update_쿠폰설정();
    void cobA할인_Click();
    void cobA적립_Click();
    void cobA사용기한_Click();
    // The pane as values, and the values into the pane (in the order the pane fills).
    coupon_policy::CouponPane ReadCouponPane() const;
    void ShowCouponPane(const coupon_policy::CouponPane& pane);
    // The number of the coupon the pane shows (empty in new mode).
    QString CouponShownNum() const { return mCouponShown; }
    // Whether the four pick lists were filled from a read of the coupon list; until then no
    // save sends a pick (an empty one would erase the stored coupon).
    bool CouponPicksFilled() const { return mCouponPicksFilled; }

    // ---- SNS events (frm_point_coupon_sns.cpp)
    sns_policy::EventPane ReadEventPane() const;
    void ShowEventPane(const sns_policy::EventPane& pane);
    // The numbers of the event and of the request the two panes show (empty when none).
    QString EventShownNum() const { return mEventShown; }
    QString RequestShownNum() const { return mRequestShown; }
    void Clear_SNS이벤트();
    void cob혜택_Click();
    bool Load_SNS이벤트();
    bool Load_SNS이벤트_A(const QString& num);
    bool Insert_SNS이벤트();
    bool Update_SNS이벤트();
    // ---- SNS requests
    void Clear_SNS신청관리();
    void cobKind_Click();
    bool Load_SNS신청관리();
    bool Load_SNS신청관리_A(const QString& num);
    bool Update_SNS신청관리(const QString& action);
    // ---- referral rewards (frm_point_coupon_referral.cpp)
    referral_policy::ReferralPane ReadReferralPane() const;
    void ShowReferralPane(const referral_policy::ReferralPane& pane);
    void cob적립방법_Click(int member);  // 0 the referring member, 1 the referred one
    void cob증정기간_Click();
    bool Load_매장추천설정();
    bool Save_매장추천설정();
    // ---- first-signup event
    referral_policy::FirstSignupPane ReadFirstSignupPane() const;
    bool Load_첫가입이벤트설정();
    bool Update_첫가입이벤트설정();

    // Chooses item i of a list from code and runs the list's click handler, as a pick does.
    void Choose(QComboBox* box, int index);

protected:
    void RunCommand(int i) override;
    void OnFirstActivate() override;
    bool OnEnterKey(QWidget* focus) override;
    bool OnKeyPreview(QKeyEvent* k) override;

private:
    void Form_Load();
    void BuildLayout();
    void BuildSnsEventPane();
    void BuildSnsRequestPane();
    void BuildReferralPane();
    void BuildCouponPane();
    void BuildFirstSignupPane();
    void SetUpGrids();
    void ShowTab(int tab);
    void OnClick(QComboBox* box, std::function<void()> handler);
    void RunClick(QComboBox* box);
    // Key filter of a numeric box: `rate` tells whether it takes one "." now.
    void AddKeyFilter(QLineEdit* box, std::function<bool()> rate);
    CmdPanel* AddPaneCmd(int i, const QString& caption, QWidget* container, int x, int y, int w, int h);
    // One exchange of a procedure: false, after `failText` was shown, when no answer came
    // (then nothing was read or saved and the caller keeps what the screen shows).
    bool Exchange(const QString& proc, const char* path, const QString& body, QString& reply, const char* failText);
    // A list load into grid g: the rows (cells from column 1) replace the old ones only when
    // the service answered.
    bool LoadListInto(int g, const QString& proc, const char* path, const QString& body,
                      QVector<QStringList> (*rowsOf)(const QString&));
    // One exchange of a change, judged by the call's signs (or its word, `successWord`; empty
    // where the service's word is not known: done only on a yes) and told with `texts`.
    ChangeOutcome SendChange(const QString& proc, const char* path, const QString& body, const CallSigns& call,
                             const ChangeTexts& texts);
    ChangeOutcome SendChange(const QString& proc, const char* path, const QString& body, const QString& successWord,
                             const ChangeTexts& texts);
    // A coupon save's end.
    static SaveOutcome SaveOutcomeOf(ChangeOutcome sent);
    // The refusal of a save that would send what could not be read, shown; true when refused.
    bool RefusedUnread(bool paneRead, bool sendsPick);

    std::map<QComboBox*, std::function<void()>> mClick;
    std::map<QWidget*, std::function<bool()>> mKeyFilters;
    QDate mClearedOn;       // the day of the coupon pane's last clear
    QString mCouponShown;   // number of the coupon the pane was loaded with
    QString mEventShown;    // ... of the SNS event the event pane was loaded with
    QString mRequestShown;  // ... of the request the request pane was loaded with
    bool mCouponPicksFilled = false;
    // The referral and first-signup panes hold a record read from the service.
    bool mReferralRead = false;
    // The texts of the coupon, the SNS event and the referral record as the service sent them.
    ReadBackTexts mCouponRead, mEventRead, mReferralTexts;
    bool mFirstSignupRead = false;
};
